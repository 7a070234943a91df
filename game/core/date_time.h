#pragma once

#include <cstdint>

// A wall-clock instant in the representation the save file carries: 100 ns
// ticks since 0001-01-01 00:00 of the proleptic Gregorian calendar, plus a
// kind telling whether the ticks count local time, UTC or neither. Keeping the
// raw ticks (not a time_point) lets the save reader and writer round-trip the
// stored value bit for bit.
struct DateTime {
  static constexpr int KindUnspecified = 0;
  static constexpr int KindUtc = 1;
  static constexpr int KindLocal = 2;

  static constexpr int64_t TicksPerSecond = 10'000'000;
  // Ticks at 1970-01-01 00:00, the origin of the system clock.
  static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

  int64_t Ticks = 0;
  int Kind = KindUnspecified;

  // The current local wall-clock time, kind local.
  static DateTime Now();

  // Seconds from `from` to `to` (negative when `to` is earlier). Kinds are
  // not converted: both are taken as readings of the same clock.
  static double SecondsBetween(const DateTime& from, const DateTime& to);

  // The calendar day these ticks fall on, counted in days since 1970-01-01
  // (negative before it), in the calendar the ticks count in: for Now(), the
  // local calendar. Once-a-day rewards compare these numbers.
  int32_t DayNumber() const;
  // The first instant of day `day` (as DayNumber counts), of kind `kind`.
  static DateTime StartOfDay(int32_t day, int kind = KindLocal);

  bool operator==(const DateTime&) const = default;
};
