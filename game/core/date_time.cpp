#include "game/core/date_time.h"

#include <chrono>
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
