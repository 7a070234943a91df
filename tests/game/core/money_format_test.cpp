#include "game/core/money_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/log.h"

namespace {

struct MoneyCase {
  double amount;
  const char* number;
  const char* scale;
};

const MoneyCase kMoneyCases[] = {
    // Below 1000: one decimal, away from zero at halfway, a 0 decimal dropped.
    {0, "0", ""},
    {7, "7", ""},
    {12.34, "12.3", ""},
    {0.25, "0.3", ""},
    {12.35, "12.4", ""},  // halfway at 15 significant digits
    {12.349999999999998, "12.4", ""},
    {12.3499999999999, "12.3", ""},
    {0.30000000000000004, "0.3", ""},
    {0.04, "0", ""},
    {0.95, "1", ""},
    {0.0001, "0", ""},
    {999.94, "999.9", ""},
    {999.96, "1000", ""},  // rounded before any scale is chosen
    {999.9999999999999, "1000", ""},
    // From 1000: the leading group, cut to one decimal.
    {1000, "1.0", "K"},
    {1234, "1.2", "K"},
    {1999, "1.9", "K"},
    {1000.99, "1.0", "K"},
    {15000, "15", "K"},
    {15500, "15.5", "K"},
    {999999, "999.9", "K"},
    {1e6, "1.0", "M"},
    {1.5e9, "1.5", "B"},
    {2.5e14, "250", "T"},
    {999999999999999, "999.9", "T"},
    // Exponent form of the general text from 1e15: a 0 decimal is dropped.
    {1e15, "1", "AA"},
    {1234567890123456, "1.2", "AA"},  // still plain digits
    {1000000000000001, "1.0", "AA"},
    {1.5e17, "150", "AA"},
    {2e27, "2", "EE"},
    {3.56e30, "3.5", "FF"},
    {1e90, "1", "ZZ"},
    {1e93, "1", "AAA"},
    {4.2e170, "420", "ZZZ"},
    {1e171, "1", "AAAA"},
    {1e249, "1", "AAAAA"},
    {9.99e305, "999", "SSSSS"},
    {9.999e305, "999.9", "SSSSS"},
    {1e306, "1", "OMG"},
    {std::numeric_limits<double>::max(), "179.7", "OMG"},
    // Outside what the wallet holds.
    {-150, "-150", ""},
    {-12.34, "-12.3", ""},
    {-1234, "-1.2", "K"},
    {-3.56e30, "-3.5", "FF"},
    {-0.04, "0", ""},
    {-0.0, "0", ""},
    {0.00009, "0", ""},
    {5e-324, "0", ""},
    {std::numeric_limits<double>::quiet_NaN(), "0", ""},
    {std::numeric_limits<double>::infinity(), "\u221E", ""},
    {-std::numeric_limits<double>::infinity(), "-\u221E", ""},
};

TEST(MoneyFormat, ShortNumberAndScaleFromZeroToTheLargestDouble) {
  for (const MoneyCase& c : kMoneyCases) {
    const MoneyDetail detail = MoneyFormat::GetNumberDetails(c.amount);
    EXPECT_EQ(detail.FormattedNumber(), c.number) << c.amount;
    EXPECT_EQ(detail.Scale(), c.scale) << c.amount;
    if (!std::isnan(c.amount)) {
      EXPECT_EQ(detail.Number(), c.amount);
    }
  }
}

TEST(MoneyFormat, VariantsWithAndWithoutTheCoinIcon) {
  EXPECT_EQ(MoneyFormat::Default(0), "<sprite=0>0");
  EXPECT_EQ(MoneyFormat::Default(3.56e30), "<sprite=0>3.5FF");
  EXPECT_EQ(MoneyFormat::DefaultV2(15500), "15.5K");
  EXPECT_EQ(MoneyFormat::DefaultWithoutIcon(2.5e14), "250T");
  EXPECT_EQ(MoneyFormat::GetMoney(1e6).FormattedNumber(), "1.0");

  std::string label = "previous text";
  MoneyFormat::Default(999999, label);
  EXPECT_EQ(label, "<sprite=0>999.9K");
  MoneyFormat::Default(7, label);
  EXPECT_EQ(label, "<sprite=0>7");
}

// Labels ask for the same amounts frame after frame, in turns: each amount
// reads the same however many others came between.
TEST(MoneyFormat, AnAmountAskedAgainReadsAsTheFirstTime) {
  const double amounts[] = {0.0, -0.0, 1500, 1500.0000000000002, 2.5e14, -2.5e14, 7, 999999, 3.56e30, 1e-5};
  std::vector<std::string> first;
  for (double a : amounts) first.push_back(MoneyFormat::DefaultV2(a));
  for (int round = 0; round < 3; ++round)
    for (size_t i = 0; i < std::size(amounts); ++i) {
      const size_t k = round == 1 ? std::size(amounts) - 1 - i : i;
      std::string label;
      MoneyFormat::Default(amounts[k], label);
      EXPECT_EQ(label, "<sprite=0>" + first[k]) << amounts[k];
      EXPECT_EQ(MoneyFormat::DefaultV2(amounts[k]), first[k]) << amounts[k];
    }
}

TEST(MoneyFormat, TextIsReadWithAPointWhateverTheLocale) {
  EXPECT_EQ(MoneyFormat::GetNumberDetails("1234.5").FormattedNumber(), "1.2");
  EXPECT_EQ(MoneyFormat::GetNumberDetails(" 1.5E+17 ").FormattedNumber(), "150");
  EXPECT_EQ(MoneyFormat::GetNumberDetails("+12.34").FormattedNumber(), "12.3");
  EXPECT_EQ(MoneyFormat::GetNumberDetails("-2000").FormattedNumber(), "-2.0");
  int warnings = 0;
  auto previous = engine::Log::SetSink(
      [&](engine::LogLevel level, std::string_view) { warnings += level == engine::LogLevel::Warning ? 1 : 0; });
  for (const char* bad : {"", "abc", "12,5", "1.2.3", "1e999"}) {
    const MoneyDetail detail = MoneyFormat::GetNumberDetails(bad);
    EXPECT_EQ(detail.FormattedNumber(), "0") << bad;
    EXPECT_EQ(detail.Number(), 0.0) << bad;
  }
  engine::Log::SetSink(std::move(previous));
  EXPECT_EQ(warnings, 5);
}

TEST(MoneyFormat, DigitCountOfNumberTexts) {
  EXPECT_EQ(MoneyFormat::DigitCount("1E+15"), 16);
  EXPECT_EQ(MoneyFormat::DigitCount("1.7976931348623157E+308"), 309);
  EXPECT_EQ(MoneyFormat::DigitCount("12.34"), 2);
  EXPECT_EQ(MoneyFormat::DigitCount("1000"), 4);
  EXPECT_EQ(MoneyFormat::DigitCount("0"), 1);
  EXPECT_EQ(MoneyFormat::DigitCount(".5"), 2);      // a "." at 0 does not count
  EXPECT_EQ(MoneyFormat::DigitCount("+15"), 3);     // nor a "+" at 0
  EXPECT_EQ(MoneyFormat::DigitCount("1E+x.5"), 4);  // unreadable exponent
  EXPECT_EQ(MoneyFormat::DigitCount(""), 0);
}

TEST(MoneyFormat, ScaleTable) {
  const auto& scales = MoneyFormat::Scales();
  EXPECT_EQ(scales.size(), 103u);
  EXPECT_EQ(scales.at(0), "hundred");
  EXPECT_EQ(scales.at(12), "T");
  EXPECT_EQ(scales.at(15), "AA");
  EXPECT_EQ(scales.at(90), "ZZ");
  EXPECT_EQ(scales.at(93), "AAA");
  EXPECT_EQ(scales.at(246), "ZZZZ");
  EXPECT_EQ(scales.at(303), "SSSSS");
  EXPECT_EQ(scales.at(306), "OMG");
}

// The rule for amounts from 1000 on, transcribed step by step on the
// general number text, to check the digit-level formatter against it.
std::string GeneralText(double value) {
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
  const std::string scientific(buffer, end);
  const size_t e = scientific.find('e');
  std::string digits = scientific.substr(0, e);
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::stoi(scientific.substr(e + 1));
  if (exponent + 1 <= std::max<int>(15, static_cast<int>(digits.size()))) {
    std::string plain = digits;
    if (static_cast<int>(plain.size()) < exponent + 1) plain.append(exponent + 1 - plain.size(), '0');
    if (static_cast<int>(plain.size()) > exponent + 1) plain.insert(exponent + 1, ".");
    return plain;
  }
  std::string mantissa = digits.substr(0, 1);
  if (digits.size() > 1) mantissa += "." + digits.substr(1);
  std::string power = std::to_string(exponent);
  if (power.size() < 2) power = "0" + power;
  return mantissa + "E+" + power;
}

std::string ReferenceShortForm(double value) {
  const std::string s = GeneralText(value);
  const int e = MoneyFormat::DigitCount(s) - 1;
  const int k = 3 * (e / 3);
  const int shift = e - k;
  std::string t;
  const size_t exponentAt = s.find('E');
  if (exponentAt != std::string::npos && exponentAt >= 1) {
    std::string m = s.substr(0, exponentAt);
    while (static_cast<int>(m.size()) < shift + 4) m += "0";
    std::string d = m;
    d.erase(std::remove(d.begin(), d.end(), '.'), d.end());
    t = d.substr(0, shift + 1) + "." + d[shift + 1];
    if (t.substr(t.find('.'), 2) == ".0") t = t.substr(0, t.find('.'));
  } else if (shift == 0) {
    t = s.substr(0, 1) + "." + s[1];
  } else {
    t = s.substr(0, shift + 1);
    if (s[shift + 1] != '0') t += std::string(".") + s[shift + 1];
  }
  return t + MoneyFormat::Scales().at(k);
}

TEST(MoneyFormat, LargeAmountsAgreeWithTheTextRuleAcrossTheWholeRange) {
  std::mt19937_64 random(12345);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  int compared = 0;
  for (int power = 3; power <= 307; ++power) {
    for (int sample = 0; sample < 40; ++sample) {
      double value = mantissa(random) * std::pow(10.0, power);
      if (sample == 0) value = std::pow(10.0, power);
      if (sample == 1) value = std::round(mantissa(random) * 10) / 10 * std::pow(10.0, power);
      if (!std::isfinite(value) || value < 1000) continue;
      EXPECT_EQ(MoneyFormat::DefaultV2(value), ReferenceShortForm(value)) << GeneralText(value);
      ++compared;
    }
  }
  EXPECT_GT(compared, 12000);
}

// A label that counts up asks for a new amount every frame, mostly one that
// reads as the one before. Those come back from what was kept; on either
// side of every step of the text they must read as shortened afresh.
TEST(MoneyFormat, AmountsBesideOneAlreadyShownReadAsShortenedAfresh) {
  const auto fresh = [](double amount) {
    const MoneyDetail d = MoneyFormat::GetNumberDetails(amount);
    return d.FormattedNumber() + d.Scale();
  };
  const auto around = [&](double amount) {
    // Shown first, then its neighbours one double and a little further off.
    (void)MoneyFormat::DefaultV2(amount);
    double below = amount, above = amount;
    for (int step = 0; step < 3; ++step) {
      below = std::nextafter(below, 0.0);
      above = std::nextafter(above, INFINITY);
      for (double x : {below, above, amount}) EXPECT_EQ(MoneyFormat::DefaultV2(x), fresh(x)) << GeneralText(x);
    }
    for (double factor : {1 - 1e-9, 1 + 1e-9, 1 - 1e-5, 1 + 1e-5, 1 - 1e-3, 1 + 1e-3, 0.95, 1.05}) {
      (void)MoneyFormat::DefaultV2(amount);
      EXPECT_EQ(MoneyFormat::DefaultV2(amount * factor), fresh(amount * factor)) << GeneralText(amount * factor);
    }
  };
  // Where the text steps: a digit rolls over, a scale begins, the ".0" that
  // hangs on the count of digits from 10^15 on, the last exact power of ten.
  for (double edge : {1000.0, 1100.0, 9999.0, 10000.0, 99900.0, 1e5,  999900.0, 1e6,  3.2e15, 3.3e15, 1e15, 1.1e15,
                      1e16,   1e17,   1e18,   2.5e14,  9.9e21,  1e22, 1e23,     1e24, 1e25,   1e26,   1e27, 1e28})
    around(edge);
  std::mt19937_64 random(2024);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  for (int power = 3; power <= 40; ++power)
    for (int sample = 0; sample < 30; ++sample) around(mantissa(random) * std::pow(10.0, power));
  // A balance counting up across steps, one frame's worth at a time.
  for (double amount = 3.1999e15; amount < 3.3001e15; amount += 1.3e10) {
    std::string label;
    MoneyFormat::Default(amount, label);
    EXPECT_EQ(label, "<sprite=0>" + fresh(amount)) << GeneralText(amount);
  }
}

// Below 1000 the tenths come from the first 15 significant digits; read
// them here the slow, obvious way for every amount.
std::string ReferenceSmallForm(double value) {
  char buffer[40];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14).ptr;
  const std::string scientific(buffer, end);
  std::string digits = scientific.substr(0, scientific.find('e'));
  digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
  const int exponent = std::stoi(scientific.substr(scientific.find('e') + 1));
  // Digits up to the tenths, rounded half up on the next digit.
  const int keep = exponent + 2;
  long long tenths = 0;
  for (int i = 0; i < keep; ++i) tenths = tenths * 10 + (i < 15 ? digits[i] - '0' : 0);
  if (keep >= 0 && keep < 15 && digits[keep] >= '5') ++tenths;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  return text;
}

TEST(MoneyFormat, SmallAmountsAgreeWithFifteenDigitRounding) {
  std::mt19937_64 random(777);
  std::uniform_real_distribution<double> amount(0.0001, 1000.0);
  std::uniform_int_distribution<int> decimals(1, 4);
  for (int sample = 0; sample < 20000; ++sample) {
    double value = amount(random);
    // Amounts with few decimals, as prices and profits often have, lie
    // near the halfway points of the rounding.
    if (sample % 2 == 0) {
      const double scale = std::pow(10.0, decimals(random));
      value = std::round(value * scale) / scale + (sample % 4 == 0 ? 0.05 : 0.0);
    }
    if (value >= 1000 || value < 0.0001) continue;
    ASSERT_EQ(MoneyFormat::DefaultV2(value), ReferenceSmallForm(value)) << std::hexfloat << value;
  }
}

}  // namespace
