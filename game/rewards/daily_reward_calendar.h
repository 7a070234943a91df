#pragma once
// The seven-day calendar of daily rewards: its rules, without any screen.
//
// Day n of a streak pays coins worth kRewards[n - 1].minutesOfProfit minutes
// of the active city's profit per second, and gems on the days that name
// some; day 7 pays the most. One day can be claimed per local calendar day:
// the claim of the day after the last claim carries the streak on (after day
// 7 a new week starts at day 1), and a calendar day without a claim in
// between restarts the streak at day 1.
//
// The progress lives in the preference store, so it survives restarts:
// "DailyRewardClaimDay" (int, the local calendar day of the last claim as
// DateTime::DayNumber counts it; missing: never claimed) and
// "DailyRewardStreak" (int, the streak day that claim took, 1 to 7). A clock
// set back before the day of the last claim gives nothing: the calendar waits
// until that day has passed again, so setting the date back and forth never
// gives a second claim. Stored values that cannot be right are reported once:
// a claim day more than kMaxDaysAhead past today is dropped and the calendar
// starts again at day 1; a streak day outside 1 to 7 counts as day 1, while
// its claim day still stands (no second claim that day).
//
// The wallet and the clock are handed in, so the rules can be walked through
// any sequence of days without a running scene.
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>

#include "game/core/date_time.h"

class DailyRewardCalendar {
 public:
  static constexpr int32_t kDays = 7;
  static constexpr const char* kClaimDayKey = "DailyRewardClaimDay";
  static constexpr const char* kStreakKey = "DailyRewardStreak";
  static constexpr int32_t kNeverClaimed = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kMaxDaysAhead = 400;

  struct Reward {
    int32_t minutesOfProfit;
    int32_t gems;
  };
  static constexpr std::array<Reward, kDays> kRewards = {{
      {5, 0},
      {10, 0},
      {15, 5},
      {20, 0},
      {30, 10},
      {45, 0},
      {60, 25},
  }};

  // What the claims pay through.
  class Wallet {
   public:
    virtual ~Wallet() = default;
    virtual double ProfitPerSecond() const = 0;
    // Earnings: coins count towards the player level.
    virtual void AddCoins(double amount) = 0;
    virtual void AddGems(int32_t amount) = 0;
  };
  // The local wall-clock time.
  using Clock = std::function<DateTime()>;

  // How a day of the current week looks.
  enum class DayState {
    Taken,       // claimed earlier in this streak
    TakenToday,  // claimed today
    Ready,       // today's, waiting for its claim
    Coming,      // a later day of the week
  };

  struct Claim {
    int32_t day;  // 1 to 7
    double coins;
    int32_t gems;
  };

  // `wallet` must outlive the calendar.
  DailyRewardCalendar(Wallet& wallet, Clock clock);

  // Whether a day can be claimed now.
  bool Claimable() const;
  // Today's day of the week (1 to 7): the one waiting for its claim, or the
  // one claimed today; 0 while the clock stands before the last claim's day.
  int32_t TodaysDay() const;
  // `day` is 1 to 7.
  DayState StateOf(int32_t day) const;
  // What `day` pays at the current profit.
  double CoinsFor(int32_t day) const;
  static int32_t GemsFor(int32_t day);
  // Seconds until the next claim can be made; 0 while one can.
  double SecondsUntilNextClaim() const;

  // Pays today's reward through the wallet and records the claim; nothing
  // (and no change) when no day can be claimed now.
  std::optional<Claim> ClaimToday();

 private:
  struct Progress {
    int32_t lastDay = kNeverClaimed;  // calendar day of the last claim
    int32_t streak = 0;               // streak day it took, 0 when none
  };
  Progress Stored(int32_t today) const;
  // The streak day a claim made today would take; 0 when none can be made.
  static int32_t NextDay(const Progress& p, int32_t today);

  Wallet& wallet_;
  Clock clock_;
};
