/*
 * Turns a count of seconds into short clock text. The time becomes whole milliseconds first, and
 * hours, minutes and seconds are cut from that integer; the largest nonzero unit picks the layout.
 */
#include "game/core/time_format.h"

#include <cmath>
#include <cstdint>

namespace {

// The longest span a 64-bit count of 100 ns ticks holds, in milliseconds.
constexpr int64_t kMaxMilliseconds = 922'337'203'685'477;

// Needs a value from 0 to 99, since a larger one would give a first character that is no digit.
void AppendTwoDigits(std::string& out, int64_t value) {
  out.push_back(static_cast<char>('0' + value / 10));
  out.push_back(static_cast<char>('0' + value % 10));
}

}  // namespace

std::string TimeFormat::FormatTime(float seconds) {
  int64_t milliseconds = 0;
  const double scaled = static_cast<double>(seconds) * 1000.0;
  // Tested before the cast, because converting a double beyond the int64_t range is undefined.
  if (scaled >= static_cast<double>(kMaxMilliseconds)) {
    milliseconds = kMaxMilliseconds;
  } else if (scaled > 0) {
    // Adding 0.5 rounds to nearest: 59.9996 s gives 60000 ms and reads "01:00", not "59s".
    milliseconds = static_cast<int64_t>(scaled + 0.5);
  }
  // Negative and NaN stay at 0.

  const int64_t totalSeconds = milliseconds / 1000;
  // The remainder drops whole days before the layout is chosen, so exactly 24 hours reads "00s".
  const int64_t hours = totalSeconds / 3600 % 24;
  const int64_t minutes = totalSeconds / 60 % 60;
  const int64_t secs = totalSeconds % 60;

  std::string text;
  if (hours > 0) {
    AppendTwoDigits(text, hours);
    text.push_back(':');
    AppendTwoDigits(text, minutes);
    text.push_back(':');
    AppendTwoDigits(text, secs);
  } else if (minutes > 0) {
    AppendTwoDigits(text, minutes);
    text.push_back(':');
    AppendTwoDigits(text, secs);
  } else {
    AppendTwoDigits(text, secs);
    text.push_back('s');
  }
  return text;
}
