/*
 * Works out the state of the week afresh from two stored preferences and the clock, keeping no
 * progress in memory. Each question about progress reads the clock once, hands that day to Stored
 * for the last claim, and lets NextDay decide which streak day a claim would take. Only ClaimToday
 * moves the progress on and pays.
 */
#include "game/rewards/daily_reward_calendar.h"

#include <cmath>
#include <utility>

#include "engine/log.h"
#include "engine/prefs.h"

namespace {

bool ValidDay(int32_t day) { return day >= 1 && day <= DailyRewardCalendar::kDays; }

}  // namespace

DailyRewardCalendar::DailyRewardCalendar(Wallet& wallet, Clock clock) : wallet_(wallet), clock_(std::move(clock)) {}

// Although const, this can write to the preference store: mending a bad value there keeps its
// warning from coming back on the next read.
DailyRewardCalendar::Progress DailyRewardCalendar::Stored(int32_t today) const {
  Progress p;
  const int32_t lastDay = engine::PlayerPrefs::GetInt(kClaimDayKey, kNeverClaimed);
  if (lastDay == kNeverClaimed) return p;
  // With today at 1000, a stored 1400 is kept and makes the calendar wait, while 1401 is dropped.
  if (lastDay > today + kMaxDaysAhead) {
    engine::Log::Warning("daily rewards: the stored claim day ", lastDay, " lies far past today (", today,
                         "); the calendar starts again at day 1");
    engine::PlayerPrefs::DeleteKey(kClaimDayKey);
    engine::PlayerPrefs::DeleteKey(kStreakKey);
    return p;
  }
  p.lastDay = lastDay;
  p.streak = engine::PlayerPrefs::GetInt(kStreakKey, 0);
  if (!ValidDay(p.streak)) {
    // The claim day still stands, so today gives no second claim; the streak
    // goes on from day 1.
    engine::Log::Warning("daily rewards: the stored streak day ", p.streak, " is not 1 to ", kDays,
                         "; it counts as day 1");
    p.streak = 1;
    engine::PlayerPrefs::SetInt(kStreakKey, p.streak);
  }
  return p;
}

int32_t DailyRewardCalendar::NextDay(const Progress& p, int32_t today) {
  if (p.lastDay == kNeverClaimed) return 1;
  if (today <= p.lastDay) return 0;  // claimed today, or the clock stands before that day
  // Streak 3 gives 3 % 7 + 1 = 4; streak 7 gives 0 + 1 = 1, the start of a new week.
  if (today == p.lastDay + 1) return p.streak % kDays + 1;
  return 1;  // a day was missed
}

bool DailyRewardCalendar::Claimable() const {
  const int32_t today = clock_().DayNumber();
  return NextDay(Stored(today), today) != 0;
}

int32_t DailyRewardCalendar::TodaysDay() const {
  const int32_t today = clock_().DayNumber();
  const Progress p = Stored(today);
  if (const int32_t next = NextDay(p, today)) return next;
  return today == p.lastDay ? p.streak : 0;
}

DailyRewardCalendar::DayState DailyRewardCalendar::StateOf(int32_t day) const {
  const int32_t today = clock_().DayNumber();
  const Progress p = Stored(today);
  if (const int32_t next = NextDay(p, today)) {
    // The week shown is the one the next claim belongs to.
    if (day == next) return DayState::Ready;
    // After a missed day next is 1, so days 2 to 7 show as Coming even if they were taken before.
    return day < next ? DayState::Taken : DayState::Coming;
  }
  // Nothing can be claimed here, so the week shown is that of the last claim. With streak 3 taken
  // today, days 1 and 2 are Taken, 3 is TakenToday and 4 to 7 are Coming.
  if (day < p.streak) return DayState::Taken;
  if (day == p.streak) return today == p.lastDay ? DayState::TakenToday : DayState::Taken;
  return DayState::Coming;
}

double DailyRewardCalendar::CoinsFor(int32_t day) const {
  if (!ValidDay(day)) return 0;
  const double perSecond = wallet_.ProfitPerSecond();
  // A profit that is no number (damaged tuning) pays no coins rather than
  // poisoning the balance.
  if (!std::isfinite(perSecond) || perSecond <= 0) return 0;
  // A profit of 2 per second on day 3 pays 2 * 60 * 15 = 1800 coins.
  return perSecond * 60.0 * kRewards[static_cast<size_t>(day - 1)].minutesOfProfit;
}

int32_t DailyRewardCalendar::GemsFor(int32_t day) {
  return ValidDay(day) ? kRewards[static_cast<size_t>(day - 1)].gems : 0;
}

double DailyRewardCalendar::SecondsUntilNextClaim() const {
  const DateTime now = clock_();
  const int32_t today = now.DayNumber();
  const Progress p = Stored(today);
  if (NextDay(p, today) != 0) return 0;
  // Counts to the start of the day after the last claim, not simply to the next midnight, so a
  // clock two days behind that claim waits for more than two days.
  const double left = DateTime::SecondsBetween(now, DateTime::StartOfDay(p.lastDay + 1, now.Kind));
  return left > 0 ? left : 0;
}

std::optional<DailyRewardCalendar::Claim> DailyRewardCalendar::ClaimToday() {
  const int32_t today = clock_().DayNumber();
  const int32_t day = NextDay(Stored(today), today);
  if (day == 0) return std::nullopt;
  // Both amounts are fixed before any payment, so the returned claim matches what the wallet is
  // asked to add.
  const Claim claim{day, CoinsFor(day), GemsFor(day)};
  // Recorded before paying: whatever the wallet does, the day is taken once.
  engine::PlayerPrefs::SetInt(kClaimDayKey, today);
  engine::PlayerPrefs::SetInt(kStreakKey, day);
  if (claim.coins > 0) wallet_.AddCoins(claim.coins);
  if (claim.gems > 0) wallet_.AddGems(claim.gems);
  return claim;
}
