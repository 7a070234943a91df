#pragma once
// Floating-point numbers to text and back, as std::to_chars and
// std::from_chars write and read them: the same characters, the same
// results, the same errors. Saves, preferences and money texts are built on
// these, so every build must give the same text to the bit. Where the
// standard library has the floating-point overloads they are used as they
// are; elsewhere (older libraries, the browser build's among them) a
// replacement built on the C library's correctly rounded printf and strtod
// stands in. The replacement assumes the "C" locale's decimal point, which
// is the only one the game ever runs in.
#include <charconv>

namespace engine::number_text {

// Shortest text that reads back as the same value, fixed or scientific,
// whichever is shorter (fixed on a tie).
std::to_chars_result ToChars(char* first, char* last, double value);
std::to_chars_result ToChars(char* first, char* last, float value);
// Shortest text in the given form; a whole number in fixed form is written
// with all its digits.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format);
// `precision` digits after the point (fixed, scientific) or significant
// digits (general), correctly rounded, as printf writes them.
std::to_chars_result ToChars(char* first, char* last, double value, std::chars_format format, int precision);

// Reads the longest prefix of [first, last) that is a number in the general
// form: an optional '-', digits with an optional point and exponent, or
// inf, infinity, nan, nan(chars) in any case. No leading '+' or space, no
// hexadecimal. Nothing readable: invalid_argument. A value beyond the type's
// range, or one that rounds to zero from non-zero digits: out_of_range, with
// ptr past the number. On an error `value` keeps what it held.
std::from_chars_result FromChars(const char* first, const char* last, double& value);
std::from_chars_result FromChars(const char* first, const char* last, float& value);

// The replacement itself, built everywhere so it can be checked against the
// standard library where there is one.
namespace detail {
std::to_chars_result FallbackToChars(char* first, char* last, double value);
std::to_chars_result FallbackToChars(char* first, char* last, float value);
std::to_chars_result FallbackToChars(char* first, char* last, double value, std::chars_format format);
std::to_chars_result FallbackToChars(char* first, char* last, double value, std::chars_format format, int precision);
std::from_chars_result FallbackFromChars(const char* first, const char* last, double& value);
std::from_chars_result FallbackFromChars(const char* first, const char* last, float& value);
}  // namespace detail

}  // namespace engine::number_text
