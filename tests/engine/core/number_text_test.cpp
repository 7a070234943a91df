// The replacement number texts against the standard library's, side by side:
// every build must write and read the same characters.
#include "engine/number_text.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <random>
#include <string>
#include <type_traits>
#include <vector>

#if defined(__cpp_lib_to_chars)

namespace {

using engine::number_text::detail::FallbackFromChars;
using engine::number_text::detail::FallbackToChars;

// An empty format stands for the calls that take no format. These choose the shorter of fixed and
// scientific, which is not the same as asking for general.
constexpr std::chars_format kPlain{};

// Runs one writer on a fresh buffer and returns what it wrote. 512 characters hold the longest
// text asked for here: the shortest fixed text of the smallest doubles runs to well over 300
// characters.
template <class Write>
std::string Text(Write write) {
  char buffer[512];
  const std::to_chars_result r = write(buffer, buffer + sizeof buffer);
  EXPECT_EQ(r.ec, std::errc());
  return std::string(buffer, r.ptr);
}

constexpr std::initializer_list<std::chars_format> kEveryForm = {kPlain, std::chars_format::scientific,
                                                                 std::chars_format::fixed, std::chars_format::general};

// The shortest texts in the given forms, and the given precisions.
void ExpectSameText(double v, std::initializer_list<std::chars_format> forms = kEveryForm,
                    std::initializer_list<int> precisions = {0, 1, 5, 14, 16, 20}) {
  for (std::chars_format format : forms) {
    // The empty format must go to the overload without a format, on both sides, as it is not a
    // form of its own.
    const std::string wanted = Text(
        [&](char* f, char* l) { return format == kPlain ? std::to_chars(f, l, v) : std::to_chars(f, l, v, format); });
    const std::string got = Text([&](char* f, char* l) {
      return format == kPlain ? FallbackToChars(f, l, v) : FallbackToChars(f, l, v, format);
    });
    // A failed ASSERT leaves only this helper, not the test that called it, which is why the long
    // loops below ask HasFatalFailure. The hexfloat text names the exact double that failed.
    ASSERT_EQ(got, wanted) << std::hexfloat << v << " format " << static_cast<int>(format);
  }
  for (int precision : precisions) {
    for (std::chars_format format :
         {std::chars_format::scientific, std::chars_format::fixed, std::chars_format::general}) {
      // Infinities are skipped here as well, but a NaN compares false and is still checked.
      if (format == std::chars_format::fixed && std::fabs(v) > 1e30) continue;  // long, and nothing new
      const std::string wanted = Text([&](char* f, char* l) { return std::to_chars(f, l, v, format, precision); });
      const std::string got = Text([&](char* f, char* l) { return FallbackToChars(f, l, v, format, precision); });
      ASSERT_EQ(got, wanted) << std::hexfloat << v << " format " << static_cast<int>(format) << " precision "
                             << precision;
    }
  }
}

// Floats need their own check, since their shortest text only has to tell neighbouring floats
// apart: 0.1f writes as 0.1, but the same value as a double writes as 0.10000000149011612.
void ExpectSameText(float v) {
  const std::string wanted = Text([&](char* f, char* l) { return std::to_chars(f, l, v); });
  const std::string got = Text([&](char* f, char* l) { return FallbackToChars(f, l, v); });
  ASSERT_EQ(got, wanted) << std::hexfloat << v;
}

// Reads one text with both readers and compares the error, the number of characters used and the
// value.
template <class F>
void ExpectSameReading(const std::string& text) {
  const char* first = text.data();
  const char* last = first + text.size();
  // Both results start from the same odd value. A reader that fails must leave its result alone,
  // so a stray write on an error shows up as a difference from -7.25.
  F wanted = F(-7.25), got = F(-7.25);
  const std::from_chars_result a = std::from_chars(first, last, wanted);
  const std::from_chars_result b = FallbackFromChars(first, last, got);
  ASSERT_EQ(b.ec, a.ec) << '"' << text << '"';
  ASSERT_EQ(b.ptr - first, a.ptr - first) << '"' << text << '"';
  // A NaN equals nothing, itself included, and its payload is not compared; only being a NaN and
  // having the same sign count.
  if (std::isnan(wanted)) {
    ASSERT_TRUE(std::isnan(got)) << '"' << text << '"';
    ASSERT_EQ(std::signbit(got), std::signbit(wanted)) << '"' << text << '"';
  } else {
    using Bits = std::conditional_t<sizeof(F) == 8, uint64_t, uint32_t>;
    // Comparing bits tells -0 from 0, which == would not.
    ASSERT_EQ(std::bit_cast<Bits>(got), std::bit_cast<Bits>(wanted)) << '"' << text << '"';
  }
}

TEST(NumberText, HardDoublesWriteAsTheStandardLibraryWrites) {
  using L = std::numeric_limits<double>;
  std::vector<double> values = {
      0.0, -0.0, L::denorm_min(), -L::denorm_min(), std::nextafter(L::min(), 0.0), L::min(), L::max(), -L::max(),
      L::infinity(), -L::infinity(), L::quiet_NaN(), -L::quiet_NaN(), 0.1, 0.2, 0.3, 0.30000000000000004, 1.0 / 3.0,
      2.0 / 3.0, 9007199254740992.0, 9007199254740994.0, 1e21, 1e22, 1e23, 9.999999999999999e22,
      std::nextafter(1e21, 0.0), std::nextafter(1e21, 1e300), std::nextafter(1e22, 0.0), 123456789012345680000.0,
      1152921504606846976.0, 5e-324, 1e-5, 1e-4, 1e-7, 123456.0,
      // money and save values
      12.34, 12.35, 12.349999999999998, 12.3499999999999, 0.25, 0.95, 999.94, 999.96, 999.9999999999999, 1000.99, 15500,
      999999, 1.5e9, 2.5e14, 999999999999999, 1234567890123456, 1000000000000001, 1.5e17, 3.56e30, 4.2e170, 9.99e305,
      9.999e305, -12.34, -3.56e30, 0.00009, 1e100, 1.7976931348623157e308};
  // Every power of two a double can hold, from the smallest subnormal up. At most of these the
  // neighbour below is half as far away as the one above, an uneven gap that shortest-digit code
  // must allow for.
  for (int e = -1074; e <= 1023; ++e) values.push_back(std::ldexp(1.0, e));
  for (int e = -323; e <= 308; ++e) {
    // strtod gives the double nearest to the power of ten; multiplying up to it would gather
    // rounding errors.
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    // The neighbours on both sides are where the shortest text jumps from one digit to about
    // sixteen or seventeen.
    values.insert(values.end(), {p, std::nextafter(p, 0.0), std::nextafter(p, L::infinity())});
  }
  for (double v : values) ExpectSameText(v);
}

TEST(NumberText, HardFloatsWriteAsTheStandardLibraryWrites) {
  using L = std::numeric_limits<float>;
  std::vector<float> values = {0.0f,
                               -0.0f,
                               L::denorm_min(),
                               L::min(),
                               std::nextafter(L::min(), 0.0f),
                               L::max(),
                               -L::max(),
                               L::infinity(),
                               -L::infinity(),
                               L::quiet_NaN(),
                               0.1f,
                               0.2f,
                               1.0f / 3.0f,
                               16777216.0f,
                               16777218.0f,
                               1e10f,
                               3.4028235e38f,
                               1.5f,
                               0.85f,
                               1e-45f};
  float power = 1;
  // 3 to the power 0 up to 39. From 3^16 = 43046721 on, the powers no longer fit a float's 24 bits
  // and are rounded.
  for (int i = 0; i < 40; ++i, power *= 3.0f) values.push_back(power);  // the locations' earnings
  // The same sweep as for doubles, over a float's own range of powers of two.
  for (int e = -149; e <= 127; ++e) values.push_back(std::ldexp(1.0f, e));
  for (int e = -45; e <= 38; ++e) {
    const float p = std::strtof(("1e" + std::to_string(e)).c_str(), nullptr);
    // At 1e-45 the neighbour below is zero, and at 1e38 the one above is still finite, so no step
    // leaves the float range.
    values.insert(values.end(), {p, std::nextafter(p, 0.0f), std::nextafter(p, L::infinity())});
  }
  for (float v : values) ExpectSameText(v);
}

TEST(NumberText, RandomBitPatternsWriteAsTheStandardLibraryWrites) {
  // A fixed seed: the generator's sequence is laid down by the standard, so a failure comes back
  // on every run.
  std::mt19937_64 random(20261224);
  for (int i = 0; i < 100000; ++i) {
    // One draw feeds all four checks: its bits as a double, its middle 32 bits as a float, its
    // remainder as cents below 1e9, and its shifted value as a whole number.
    const uint64_t bits = random();
    // The forms the game writes: plain, scientific, and fixed for whole numbers.
    ExpectSameText(std::bit_cast<double>(bits), {kPlain, std::chars_format::scientific}, {14});
    ExpectSameText(std::bit_cast<float>(static_cast<uint32_t>(bits >> 16)));
    // Amounts of the size the game shows: whole cents, and whole amounts.
    ExpectSameText(static_cast<double>(bits % 100000000000) / 100.0, {kPlain, std::chars_format::scientific}, {14});
    // The low six bits choose a shift of 0 to 63, so whole numbers of every size turn up, from a
    // single digit to twenty.
    ExpectSameText(static_cast<double>(bits >> (bits % 64)), {kPlain, std::chars_format::fixed}, {});
    // Stops at the first mismatch instead of reporting up to 100000 of them.
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(NumberText, TextsReadAsTheStandardLibraryReadsThem) {
  // Grouped by what can go wrong: signs, bare points, unfinished exponents, names and NaN
  // suffixes, then values at the edges. The pair at 2.47e-324 lies on either side of half the
  // smallest double, so one rounds up to it and the other down to zero. 9007199254740993 lies
  // exactly between two doubles and goes to the even one, ...992.
  const std::vector<std::string> texts = {"0",
                                          "-0",
                                          "1",
                                          "-1",
                                          "0.1",
                                          ".5",
                                          "5.",
                                          "-.5",
                                          ".",
                                          "-",
                                          "",
                                          "+1",
                                          " 1",
                                          "1 ",
                                          "0x10",
                                          "1e",
                                          "1e+",
                                          "1e-",
                                          "1E5",
                                          "1e+05",
                                          "1.5e3x",
                                          "12,5",
                                          "inf",
                                          "INF",
                                          "-inf",
                                          "Infinity",
                                          "infinit",
                                          "nan",
                                          "NaN",
                                          "-nan",
                                          "nan(123)",
                                          "nan(",
                                          "nan()",
                                          "nan(a_b)",
                                          "nan(a-b)",
                                          "e5",
                                          "1e400",
                                          "-1e400",
                                          "1e-400",
                                          "4.9e-324",
                                          "2.4703282292062328e-324",
                                          "2.4703282292062327e-324",
                                          "1e-310",
                                          "1e-45",
                                          "7e-46",
                                          "1e39",
                                          "3.4028235e38",
                                          "3.4028236e38",
                                          "1.7976931348623157e308",
                                          "1.7976931348623159e308",
                                          "0e999999999999",
                                          "0.0000000000000000000000000000001e400",
                                          "00001.2500",
                                          "12.35",
                                          "999999999999999",
                                          "9007199254740993",
                                          "123456789012345678901234567890",
                                          "1e99999999999999999999"};
  for (const std::string& text : texts) {
    // Each text is read as both types because the limits differ: 1e39 is an ordinary double but
    // too large for a float.
    ExpectSameReading<double>(text);
    ExpectSameReading<float>(text);
  }
}

TEST(NumberText, RandomTextsReadAsTheStandardLibraryReadsThem) {
  std::mt19937_64 random(1224);
  // Gives 0 to n - 1.
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint64_t>(n)); };
  for (int i = 0; i < 100000; ++i) {
    // Written values read back, and digit strings of every length and exponent.
    const double value = std::bit_cast<double>(random());
    char buffer[64];
    // The shortest text of a double takes at most 24 characters, so 64 leave room. Bit patterns
    // that are infinities or NaNs are read back as well.
    ExpectSameReading<double>(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr));
    const float single = std::bit_cast<float>(static_cast<uint32_t>(random()));
    ExpectSameReading<float>(std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, single).ptr));
    std::string text = pick(4) == 0 ? "-" : "";
    const int digits = 1 + pick(25);
    // Can lie past the last digit, and then no point is written. With 3 digits it is 0 to 4: 0
    // gives ".ddd", 1 and 2 fall inside, 3 and 4 give a whole number.
    const int point = pick(digits + 2);
    for (int d = 0; d < digits; ++d) {
      if (d == point) text += '.';
      // Zeros come up about four times in ten, which makes leading, trailing and inner runs of
      // them common.
      text += static_cast<char>('0' + (pick(3) == 0 ? 0 : pick(10)));
    }
    // Two texts in three get an exponent from -380 to 379, which goes past a double's range at
    // both ends.
    if (pick(3) != 0) text += "e" + std::to_string(pick(760) - 380);
    ExpectSameReading<double>(text);
    ExpectSameReading<float>(text);
    if (testing::Test::HasFatalFailure()) return;
  }
}

TEST(NumberText, ShortBuffersAreRefused) {
  char buffer[4];
  // "12345.5" needs seven characters and there are four.
  const std::to_chars_result r = FallbackToChars(buffer, buffer + sizeof buffer, 12345.5);
  EXPECT_EQ(r.ec, std::errc::value_too_large);
  // On failure the pointer is the end of the buffer, as with the standard function, and not the
  // place where writing stopped.
  EXPECT_EQ(r.ptr, buffer + sizeof buffer);
  // The fixed form of 1.5e300 has 301 digits before the point, so this takes the refusal through
  // the path with a precision.
  EXPECT_EQ(FallbackToChars(buffer, buffer + sizeof buffer, 1.5e300, std::chars_format::fixed, 2).ec,
            std::errc::value_too_large);
}

}  // namespace

#endif
