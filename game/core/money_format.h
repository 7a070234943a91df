#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "game/core/money_detail.h"

namespace engine {
class Text;
}  // namespace engine

// Coin amounts run from a few coins to beyond 10^300, so every amount on
// screen is a short number of at most four digits and one decimal followed
// by a scale word: "K", "M", "B", "T", then "AA" ... "ZZ", "AAA" ... "ZZZ",
// "AAAA" ... "ZZZZ", "AAAAA" ... "SSSSS" and "OMG". The short number is cut,
// never rounded up (999999 is 999.9K). Amounts below 1000 are rounded to one
// decimal, which is dropped when it is 0.
//
// The text never depends on the process locale: the decimal separator is
// always ".". Negative amounts read as "-" and the short form of their size;
// amounts whose size is below 0.0001 read as 0; NaN reads as 0 and the
// infinities as "∞" and "-∞".
class MoneyFormat {
 public:
  static constexpr int lowestScale = 3;
  static constexpr std::string_view CoinIcon = "<sprite=0>";

  // Powers of ten (multiples of 3) to scale words; 0 maps to "hundred",
  // which no amount uses.
  static const std::map<int, std::string>& Scales();

  static MoneyDetail GetNumberDetails(double amount);
  // Reads the text as a number ("." separator, optional sign, exponent)
  // and formats it; text that is not a number formats as 0, with a warning.
  static MoneyDetail GetNumberDetails(std::string_view text);
  static MoneyDetail GetMoney(double amount);

  // The number of integer digits a number text stands for: one more than
  // the exponent of an exponent form ("1.5E+17" gives 18), else the
  // characters before the ".", else the whole length.
  static int DigitCount(std::string_view text);

  // Coin icon, short number and scale: "<sprite=0>12.3K".
  static std::string Default(double amount);
  // The same written into `out`, reusing its storage: a label redrawn every
  // frame allocates nothing once its string has grown to fit.
  static void Default(double amount, std::string& out);
  // A label that shows an amount in that form, as last written: the label
  // (none yet) and the amount's bits, which alone decide the text.
  struct Shown {
    const engine::Text* label = nullptr;
    uint64_t bits = 0;
  };
  // Writes the amount into `label` (none: nothing) only when the label, the
  // amount's bits or an emptied text call for it: amounts that follow the
  // profit stand still between upgrades.
  static void ShowDefault(engine::Text* label, double amount, Shown& shown);
  // Short number and scale without the icon: "12.3K".
  static std::string DefaultV2(double amount);
  static std::string DefaultWithoutIcon(double amount);
};
