/*
 * Walks the seven-day reward calendar through daily claims, missed days, moved clocks, restarts
 * and damaged stored values. A new calendar is built for nearly every question, so what carries
 * over between claims has to come from the stored prefs, not from an object. Two values hold that
 * progress, the day of the last claim and its streak day, and the rest follows from comparing them
 * with the current day. The test wallet supplies the profit rate and adds up what is paid.
 */
#include "game/rewards/daily_reward_calendar.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/prefs.h"
#include "support/test_world.h"

namespace {

using DayState = DailyRewardCalendar::DayState;

constexpr double kProfit = 10;         // coins per second
constexpr int32_t kFirstDay = 20'000;  // a day in 2024

class TestWallet : public DailyRewardCalendar::Wallet {
 public:
  double ProfitPerSecond() const override { return profit; }
  void AddCoins(double amount) override {
    coins += amount;
    ++payments;
  }
  void AddGems(int32_t amount) override {
    gems += amount;
    ++payments;
  }
  double profit = kProfit;
  double coins = 0;
  int32_t gems = 0;
  int payments = 0;
};

// The calendar over a wallet and a clock the test moves; prefs live in the
// test's own data directory.
class DailyRewardCalendarTest : public depot::testing::TestWorld {
 protected:
  // The local clock at `day` (days since 1970), `hour`:`minute`.
  void SetClock(int32_t day, int hour = 12, int minute = 0) {
    // The time of day is added in ticks on top of midnight: 9:00 adds 32400 s.
    now = DateTime::StartOfDay(day);
    now.Ticks += (int64_t{hour} * 3600 + minute * 60) * DateTime::TicksPerSecond;
  }
  DailyRewardCalendar Calendar() {
    // The clock is passed as a function reading the fixture's time, so a calendar sees later
    // changes made by SetClock.
    return DailyRewardCalendar(wallet, [this] { return now; });
  }
  // The streak day a claim at `day` takes; 0 when it gives nothing.
  int32_t ClaimOn(int32_t day, int hour = 12) {
    // Claimable is asked before the claim and must agree with its outcome. Afterwards it must be
    // false in either case, whether the claim paid or was refused.
    SetClock(day, hour);
    DailyRewardCalendar calendar = Calendar();
    const bool claimable = calendar.Claimable();
    const auto claim = calendar.ClaimToday();
    EXPECT_EQ(claimable, claim.has_value()) << "day " << day;
    EXPECT_FALSE(calendar.Claimable()) << "day " << day << ": nothing is left to claim";
    return claim ? claim->day : 0;
  }
  std::vector<DayState> Week() {
    DailyRewardCalendar calendar = Calendar();
    std::vector<DayState> out;
    for (int32_t d = 1; d <= DailyRewardCalendar::kDays; ++d) out.push_back(calendar.StateOf(d));
    return out;
  }

  TestWallet wallet;
  DateTime now;
};

TEST_F(DailyRewardCalendarTest, AMonthOfDailyClaimsWalksTheWeekOverAndOverAndPaysEachDayOnce) {
  double coins = 0;
  int32_t gems = 0;
  for (int32_t i = 0; i < 31; ++i) {
    // Day index 6 gives streak day 7 and index 7 wraps to 1. The 31 claims cover four full weeks
    // and three days of a fifth.
    const int32_t expected = i % DailyRewardCalendar::kDays + 1;
    const DailyRewardCalendar::Reward& reward = DailyRewardCalendar::kRewards[static_cast<size_t>(expected - 1)];
    ASSERT_EQ(ClaimOn(kFirstDay + i, 9), expected) << "day " << i;
    // Coins are paid as minutes of profit, so at 10 coins per second each minute is worth 600
    // coins.
    coins += kProfit * 60 * reward.minutesOfProfit;
    gems += reward.gems;
    EXPECT_EQ(wallet.coins, coins);
    EXPECT_EQ(wallet.gems, gems);
    // The same day again, later on: nothing more.
    EXPECT_EQ(ClaimOn(kFirstDay + i, 23), 0) << "day " << i;
  }
  EXPECT_EQ(wallet.coins, coins);
  // Every day pays more than the one before, and the seventh the most gems.
  DailyRewardCalendar calendar = Calendar();
  // Coins must rise from one day to the next. Gems are held to a looser rule: the seventh day
  // beats the other six, which may tie among themselves.
  for (int32_t d = 2; d <= DailyRewardCalendar::kDays; ++d) EXPECT_GT(calendar.CoinsFor(d), calendar.CoinsFor(d - 1));
  for (int32_t d = 1; d < DailyRewardCalendar::kDays; ++d)
    EXPECT_GT(DailyRewardCalendar::GemsFor(DailyRewardCalendar::kDays), DailyRewardCalendar::GemsFor(d));
}

// Each walk is a list of (day, the streak day its claim takes or 0).
struct Walk {
  const char* name;
  // Days are offsets from kFirstDay and are claimed in the order listed, so a smaller day after a
  // larger one means the clock was set back.
  std::vector<std::pair<int32_t, int32_t>> claims;
};

class DailyRewardWalk : public DailyRewardCalendarTest, public ::testing::WithParamInterface<Walk> {};

TEST_P(DailyRewardWalk, ClaimsFollowTheCalendar) {
  for (const auto& [day, expected] : GetParam().claims) EXPECT_EQ(ClaimOn(kFirstDay + day), expected) << "day " << day;
}

// A claim continues the streak only on the day right after the last one. In the ahead-then-back
// walk, day 5 restarts at 1 after the gap, days 1, 4 and 5 then give nothing, and day 6 continues
// with 2.
INSTANTIATE_TEST_SUITE_P(
    Calendar, DailyRewardWalk,
    ::testing::Values(
        Walk{"AMissedDayRestartsAtDay1", {{0, 1}, {1, 2}, {2, 3}, {4, 1}, {5, 2}}},
        Walk{"AWeekAfterDay7StartsAgain", {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}, {5, 6}, {6, 7}, {7, 1}, {8, 2}}},
        Walk{"TheClockSetBackAndForthGivesNothing", {{10, 1}, {9, 0}, {8, 0}, {10, 0}, {11, 2}}},
        Walk{"AClockMovedAheadThenBackWaitsForTheDayItClaimed", {{0, 1}, {5, 1}, {1, 0}, {4, 0}, {5, 0}, {6, 2}}},
        Walk{"ALongAbsenceStartsAtDay1", {{0, 1}, {1, 2}, {200, 1}}}),
    [](const auto& c) { return std::string(c.param.name); });

TEST_F(DailyRewardCalendarTest, ACalendarDayCountsNotTwentyFourHours) {
  SetClock(kFirstDay, 23, 59);
  ASSERT_TRUE(Calendar().ClaimToday());
  // At 23:59 one minute is left until midnight. A wait of 24 hours from the claim would give 86400
  // s.
  EXPECT_NEAR(Calendar().SecondsUntilNextClaim(), 60, 1e-6);
  SetClock(kFirstDay + 1, 0, 0);
  EXPECT_EQ(Calendar().SecondsUntilNextClaim(), 0);
  const auto second = Calendar().ClaimToday();
  ASSERT_TRUE(second);
  EXPECT_EQ(second->day, 2);
  // Set back before the claimed day, the calendar waits for that day to pass.
  SetClock(kFirstDay - 2, 12);
  // The last claim was on kFirstDay + 1, so the next opens at midnight starting kFirstDay + 2.
  // From noon on kFirstDay - 2 that is 3.5 days.
  EXPECT_NEAR(Calendar().SecondsUntilNextClaim(), 3.5 * 86400, 1e-6);
}

TEST_F(DailyRewardCalendarTest, TheWeekShowsTheDaysTakenAndToday) {
  ClaimOn(kFirstDay);
  ClaimOn(kFirstDay + 1);
  ClaimOn(kFirstDay + 2);
  const auto T = DayState::Taken, C = DayState::Coming;
  // Three claims in a row leave day 3 as today's. The same streak a day later shows it as plainly
  // taken and day 4 as ready.
  EXPECT_EQ(Week(), (std::vector<DayState>{T, T, DayState::TakenToday, C, C, C, C}));
  EXPECT_EQ(Calendar().TodaysDay(), 3);
  SetClock(kFirstDay + 3);
  EXPECT_EQ(Week(), (std::vector<DayState>{T, T, T, DayState::Ready, C, C, C}));
  EXPECT_EQ(Calendar().TodaysDay(), 4);
  SetClock(kFirstDay + 4);  // day 4 was missed
  EXPECT_EQ(Week(), (std::vector<DayState>{DayState::Ready, C, C, C, C, C, C}));
  EXPECT_EQ(Calendar().TodaysDay(), 1);
  SetClock(kFirstDay + 1);  // the clock set back
  // Before the day of the last claim, the taken days stay marked but no day is ready or taken
  // today, so today's day is 0.
  EXPECT_EQ(Week(), (std::vector<DayState>{T, T, T, C, C, C, C}));
  EXPECT_EQ(Calendar().TodaysDay(), 0);
}

TEST_F(DailyRewardCalendarTest, ProgressSurvivesARestart) {
  ClaimOn(kFirstDay);
  ClaimOn(kFirstDay + 1);
  // Prefs are written out before the restart, so the continued streak has to come from stored
  // data.
  ASSERT_TRUE(engine::PlayerPrefs::Save());  // as the game's saves do
  Restart();
  EXPECT_EQ(ClaimOn(kFirstDay + 1), 0) << "the same day after a restart";
  EXPECT_EQ(ClaimOn(kFirstDay + 2), 3);
}

TEST_F(DailyRewardCalendarTest, AProfitThatIsNoNumberPaysNoCoins) {
  // Comparisons with NaN are false, so a check for a profit of zero or less would not catch it;
  // infinity likewise needs its own handling.
  for (double profit : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
    // The previous round's last claim was on kFirstDay + 2. Without clearing it, this round's
    // claim on kFirstDay would count as a clock set back and give nothing.
    engine::PlayerPrefs::DeleteAll();
    wallet = TestWallet{};
    wallet.profit = profit;
    SetClock(kFirstDay);
    ASSERT_TRUE(Calendar().ClaimToday()) << profit;
    ASSERT_TRUE(Calendar().ClaimToday() == std::nullopt);
    SetClock(kFirstDay + 1);
    ASSERT_TRUE(Calendar().ClaimToday());
    SetClock(kFirstDay + 2);
    const auto third = Calendar().ClaimToday();  // day 3 pays gems too
    ASSERT_TRUE(third);
    EXPECT_EQ(third->coins, 0) << profit;
    EXPECT_EQ(wallet.coins, 0) << profit;
    // Three days are claimed but only day 3's gems are expected, so days 1 and 2 carry none. A bad
    // profit must not hold back the gems.
    EXPECT_EQ(wallet.gems, DailyRewardCalendar::GemsFor(3)) << profit;
  }
}

// Stored values the game never writes: the claim day (relative to today)
// and streak day stored, the streak days that claims today and tomorrow take
// (0: nothing), and whether a warning is logged.
struct Damaged {
  const char* name;
  int32_t claimDay;
  int32_t streak;
  int32_t today;
  int32_t tomorrow;
  bool warned;
};

class DailyRewardDamaged : public DailyRewardCalendarTest, public ::testing::WithParamInterface<Damaged> {};

TEST_P(DailyRewardDamaged, AreReportedAndGiveASafeCalendar) {
  const Damaged& c = GetParam();
  engine::PlayerPrefs::SetInt(DailyRewardCalendar::kClaimDayKey, kFirstDay + c.claimDay);
  engine::PlayerPrefs::SetInt(DailyRewardCalendar::kStreakKey, c.streak);
  EXPECT_EQ(ClaimOn(kFirstDay), c.today);
  EXPECT_EQ(warnings().size(), c.warned ? 1u : 0u);
  EXPECT_EQ(ClaimOn(kFirstDay + 1), c.tomorrow);
  // The claims must leave valid values behind, or the second day would log the same warning again.
  EXPECT_EQ(warnings().size(), c.warned ? 1u : 0u) << "reported once";
}

// A claim 5000 days ahead is rejected and the week restarts, while one 100 days ahead is believed
// and waited for. Streak days outside 1 to 7 are read as 1, so 8 claimed yesterday gives 2 today.
// LongAgo stores a large negative day that still fits the integer, and counts as an ordinary long
// absence with no warning.
INSTANTIATE_TEST_SUITE_P(Calendar, DailyRewardDamaged,
                         ::testing::Values(Damaged{"FarAhead", 5000, 3, 1, 2, true},
                                           Damaged{"AheadWithinAYear", 100, 3, 0, 0, false},
                                           Damaged{"StreakZeroClaimedToday", 0, 0, 0, 2, true},
                                           Damaged{"StreakEightYesterday", -1, 8, 2, 3, true},
                                           Damaged{"StreakNegativeYesterday", -1, -3, 2, 3, true},
                                           Damaged{"LongAgo", -2'000'000'000, 4, 1, 2, false}),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
