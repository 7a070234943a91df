/*
 * Converts a .NET date-time between its packed 64-bit form, ISO 8601 text, the game's DateTime and
 * the system clock. Ticks count 100 ns steps from the start of year 1, read on the clock that the
 * kind names. Local values depend on the time zone of the machine, and UtcCandidates is the shared
 * means of tying a wall-clock reading to UTC. Where a reading occurs twice, ambiguousDst marks the
 * earlier instant; every function that makes or reads a local value keeps to that.
 */
#include "game/persistence/net_date_time.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

// The low 62 bits hold the ticks; the two bits above them hold the kind.
constexpr uint64_t kTicksMask = 0x3FFF'FFFF'FFFF'FFFFULL;
constexpr int64_t kSecondsPerDay = 86'400;
// Days from 0001-01-01 to 1970-01-01 in the proleptic Gregorian calendar.
constexpr int64_t kEpochDays = 719'162;

// C++ division truncates towards zero, which would put times before 1970 in the wrong second: -1
// tick belongs to second -1, not 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Offset of local time from UTC, in seconds, at the UTC instant `utcSeconds`.
int64_t LocalOffsetAt(int64_t utcSeconds) {
  std::time_t t = static_cast<std::time_t>(utcSeconds);
  std::tm parts{};
  // If the system cannot convert the instant, local time is taken to equal UTC.
  if (localtime_r(&t, &parts) == nullptr) return 0;
  return parts.tm_gmtoff;
}

// Every UTC instant (seconds) whose local wall-clock reading is `localSeconds`:
// one normally, two in the hour the clocks go back, none in the one they skip.
std::vector<int64_t> UtcCandidates(int64_t localSeconds) {
  std::vector<int64_t> found;
  // Probing a day to each side finds the offsets in force before and after a nearby clock change.
  for (int64_t probe : {localSeconds - kSecondsPerDay, localSeconds, localSeconds + kSecondsPerDay}) {
    const int64_t utc = localSeconds - LocalOffsetAt(probe);
    // Keeps a candidate only if it reads back as the same wall-clock time. With clocks going back
    // from +02:00 to +01:00 at 03:00, 02:30 gives 00:30 and 01:30 UTC and both pass; in the spring
    // gap neither does.
    if (utc + LocalOffsetAt(utc) != localSeconds) continue;
    bool seen = false;
    for (int64_t f : found) seen = seen || f == utc;
    if (!seen) found.push_back(utc);
  }
  // Callers rely on the earlier instant being first.
  if (found.size() == 2 && found[0] > found[1]) std::swap(found[0], found[1]);
  return found;
}

int64_t LocalSecondsOf(int64_t ticks) {
  return FloorDiv(ticks - NetDateTime::kUnixEpochTicks, NetDateTime::kTicksPerSecond);
}

// Accepts exactly `count` digits, with no sign or space, and fails if the text is too short. After
// a failure `out` may hold a partial number.
bool ParseDigits(const std::string& s, size_t pos, size_t count, int64_t& out) {
  if (pos + count > s.size()) return false;
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (s[i] < '0' || s[i] > '9') return false;
    out = out * 10 + (s[i] - '0');
  }
  return true;
}

SaveFailure BadTime(const std::string& text, const char* why) {
  return {SaveError::BadValue, "time stamp \"" + text + "\": " + why};
}

}  // namespace

uint64_t NetDateTime::ToRaw() const {
  uint64_t bits = static_cast<uint64_t>(kind);
  // Two bits have room for a fourth value besides the three kinds; .NET uses 3 for a local time in
  // the first pass of a repeated hour.
  if (kind == DateTimeKind::Local && ambiguousDst) bits = 3;
  return (static_cast<uint64_t>(ticks) & kTicksMask) | (bits << 62);
}

SaveResult<NetDateTime> NetDateTime::FromRaw(uint64_t raw) {
  const int64_t ticks = static_cast<int64_t>(raw & kTicksMask);
  // 62 bits can hold more ticks than the calendar allows, so masking alone is not enough.
  if (ticks > kMaxTicks) {
    return SaveFailure{SaveError::BadValue, "date-time ticks " + std::to_string(ticks) + " lie past the year 9999"};
  }
  const unsigned bits = static_cast<unsigned>(raw >> 62);
  NetDateTime value;
  value.ticks = ticks;
  value.kind = bits == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(bits);
  value.ambiguousDst = bits == 3;
  return value;
}

NetDateTime NetDateTime::FromSystemTime(std::chrono::system_clock::time_point when) {
  using Ticks = std::chrono::duration<int64_t, std::ratio<1, kTicksPerSecond>>;
  // Rounds down to whole ticks, also before 1970, to agree with FloorDiv on the next line.
  const int64_t unixTicks = std::chrono::floor<Ticks>(when.time_since_epoch()).count();
  const int64_t utcSeconds = FloorDiv(unixTicks, kTicksPerSecond);
  const int64_t offset = LocalOffsetAt(utcSeconds);
  NetDateTime value;
  value.kind = DateTimeKind::Local;
  value.ticks = unixTicks + kUnixEpochTicks + offset * kTicksPerSecond;
  const std::vector<int64_t> twins = UtcCandidates(utcSeconds + offset);
  // Set only when the reading occurs twice and this instant is the earlier one; the later one
  // leaves it false.
  value.ambiguousDst = twins.size() == 2 && twins[0] == utcSeconds;
  return value;
}

NetDateTime NetDateTime::Now() { return FromSystemTime(std::chrono::system_clock::now()); }

namespace {
// The UTC second of the local wall-clock second `local` (see ToSystemTime).
int64_t UtcSecondOfLocal(int64_t local, bool ambiguousDst) {
  const std::vector<int64_t> twins = UtcCandidates(local);
  // A reading in the skipped hour takes the offset from before the jump: 02:30 at +01:00 becomes
  // 01:30 UTC, which local clocks show as 03:30.
  if (twins.empty()) return local - LocalOffsetAt(local - kSecondsPerDay);
  if (twins.size() == 2) return ambiguousDst ? twins[0] : twins[1];
  return twins[0];
}
}  // namespace

std::chrono::system_clock::time_point NetDateTime::ToSystemTime() const {
  int64_t unixTicks = ticks - kUnixEpochTicks;
  // Unspecified values are treated as local. Only the whole-second offset is subtracted, so the
  // fraction of a second survives.
  if (kind != DateTimeKind::Utc) {
    const int64_t local = LocalSecondsOf(ticks);
    unixTicks -= (local - UtcSecondOfLocal(local, ambiguousDst)) * kTicksPerSecond;
  }
  // The system clock counts nanoseconds in 64 bits (years 1678 to 2261);
  // dates beyond that saturate rather than overflow.
  using Clock = std::chrono::system_clock;
  constexpr int64_t kPerTick = 100;
  // The limit is in ticks, so the comparison happens before the multiplication by 100 that could
  // overflow.
  const int64_t limit = Clock::duration::max().count() / kPerTick;
  if (unixTicks > limit) return Clock::time_point::max();
  if (unixTicks < -limit) return Clock::time_point::min();
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::nanoseconds(unixTicks * kPerTick)));
}

// Carries ticks and kind only; the ambiguousDst flag has no place in DateTime.
DateTime NetDateTime::ToDateTime() const {
  DateTime value;
  value.Ticks = ticks;
  value.Kind = static_cast<int>(kind);
  return value;
}

NetDateTime NetDateTime::FromDateTime(const DateTime& value) {
  NetDateTime out;
  // Out-of-range ticks are clamped to the calendar's ends instead of being reported, as this
  // conversion has no way to fail.
  out.ticks = value.Ticks < 0 ? 0 : (value.Ticks > kMaxTicks ? kMaxTicks : value.Ticks);
  out.kind = value.Kind == DateTime::KindUtc           ? DateTimeKind::Utc
             : value.Kind == DateTime::KindUnspecified ? DateTimeKind::Unspecified
                                                       : DateTimeKind::Local;
  return out;
}

std::string NetDateTime::ToIso8601() const {
  using namespace std::chrono;
  const int64_t day = ticks / kTicksPerDay;
  const int64_t inDay = ticks % kTicksPerDay;
  // Day 0 is 0001-01-01, while sys_days counts from 1970, hence the shift: day 719162 becomes
  // 1970-01-01.
  const year_month_day date{sys_days{days{day - kEpochDays}}};
  const int64_t secondOfDay = inDay / kTicksPerSecond;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02uT%02d:%02d:%02d.%07d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(secondOfDay / 3600), static_cast<int>(secondOfDay / 60 % 60),
                static_cast<int>(secondOfDay % 60), static_cast<int>(inDay % kTicksPerSecond));
  std::string text = buffer;
  if (kind == DateTimeKind::Utc) {
    text += 'Z';
  } else if (kind == DateTimeKind::Local) {
    const int64_t local = LocalSecondsOf(ticks);
    // The offset tells the two passes of a repeated hour apart in the text, which is how
    // FromIso8601 can restore ambiguousDst. It is written in whole minutes.
    const int64_t offsetMinutes = (local - UtcSecondOfLocal(local, ambiguousDst)) / 60;
    const int64_t magnitude = offsetMinutes < 0 ? -offsetMinutes : offsetMinutes;
    std::snprintf(buffer, sizeof buffer, "%c%02d:%02d", offsetMinutes < 0 ? '-' : '+', static_cast<int>(magnitude / 60),
                  static_cast<int>(magnitude % 60));
    text += buffer;
  }
  return text;
}

SaveResult<NetDateTime> NetDateTime::FromIso8601(const std::string& text) {
  using namespace std::chrono;
  int64_t y, mo, d, h, mi, s;
  // The length test comes first, so the fixed positions up to 18 can be read.
  if (text.size() < 19 || !ParseDigits(text, 0, 4, y) || text[4] != '-' || !ParseDigits(text, 5, 2, mo) ||
      text[7] != '-' || !ParseDigits(text, 8, 2, d) || text[10] != 'T' || !ParseDigits(text, 11, 2, h) ||
      text[13] != ':' || !ParseDigits(text, 14, 2, mi) || text[16] != ':' || !ParseDigits(text, 17, 2, s)) {
    return BadTime(text, "expected YYYY-MM-DDTHH:MM:SS");
  }
  const year_month_day date{year{static_cast<int>(y)}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Rejects days such as February 30, and also second 60, which ticks cannot express.
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return BadTime(text, "no such date or time");
  size_t pos = 19;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    size_t digits = 0;
    ++pos;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && digits < 7) {
      fraction = fraction * 10 + (text[pos] - '0');
      ++pos;
      ++digits;
    }
    if (digits == 0 || (pos < text.size() && text[pos] >= '0' && text[pos] <= '9')) {
      return BadTime(text, "the fraction needs one to seven digits");
    }
    // Pads to seven digits, one per tick position: ".5" becomes 5000000 ticks, half a second.
    for (; digits < 7; ++digits) fraction *= 10;
  }
  const int64_t dayNumber = sys_days{date}.time_since_epoch().count() + kEpochDays;
  NetDateTime value;
  value.ticks = dayNumber * kTicksPerDay + ((h * 60 + mi) * 60 + s) * kTicksPerSecond + fraction;
  value.kind = DateTimeKind::Unspecified;
  if (pos == text.size()) return value;
  if (text[pos] == 'Z' && pos + 1 == text.size()) {
    value.kind = DateTimeKind::Utc;
    return value;
  }
  int64_t oh, om;
  // The exact length is tested before the characters after the sign are read, so trailing text is
  // refused too.
  if ((text[pos] != '+' && text[pos] != '-') || pos + 6 != text.size() || !ParseDigits(text, pos + 1, 2, oh) ||
      text[pos + 3] != ':' || !ParseDigits(text, pos + 4, 2, om) || oh > 14 || om > 59) {
    return BadTime(text, "expected an offset like +02:00 or Z at the end");
  }
  const int64_t offset = (text[pos] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
  value.kind = DateTimeKind::Local;
  const int64_t local = LocalSecondsOf(value.ticks);
  const std::vector<int64_t> twins = UtcCandidates(local);
  // The offset is one this zone uses at that reading, so the wall clock stays as written and the
  // offset selects the twin.
  if (std::find(twins.begin(), twins.end(), local - offset) != twins.end()) {
    value.ambiguousDst = twins.size() == 2 && twins[0] == local - offset;
    return value;
  }
  // Written in another zone (or in this one under other rules): the same
  // instant, read on this zone's wall clock.
  const int64_t utcTicks = value.ticks - offset * kTicksPerSecond;
  const int64_t utcSeconds = LocalSecondsOf(utcTicks);
  const int64_t here = LocalOffsetAt(utcSeconds);
  // For example, 12:00+02:00 read on a machine at +01:00 is 10:00 UTC and becomes 11:00 local.
  value.ticks = utcTicks + here * kTicksPerSecond;
  if (value.ticks < 0 || value.ticks > kMaxTicks)
    return BadTime(text, "the instant is outside the years 1 to 9999 here");
  // Worked out afresh, because the shifted reading may itself fall in a repeated hour.
  const std::vector<int64_t> hereTwins = UtcCandidates(utcSeconds + here);
  value.ambiguousDst = hereTwins.size() == 2 && hereTwins[0] == utcSeconds;
  return value;
}
