#pragma once
// The class library's 64-bit date-time as the save file stores it: 62 bits of
// ticks (100 ns since 0001-01-01 00:00) and 2 bits of kind. The game writes
// local wall-clock time, so ticks count in the local clock, not in UTC; the
// conversions below go through the local time zone of this process (TZ).
#include <chrono>
#include <cstdint>
#include <string>

#include "game/core/date_time.h"
#include "game/persistence/save_result.h"

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct NetDateTime {
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = 86'400 * kTicksPerSecond;
  static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;

  int64_t ticks = 0;
  DateTimeKind kind = DateTimeKind::Local;
  // Local only: the wall-clock time occurs twice (the hour the clocks go back)
  // and this is the first occurrence, still in summer time. Stored as kind bits 3.
  bool ambiguousDst = false;

  // The 64-bit value as written in the stream.
  uint64_t ToRaw() const;
  // Refuses ticks past the year 9999.
  static SaveResult<NetDateTime> FromRaw(uint64_t raw);

  // Local wall-clock time of an instant, as the game's "now" is recorded.
  static NetDateTime FromSystemTime(std::chrono::system_clock::time_point when);
  static NetDateTime Now();
  // The instant this value names. Local and unspecified values are read in the
  // local zone; a wall-clock time that occurs twice is the later (standard
  // time) one unless ambiguousDst says otherwise; one skipped by the clocks
  // going forward is read with the offset in force before the change.
  std::chrono::system_clock::time_point ToSystemTime() const;

  // ISO-8601 with seven fraction digits; local values carry their UTC offset
  // ("2026-07-14T21:30:15.1234567+02:00"), UTC ones a "Z", unspecified none.
  std::string ToIso8601() const;
  // The inverse; an offset makes the value local (and picks the occurrence
  // of a wall-clock time that happens twice).
  static SaveResult<NetDateTime> FromIso8601(const std::string& text);

  // The game state's date-time carries ticks and kind; the summer-time flag
  // of a doubled hour has no place there and reads as plain local time.
  DateTime ToDateTime() const;
  static NetDateTime FromDateTime(const DateTime& value);

  friend bool operator==(const NetDateTime&, const NetDateTime&) = default;
};
