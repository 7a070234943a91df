#include "game/core/date_time.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <ctime>

DateTime DateTime::Now() {
  using namespace std::chrono;
  const auto sinceEpoch = system_clock::now().time_since_epoch();
  const int64_t unixSeconds = duration_cast<seconds>(sinceEpoch).count();
  const int64_t subSecondTicks = duration_cast<nanoseconds>(sinceEpoch).count() / 100 - unixSeconds * TicksPerSecond;

  // The offset is looked up for this very instant so that daylight saving
  // is honoured the way the local clock on the wall shows it.
  const std::time_t asTimeT = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  int64_t offsetSeconds = 0;
  if (localtime_r(&asTimeT, &local) != nullptr) {
    offsetSeconds = local.tm_gmtoff;
  }

  DateTime now;
  now.Ticks = UnixEpochTicks + (unixSeconds + offsetSeconds) * TicksPerSecond + subSecondTicks;
  now.Kind = KindLocal;
  return now;
}

double DateTime::SecondsBetween(const DateTime& from, const DateTime& to) {
  int64_t difference = 0;
  // Ticks read from a damaged save can be anything; fall back to double
  // arithmetic rather than overflowing.
  if (__builtin_sub_overflow(to.Ticks, from.Ticks, &difference)) {
    return (static_cast<double>(to.Ticks) - static_cast<double>(from.Ticks)) / static_cast<double>(TicksPerSecond);
  }
  return static_cast<double>(difference) / static_cast<double>(TicksPerSecond);
}

int32_t DateTime::DayNumber() const {
  constexpr int64_t kTicksPerDay = 86400 * TicksPerSecond;
  int64_t sinceEpoch = 0;
  // Ticks read from a damaged save can be anything: hold at the earliest day.
  if (__builtin_sub_overflow(Ticks, UnixEpochTicks, &sinceEpoch)) sinceEpoch = INT64_MIN;
  int64_t day = sinceEpoch / kTicksPerDay;
  if (sinceEpoch % kTicksPerDay < 0) --day;  // days before 1970 round down too
  return static_cast<int32_t>(day);
}

DateTime DateTime::StartOfDay(int32_t day, int kind) {
  constexpr int64_t kTicksPerDay = 86400 * TicksPerSecond;
  // Beyond the calendar's years 1 to 9999 the ticks would overflow; a day
  // number that far out comes from damaged input and holds at the bound.
  constexpr int32_t kFarthest = 3'000'000;
  const int64_t clamped = std::clamp(day, -kFarthest, kFarthest);
  return DateTime{UnixEpochTicks + clamped * kTicksPerDay, kind};
}
