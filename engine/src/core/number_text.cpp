#include "engine/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#include <version>

namespace engine::number_text {
namespace detail {
namespace {

// The decimal digits of a positive finite value: d0.d1d2... × 10^exponent.
struct Decimal {
  char digits[24] = {};
  int count = 0;
  int exponent = 0;
};

// Reads printf's "%.*e" text of a positive value.
Decimal FromScientific(const char* text) {
  Decimal d;
  const char* p = text;
  for (; *p && *p != 'e'; ++p) {
    if (*p != '.') d.digits[d.count++] = *p;
  }
  if (*p == 'e') d.exponent = std::atoi(p + 1);
  return d;
}

template <class F>
F ReadBack(const char* text) {
  if constexpr (std::is_same_v<F, float>) {
    return std::strtof(text, nullptr);
  } else {
    return std::strtod(text, nullptr);
  }
}

template <class F>
bool RoundTrips(const Decimal& d, F value) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*se%d", d.count, d.digits, d.exponent - (d.count - 1));
  return ReadBack<F>(text) == value;
}

// The next number up with the same count of significant digits.
void Increment(Decimal& d) {
  int i = d.count - 1;
  while (i >= 0 && d.digits[i] == '9') d.digits[i--] = '0';
  if (i >= 0) {
    ++d.digits[i];
  } else {
    d.digits[0] = '1';
    ++d.exponent;
  }
}

// The next number down with the same count of significant digits; below a
// power of ten that is 9.99...9 of the next smaller decade.
void Decrement(Decimal& d) {
  int i = d.count - 1;
  while (d.digits[i] == '0') d.digits[i--] = '9';
  --d.digits[i];
  if (d.digits[0] == '0') {
    std::memmove(d.digits, d.digits + 1, static_cast<size_t>(d.count - 1));
    d.digits[d.count - 1] = '9';
    --d.exponent;
  }
}

// The nearest decimal of `precision` significant digits that reads back as
// `value`, if there is one. printf's correctly rounded digits are the nearest
// candidate on their side of the value; next to a power of two the interval
// that reads back is lopsided, so the nearest one on the other side gets its
// chance too.
template <class F>
bool Candidate(F value, int precision, Decimal& out) {
  char text[48];
  std::snprintf(text, sizeof text, "%.*e", precision - 1, static_cast<double>(value));
  out = FromScientific(text);
  if (RoundTrips(out, value)) return true;
  if (ReadBack<F>(text) < value) {
    Increment(out);
  } else {
    Decrement(out);
  }
  return RoundTrips(out, value);
}

// The fewest significant digits that read back as `value`, and among those
// the ones nearest to it. A length that has such digits stays good for every
// longer one, so the shortest is found by halving.
template <class F>
Decimal Shortest(F value) {
  int low = 1, high = std::is_same_v<F, float> ? 9 : 17;
  Decimal d;
  while (low < high) {
    const int middle = (low + high) / 2;
    if (Candidate(value, middle, d)) {
      high = middle;
    } else {
      low = middle + 1;
    }
  }
  Candidate(value, low, d);
  while (d.count > 1 && d.digits[d.count - 1] == '0') --d.count;
  return d;
}

std::string Scientific(const Decimal& d) {
  std::string out(1, d.digits[0]);
  if (d.count > 1) {
    out += '.';
    out.append(d.digits + 1, static_cast<size_t>(d.count - 1));
  }
  char exponent[16];
  std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
  return out + exponent;
}

// A whole number is written with all its digits, not the shortest ones
// padded with zeros.
std::string Fixed(const Decimal& d, double magnitude) {
  if (d.exponent >= d.count - 1) {
    char whole[400];
    std::snprintf(whole, sizeof whole, "%.0f", magnitude);
    return whole;
  }
  if (d.exponent >= 0) {
    const size_t units = static_cast<size_t>(d.exponent + 1);
    return std::string(d.digits, units) + '.' + std::string(d.digits + units, static_cast<size_t>(d.count) - units);
  }
  return "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') +
         std::string(d.digits, static_cast<size_t>(d.count));
}

int FixedLength(const Decimal& d) {
  if (d.exponent >= d.count - 1) return d.exponent + 1;
  if (d.exponent >= 0) return d.count + 1;
  return d.count + 1 - d.exponent;
}

int ScientificLength(const Decimal& d) {
  return d.count + (d.count > 1 ? 1 : 0) + 2 + (std::abs(d.exponent) >= 100 ? 3 : 2);
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
  if (last - first < static_cast<std::ptrdiff_t>(text.size())) return {last, std::errc::value_too_large};
  std::memcpy(first, text.data(), text.size());
  return {first + text.size(), std::errc()};
}

// Plain format: `format` is chars_format{}.
template <class F>
std::to_chars_result Shortest(char* first, char* last, F value, std::chars_format format) {
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isnan(value)) return Put(first, last, sign + "nan");
  if (std::isinf(value)) return Put(first, last, sign + "inf");
  if (value == 0) return Put(first, last, sign + (format == std::chars_format::scientific ? "0e+00" : "0"));
  const F magnitude = std::fabs(value);
  const Decimal d = Shortest(magnitude);
  bool scientific = format == std::chars_format::scientific;
  if (format == std::chars_format::general) {
    scientific = d.exponent < -4 || d.exponent >= 6;  // printf's %g rule at its default precision
  } else if (format != std::chars_format::fixed && format != std::chars_format::scientific) {
    scientific = ScientificLength(d) < FixedLength(d);
  }
  return Put(first, last, sign + (scientific ? Scientific(d) : Fixed(d, static_cast<double>(magnitude))));
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Case-insensitive: does [p, last) start with `word`?
bool StartsWith(const char* p, const char* last, const char* word) {
  for (; *word; ++word, ++p) {
    if (p == last || (*p | 0x20) != *word) return false;
  }
  return true;
}

template <class F>
std::from_chars_result Parse(const char* first, const char* last, F& value) {
  const char* p = first;
  const bool negative = p < last && *p == '-';
  if (negative) ++p;
  if (StartsWith(p, last, "inf")) {
    p += StartsWith(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<F>::infinity() : std::numeric_limits<F>::infinity();
    return {p, std::errc()};
  }
  if (StartsWith(p, last, "nan")) {
    p += 3;
    if (p < last && *p == '(') {
      const char* q = p + 1;
      while (q < last && (IsDigit(*q) || *q == '_' || ((*q | 0x20) >= 'a' && (*q | 0x20) <= 'z'))) ++q;
      if (q < last && *q == ')') p = q + 1;
    }
    value = negative ? -std::numeric_limits<F>::quiet_NaN() : std::numeric_limits<F>::quiet_NaN();
    return {p, std::errc()};
  }
  int digits = 0;
  bool nonzero = false;
  auto digitRun = [&] {
    for (; p < last && IsDigit(*p); ++p, ++digits) nonzero = nonzero || *p != '0';
  };
  digitRun();
  if (p < last && *p == '.') {
    ++p;
    digitRun();
  }
  if (digits == 0) return {first, std::errc::invalid_argument};
  if (p < last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < last && (*q == '+' || *q == '-')) ++q;
    if (q < last && IsDigit(*q)) {
      while (q < last && IsDigit(*q)) ++q;
      p = q;
    }
  }
  const std::string text(first, p);
  const F read = ReadBack<F>(text.c_str());
  if (std::isinf(read) || (read == 0 && nonzero)) return {p, std::errc::result_out_of_range};
  value = read;
  return {p, std::errc()};
}

}  // namespace

std::to_chars_result FallbackToChars(char* first, char* last, double value) {
  return Shortest(first, last, value, std::chars_format{});
}

std::to_chars_result FallbackToChars(char* first, char* last, float value) {
  return Shortest(first, last, value, std::chars_format{});
}

std::to_chars_result FallbackToChars(char* first, char* last, double value, std::chars_format format) {
  return Shortest(first, last, value, format);
}

std::to_chars_result FallbackToChars(char* first, char* last, double value, std::chars_format format, int precision) {
  const char* conversion = format == std::chars_format::fixed        ? "%.*f"
                           : format == std::chars_format::scientific ? "%.*e"
                           : format == std::chars_format::general    ? "%.*g"
                                                                     : nullptr;
  if (!conversion) return {first, std::errc::invalid_argument};  // hexadecimal is not offered
  const int length = std::snprintf(nullptr, 0, conversion, precision, value);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  std::snprintf(text.data(), text.size(), conversion, precision, value);
  text.pop_back();
  return Put(first, last, text);
}

std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}

}  // namespace detail

// DEPOT_NUMBER_TEXT_FALLBACK puts the replacement in everywhere, to run the
// whole game and its tests on it.
#if defined(__cpp_lib_to_chars) && !defined(DEPOT_NUMBER_TEXT_FALLBACK)

std::to_chars_result ToChars(char* first, char* last, double value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, float value) { return std::to_chars(first, last, value); }
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return std::to_chars(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return std::to_chars(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return std::from_chars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return std::from_chars(first, last, value);
}

#else

std::to_chars_result ToChars(char* first, char* last, double value) {
  return detail::FallbackToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, float value) {
  return detail::FallbackToChars(first, last, value);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format) {
  return detail::FallbackToChars(first, last, value, format);
}
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision) {
  return detail::FallbackToChars(first, last, value, format, precision);
}
std::from_chars_result FromChars(const char* first, const char* last, double& value) {
  return detail::FallbackFromChars(first, last, value);
}
std::from_chars_result FromChars(const char* first, const char* last, float& value) {
  return detail::FallbackFromChars(first, last, value);
}

#endif

}  // namespace engine::number_text
