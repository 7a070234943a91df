/*
 * Checks the date type behind the saves: its packed 64-bit form, its conversion to and from the
 * system clock, and its ISO 8601 text. Conversions of local times depend on the process's time
 * zone, so those tests run in a fixture that sets Berlin and puts the old zone back. Expected
 * instants are built in UTC without consulting any zone.
 */
#include "game/persistence/net_date_time.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

namespace {

using namespace std::chrono;

// Runs a test in a fixed time zone and restores the process's zone after.
class NetDateTimeInZone : public ::testing::Test {
 protected:
  // The C library rereads TZ on tzset. A test may also call this midway to move to another zone.
  void Use(const char* zone) {
    setenv("TZ", zone, 1);
    tzset();
  }
  void SetUp() override {
    // The value is copied before Use runs, because setenv may invalidate the pointer getenv
    // returned. had_ keeps an unset variable apart from an empty one.
    const char* tz = std::getenv("TZ");
    had_ = tz != nullptr;
    if (had_) saved_ = tz;
    Use("Europe/Berlin");
  }
  void TearDown() override {
    if (had_) {
      setenv("TZ", saved_.c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }

  static system_clock::time_point Utc(int y, unsigned mo, unsigned d, int h, int mi) {
    return sys_days{year{y} / month{mo} / day{d}} + hours{h} + minutes{mi};
  }

 private:
  bool had_ = false;
  std::string saved_;
};

}  // namespace

// Ticks take the lower 62 bits and the kind the upper two: 2 for local, 3 for local in the first
// pass of a doubled hour.
TEST(NetDateTime, RawValueCarriesKindInTheTopBits) {
  NetDateTime local{638'000'000'000'000'000, DateTimeKind::Local, false};
  EXPECT_EQ(local.ToRaw() >> 62, 2u);
  NetDateTime doubled = local;
  doubled.ambiguousDst = true;
  EXPECT_EQ(doubled.ToRaw() >> 62, 3u);
  for (const NetDateTime& v : {local, doubled, NetDateTime{5, DateTimeKind::Utc, false},
                               NetDateTime{NetDateTime::kMaxTicks, DateTimeKind::Unspecified, false}}) {
    EXPECT_EQ(NetDateTime::FromRaw(v.ToRaw()).value(), v);
  }
  // One tick past the maximum still fits in 62 bits, so it does not spill into the kind; only a
  // range check can refuse it.
  EXPECT_EQ(NetDateTime::FromRaw(static_cast<uint64_t>(NetDateTime::kMaxTicks) + 1).error(), SaveError::BadValue);
}

TEST_F(NetDateTimeInZone, LocalTicksFollowTheZoneAndSummerTime) {
  const NetDateTime summer = NetDateTime::FromSystemTime(Utc(2025, 7, 14, 19, 30));
  EXPECT_EQ(summer.ToIso8601(), "2025-07-14T21:30:00.0000000+02:00");
  EXPECT_EQ(summer.ToSystemTime(), Utc(2025, 7, 14, 19, 30));
  // Adding Berlin's winter hour to 23:59 carries into the next day. A tick is 100 ns, so 123456700
  // ns is exactly 1234567 ticks and survives the round trip unrounded.
  const NetDateTime winter = NetDateTime::FromSystemTime(Utc(2025, 1, 2, 23, 59) + nanoseconds(123456700));
  EXPECT_EQ(winter.ToIso8601(), "2025-01-03T00:59:00.1234567+01:00");
  EXPECT_EQ(winter.ToSystemTime(), Utc(2025, 1, 2, 23, 59) + nanoseconds(123456700));
  // The zone changes within one process, so an offset remembered from Berlin would fail here:
  // 19:30 less four hours is 15:30.
  Use("America/New_York");
  EXPECT_EQ(NetDateTime::FromSystemTime(Utc(2025, 7, 14, 19, 30)).ToIso8601(), "2025-07-14T15:30:00.0000000-04:00");
}

// 02:30 on 26 October 2025 happens twice in Berlin; the flag keeps them apart.
TEST_F(NetDateTimeInZone, TheDoubledHourKeepsWhichOccurrenceItWas) {
  // 00:30 UTC plus two hours and 01:30 UTC plus one hour both read 02:30, hence equal ticks. The
  // flag marks the first, summer-time pass.
  const NetDateTime first = NetDateTime::FromSystemTime(Utc(2025, 10, 26, 0, 30));
  const NetDateTime second = NetDateTime::FromSystemTime(Utc(2025, 10, 26, 1, 30));
  EXPECT_EQ(first.ticks, second.ticks);
  EXPECT_TRUE(first.ambiguousDst);
  EXPECT_FALSE(second.ambiguousDst);
  EXPECT_EQ(first.ToSystemTime(), Utc(2025, 10, 26, 0, 30));
  EXPECT_EQ(second.ToSystemTime(), Utc(2025, 10, 26, 1, 30));
  EXPECT_EQ(first.ToIso8601(), "2025-10-26T02:30:00.0000000+02:00");
  EXPECT_EQ(second.ToIso8601(), "2025-10-26T02:30:00.0000000+01:00");
  // In the text only the offset tells the two passes apart, so parsing has to recover the flag
  // from it.
  EXPECT_EQ(NetDateTime::FromIso8601(first.ToIso8601()).value(), first);
  EXPECT_EQ(NetDateTime::FromIso8601(second.ToIso8601()).value(), second);
}

// 02:30 on 30 March 2025 never happens in Berlin: read with the winter offset.
TEST_F(NetDateTimeInZone, ASkippedWallClockTimeStillNamesAnInstant) {
  auto skipped = NetDateTime::FromIso8601("2025-03-30T02:30:00");
  ASSERT_TRUE(skipped.ok());
  EXPECT_EQ(skipped->kind, DateTimeKind::Unspecified);
  // With no offset in the text the kind is Unspecified, yet the time is read on the local clock:
  // 02:30 less the winter hour is 01:30 UTC.
  EXPECT_EQ(skipped->ToSystemTime(), Utc(2025, 3, 30, 1, 30));
}

// A time written with another zone's offset names the instant it says, read
// on this zone's wall clock.
TEST_F(NetDateTimeInZone, AnOffsetOfAnotherZoneIsHonoured) {
  // In the first case 21:30 less 14 hours is 07:30 UTC, which Berlin shows as 09:30. In the last,
  // 00:30 UTC falls before the clocks change at 01:00 UTC, so it reads 01:30 at +01:00, although
  // the 02:30 in the text does not exist in Berlin.
  const struct {
    const char* text;
    std::chrono::system_clock::time_point instant;
    const char* here;
  } cases[] = {
      {"2025-07-14T21:30:00+14:00", Utc(2025, 7, 14, 7, 30), "2025-07-14T09:30:00.0000000+02:00"},
      {"2025-07-14T21:30:00-10:00", Utc(2025, 7, 15, 7, 30), "2025-07-15T09:30:00.0000000+02:00"},
      {"2025-01-02T23:59:00.5+00:00", Utc(2025, 1, 2, 23, 59) + std::chrono::milliseconds(500),
       "2025-01-03T00:59:00.5000000+01:00"},
      {"2025-03-30T02:30:00+02:00", Utc(2025, 3, 30, 0, 30), "2025-03-30T01:30:00.0000000+01:00"},
  };
  for (const auto& c : cases) {
    auto read = NetDateTime::FromIso8601(c.text);
    ASSERT_TRUE(read.ok()) << c.text;
    EXPECT_EQ(read->kind, DateTimeKind::Local) << c.text;
    EXPECT_EQ(read->ToSystemTime(), c.instant) << c.text;
    EXPECT_EQ(read->ToIso8601(), c.here) << c.text;
  }
  // This instant lies 14 hours before the first tick, so it cannot be represented.
  EXPECT_FALSE(NetDateTime::FromIso8601("0001-01-01T00:00:00+14:00").ok());
}

TEST(NetDateTime, Iso8601ParsesOnlyWellFormedTimes) {
  // The seventh decimal is the smallest step the type holds, one tick.
  auto utc = NetDateTime::FromIso8601("0001-01-01T00:00:00.0000001Z");
  ASSERT_TRUE(utc.ok());
  EXPECT_EQ(utc->ticks, 1);
  EXPECT_EQ(utc->kind, DateTimeKind::Utc);
  EXPECT_EQ(NetDateTime::FromIso8601("9999-12-31T23:59:59.9999999")->ticks, NetDateTime::kMaxTicks);
  // The remainder drops whole seconds: half of 10,000,000 ticks is 5,000,000, so a short fraction
  // is scaled and not read as 5 ticks.
  EXPECT_EQ(NetDateTime::FromIso8601("2026-07-14T21:30:15.5")->ticks % NetDateTime::kTicksPerSecond, 5'000'000);
  // Apart from the empty text and the bare date, the entries come close to being valid: 30
  // February, hour 24, a space for the T, a point without digits, an eighth decimal, a one-digit
  // offset hour, text after Z, year 0 and an offset beyond 14 hours.
  for (const char* bad : {"", "2026-07-14", "2026-02-30T00:00:00", "2026-07-14T24:00:00", "2026-07-14 21:30:15",
                          "2026-07-14T21:30:15.", "2026-07-14T21:30:15.12345678", "2026-07-14T21:30:15+2:00",
                          "2026-07-14T21:30:15Zx", "0000-01-01T00:00:00", "2026-07-14T21:30:15+15:00"}) {
    EXPECT_FALSE(NetDateTime::FromIso8601(bad).ok()) << bad;
  }
}
