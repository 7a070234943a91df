/*
 * Checks the current time against the C library's local time, and the signed difference in seconds
 * between two values, up to the extreme tick counts.
 */
#include "game/core/date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <limits>

namespace {

TEST(DateTime, NowIsLocalTicksSinceYearOne) {
  const DateTime now = DateTime::Now();
  EXPECT_EQ(now.Kind, DateTime::KindLocal);

  const std::time_t unix = std::time(nullptr);
  std::tm local{};
  localtime_r(&unix, &local);
  const int64_t expected =
      DateTime::UnixEpochTicks + (static_cast<int64_t>(unix) + local.tm_gmtoff) * DateTime::TicksPerSecond;
  // Two seconds of slack cover the whole-second time() value and the gap between the two clock
  // reads.
  EXPECT_NEAR(static_cast<double>(now.Ticks), static_cast<double>(expected), 2.0 * DateTime::TicksPerSecond);
}

TEST(DateTime, SecondsBetweenIsSignedAndSurvivesDamagedTicks) {
  const DateTime earlier{DateTime::UnixEpochTicks, DateTime::KindLocal};
  const DateTime later{DateTime::UnixEpochTicks + 90 * DateTime::TicksPerSecond + 5'000'000, DateTime::KindLocal};
  EXPECT_EQ(DateTime::SecondsBetween(earlier, later), 90.5);
  EXPECT_EQ(DateTime::SecondsBetween(later, earlier), -90.5);

  const DateTime smallest{std::numeric_limits<int64_t>::min(), 0};
  const DateTime largest{std::numeric_limits<int64_t>::max(), 0};
  // The span is about 1.8e19 ticks, or 1.84e12 seconds at ten million a second; subtracting in
  // int64_t would overflow.
  EXPECT_GT(DateTime::SecondsBetween(smallest, largest), 1.8e12);
}

}  // namespace
