#include "game/core/money_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "engine/bit_cast.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/ui/text.h"

namespace {

// One scale word per power of ten 0, 3, 6, ... 306.
constexpr int kScaleWordCount = 103;

struct ScaleTable {
  std::array<std::string, kScaleWordCount> words;
  std::map<int, std::string> byPower;

  ScaleTable() {
    int index = 0;
    for (const char* word : {"hundred", "K", "M", "B", "T"}) {
      words[index++] = word;
    }
    // Letter runs: "AA".."ZZ", "AAA".."ZZZ", "AAAA".."ZZZZ", then the
    // quintuples stop at "SSSSS" where the largest double ends.
    for (int repeat = 2; repeat <= 5; ++repeat) {
      const char lastLetter = repeat == 5 ? 'S' : 'Z';
      for (char letter = 'A'; letter <= lastLetter; ++letter) {
        words[index++] = std::string(static_cast<size_t>(repeat), letter);
      }
    }
    words[index++] = "OMG";
    for (int i = 0; i < index; ++i) {
      byPower.emplace(i * 3, words[i]);
    }
  }
};

const ScaleTable& Table() {
  static const ScaleTable table;
  return table;
}

// The short form of an amount in fixed storage, so that the per-frame
// formatting of a balance needs no heap.
struct ShortMoney {
  char text[16];
  size_t length = 0;
  std::string_view scale;

  void Append(char c) { text[length++] = c; }
  void Append(std::string_view part) {
    std::memcpy(text + length, part.data(), part.size());
    length += part.size();
  }
  std::string_view Text() const { return {text, length}; }
};

// Decimal digits and exponent of a positive finite double: value =
// d0.d1d2... × 10^exponent. precision < 0 asks for the shortest digits that
// read back as the same double, otherwise for precision + 1 correctly
// rounded significant digits.
struct DecimalDigits {
  char digits[24];
  int count = 0;
  int exponent = 0;

  DecimalDigits(double value, int precision) {
    char buffer[40];
    const auto result = precision < 0 ? engine::number_text::ToChars(buffer, buffer + sizeof buffer, value,
                                                                     std::chars_format::scientific)
                                      : engine::number_text::ToChars(buffer, buffer + sizeof buffer, value,
                                                                     std::chars_format::scientific, precision);
    const char* cursor = buffer;
    while (cursor < result.ptr && *cursor != 'e') {
      if (*cursor != '.') digits[count++] = *cursor;
      ++cursor;
    }
    if (cursor < result.ptr) ++cursor;  // 'e'
    std::from_chars(*cursor == '+' ? cursor + 1 : cursor, result.ptr, exponent);
  }

  char At(int position) const { return position < count ? digits[position] : '0'; }
};

void AppendInteger(ShortMoney& out, int64_t value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  out.Append(std::string_view(buffer, static_cast<size_t>(result.ptr - buffer)));
}

// Below 1000: one decimal, a halfway value going away from zero, the decimal
// left out when it is 0. The rounding works on the amount's first 15
// significant digits, the precision at which such amounts have always been
// shown, so 12.35 reads 12.4 although its binary value lies just below.
void ShortenSmall(double size, const DecimalDigits& shortest, bool negative, ShortMoney& out) {
  // A double lies within half a unit of its 17th significant digit of its
  // shortest digits, so when those are at most 15 they are also its first 15
  // digits correctly rounded, and the slower fixed-precision conversion is
  // only needed for longer ones.
  const DecimalDigits fifteen = shortest.count <= 15 ? shortest : DecimalDigits(size, 14);
  int64_t significand = 0;
  for (int i = 0; i < 15; ++i) {
    significand = significand * 10 + (fifteen.At(i) - '0');
  }
  // significand × 10^(exponent − 14) coins, so tenths are significand /
  // 10^(13 − exponent); exponent is −4 .. 3 here.
  int64_t divisor = 1;
  for (int i = 0; i < 13 - fifteen.exponent; ++i) divisor *= 10;
  int64_t tenths = significand / divisor;
  if (significand % divisor >= divisor / 2) ++tenths;

  if (negative && tenths != 0) out.Append('-');
  AppendInteger(out, tenths / 10);
  if (tenths % 10 != 0) {
    out.Append('.');
    out.Append(static_cast<char>('0' + tenths % 10));
  }
}

// From 1000 on: the leading digit group of the scale, cut (never rounded) to
// one decimal. The decimal is dropped when it is 0, except for a one-digit
// group of an amount whose general text has plain digits (1000 reads 1.0K
// but 1e15 reads 1AA): the general text switches to the exponent form once
// the integer digits outnumber both 15 and the significant digits.
// The amounts [lo, hi) that read the same as one already shortened, when
// they can be told without shortening them (valid).
struct SameText {
  double lo = 0, hi = 0;
  bool valid = false;
};

// Powers of ten that are exact doubles.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

void ShortenLarge(const DecimalDigits& shortest, bool negative, ShortMoney& out, SameText& same) {
  const int power = shortest.exponent;
  const int scaleIndex = power / 3;
  const int shift = power - scaleIndex * 3;
  const bool plainDigits = power + 1 <= std::max(15, shortest.count);

  if (negative) out.Append('-');
  for (int i = 0; i <= shift; ++i) out.Append(shortest.At(i));
  const char decimal = shortest.At(shift + 1);
  if (decimal != '0' || (plainDigits && shift == 0)) {
    out.Append('.');
    out.Append(decimal);
  }
  out.scale = Table().words[static_cast<size_t>(scaleIndex)];

  // The text follows from the exponent and the first shift + 2 digits alone,
  // except for a ".0" that hangs on the count of digits from 10^15 on. The
  // shortest digits grow with the amount, so every amount from the double
  // nearest to those digits (with the rest 0) up to, not including, the double
  // nearest to the next such number has them too: a counting balance reads the
  // same text for many frames.
  const int unit = power - shift - 1;
  if (negative || unit < 0 || unit >= static_cast<int>(std::size(kExactPowersOfTen)) ||
      (shift == 0 && decimal == '0' && power + 1 > 15))
    return;
  int64_t leading = 0;
  for (int i = 0; i <= shift + 1; ++i) leading = leading * 10 + (shortest.At(i) - '0');
  // Exact operands: each product is the double nearest to its decimal.
  same.lo = static_cast<double>(leading) * kExactPowersOfTen[unit];
  same.hi = static_cast<double>(leading + 1) * kExactPowersOfTen[unit];
  same.valid = true;
}

void Shorten(double amount, ShortMoney& out, SameText& same) {
  if (std::isnan(amount)) {
    out.Append('0');
    return;
  }
  const bool negative = amount < 0;
  const double size = std::fabs(amount);
  if (std::isinf(size)) {
    out.Append(negative ? "-\u221E" : "\u221E");
    return;
  }
  // Such amounts have only an exponent form with a negative exponent,
  // which the digit rules below do not describe; they are 0 on screen.
  if (size < 0.0001) {
    out.Append('0');
    return;
  }
  const DecimalDigits shortest(size, -1);
  if (shortest.exponent < MoneyFormat::lowestScale) {
    ShortenSmall(size, shortest, negative, out);
  } else {
    ShortenLarge(shortest, negative, out, same);
  }
}

void Shorten(double amount, ShortMoney& out) {
  SameText unused;
  Shorten(amount, out, unused);
}

// Labels ask for the same few amounts frame after frame (a rate holds
// between upgrades, a balance between tickets, a counting balance stays
// within one text for many frames): the last few short forms are kept, by
// the amount's bits and the amounts known to read the same, since the form
// depends on nothing else.
void ShortenRecent(double amount, ShortMoney& out) {
  struct Kept {
    uint64_t bits = 0;
    uint64_t lastUse = 0;  // 0: empty
    ShortMoney form;
    SameText same;
  };
  // A new form takes the place of the one asked for longest ago, so that
  // amounts that change on every boarding (a quest's count) do not push out
  // one asked for every frame (the balance).
  thread_local std::array<Kept, 8> kept;
  thread_local uint64_t uses = 0;
  uint64_t bits;
  std::memcpy(&bits, &amount, sizeof bits);
  ++uses;
  Kept* oldest = &kept[0];
  for (Kept& k : kept) {
    if (k.lastUse != 0 && (k.bits == bits || (k.same.valid && k.same.lo <= amount && amount < k.same.hi))) {
      k.lastUse = uses;
      out = k.form;
      return;
    }
    if (k.lastUse < oldest->lastUse) oldest = &k;
  }
  SameText same;
  Shorten(amount, out, same);
  *oldest = {bits, uses, out, same};
}

std::string_view Trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

const std::map<int, std::string>& MoneyFormat::Scales() { return Table().byPower; }

MoneyDetail MoneyFormat::GetNumberDetails(double amount) {
  ShortMoney form;
  Shorten(amount, form);
  return MoneyDetail(amount, std::string(form.Text()), std::string(form.scale));
}

MoneyDetail MoneyFormat::GetNumberDetails(std::string_view text) {
  std::string_view number = Trimmed(text);
  if (!number.empty() && number.front() == '+') number.remove_prefix(1);
  double amount = 0;
  const auto result = engine::number_text::FromChars(number.data(), number.data() + number.size(), amount);
  if (number.empty() || result.ec != std::errc() || result.ptr != number.data() + number.size()) {
    engine::Log::Warning("MoneyFormat: \"", text, "\" is not a number; shown as 0");
    amount = 0;
  }
  return GetNumberDetails(amount);
}

MoneyDetail MoneyFormat::GetMoney(double amount) { return GetNumberDetails(amount); }

int MoneyFormat::DigitCount(std::string_view text) {
  const size_t plus = text.find('+');
  if (plus != std::string_view::npos && plus >= 1) {
    int exponent = 0;
    const auto result = std::from_chars(text.data() + plus + 1, text.data() + text.size(), exponent);
    if (result.ec == std::errc() && exponent < std::numeric_limits<int>::max()) {
      return exponent + 1;
    }
    // An unreadable exponent: count the digits as if there were none.
  }
  const size_t point = text.find('.');
  if (point != std::string_view::npos && point >= 1) {
    return static_cast<int>(point);
  }
  return static_cast<int>(text.size());
}

void MoneyFormat::Default(double amount, std::string& out) {
  ShortMoney form;
  ShortenRecent(amount, form);
  out.assign(CoinIcon);
  out.append(form.Text());
  out.append(form.scale);
}

void MoneyFormat::ShowDefault(engine::Text* label, double amount, Shown& shown) {
  if (!label) return;
  const uint64_t bits = engine::BitCast<uint64_t>(amount);
  if (label == shown.label && bits == shown.bits && !label->text.empty()) return;
  Default(amount, label->text);
  shown = {label, bits};
}

std::string MoneyFormat::Default(double amount) {
  std::string text;
  Default(amount, text);
  return text;
}

std::string MoneyFormat::DefaultV2(double amount) {
  ShortMoney form;
  ShortenRecent(amount, form);
  std::string text(form.Text());
  text.append(form.scale);
  return text;
}

std::string MoneyFormat::DefaultWithoutIcon(double amount) { return DefaultV2(amount); }
