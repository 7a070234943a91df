/*
 * Checks that a span in seconds is shown in its largest fitting form, and that negative,
 * non-finite and huge spans still give a text.
 */
#include "game/core/time_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct TimeCase {
  float seconds;
  const char* text;
};

// 90000 s is 25 hours, so dropping the full day leaves 01:00:00; 59.4 s loses its fraction.
const TimeCase kTimeCases[] = {
    {3725, "01:02:05"},
    {3909, "01:05:09"},
    {65, "01:05"},
    {60, "01:00"},
    {9, "09s"},
    {0, "00s"},
    {59.4f, "59s"},
    {59.9996f, "01:00"},  // to the nearest millisecond first
    {0.9994f, "00s"},
    {43200, "12:00:00"},
    {86399, "23:59:59"},
    {90000, "01:00:00"},  // the day is not shown
    {-5, "00s"},
    {std::numeric_limits<float>::quiet_NaN(), "00s"},
    {-std::numeric_limits<float>::infinity(), "00s"},
    {std::numeric_limits<float>::max(), "02:48:05"},  // held at the longest span
};

TEST(TimeFormat, HoursMinutesOrSeconds) {
  for (const TimeCase& c : kTimeCases) {
    EXPECT_EQ(TimeFormat::FormatTime(c.seconds), c.text) << c.seconds;
  }
}

}  // namespace
