// The daily-rewards calendar in the city as a player meets it: the gift
// button's badge, the calendar, the claim and its feedback, one claim a day
// whatever the dialog is reopened or the game restarted.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/services/haptics.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_city_model.h"
#include "game/feedback/ui_feedback.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/daily_reward_calendar.h"
#include "game/rewards/daily_rewards.h"
#include "game/simulation/active_city.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using State = GameUI::State;

class CityDailyRewards : public depot::testing::CityGame {
 protected:
  static double Balance() { return GameHandler::instance->CurrentBalance; }
  static int32_t Gems() { return GameHandler::instance->CurrentGemBalance; }
  static bool Badge() { return Shown("DailyRewardsNotificationBadge"); }
  // The main screen polls the calendar every two seconds.
  void LetTheBadgeLook() { Seconds(2.5); }
  // A dialog that a claim's coins brought up (a level up) is put away.
  void BackToTheCity() {
    if (GameUI::instance->CurrentState != State::Main) GameUI::instance->DialogClose();
    Frames(2);
  }
  static long SuccessHaptics() {
    const auto& played = engine::Haptics::Get().played();
    return std::count(played.begin(), played.end(), engine::HapticKind::Success);
  }
  static int ActiveIcons(CoinType type) {
    int n = 0;
    for (const Coin& pool : CoinSpawner::instance->coinTypes)
      if (pool.type == type)
        for (const auto& icon : pool.coins) n += icon && icon->activeSelf() ? 1 : 0;
    return n;
  }
  // Opens the calendar, taps its claim button and says which day it paid
  // (0: none), checking what arrived.
  int32_t OpenAndClaim() {
    Tap("DailyRewardButton");
    EXPECT_EQ(GameUI::instance->CurrentState, State::DailyRewardPanel);
    const DailyRewardCalendar& calendar = DailyRewards::instance->calendar();
    const int32_t day = calendar.Claimable() ? calendar.TodaysDay() : 0;
    const double coins = calendar.CoinsFor(day);
    const int32_t gems = DailyRewardCalendar::GemsFor(day);
    EXPECT_EQ(Interactable("DailyRewardClaimButton"), day != 0);
    const double balance = Balance();
    const int32_t gemBalance = Gems();
    UiFeedback::ResetCounters();
    const long successHaptics = SuccessHaptics();
    Tap("DailyRewardClaimButton");
    if (day == 0) {
      EXPECT_EQ(Gems(), gemBalance);
      EXPECT_LT(Balance() - balance, 0.2 * calendar.CoinsFor(1)) << "only tickets came in";
      EXPECT_EQ(UiFeedback::HapticCount(), 0);
      EXPECT_EQ(SuccessHaptics(), successHaptics);
      Tap("CloseButton");
      EXPECT_EQ(GameUI::instance->CurrentState, State::Main);
      return 0;
    }
    EXPECT_GE(Balance(), balance + coins);
    EXPECT_LT(Balance(), balance + coins * 1.2) << "only the day's coins and a few tickets";
    EXPECT_EQ(Gems(), gemBalance + gems);
    EXPECT_GT(ActiveIcons(CoinType::Coin), 0) << "the coins are seen flying";
    EXPECT_EQ(ActiveIcons(CoinType::Gem) > 0, gems > 0);
    EXPECT_EQ(SuccessHaptics(), successHaptics + 1);
    EXPECT_EQ(UiFeedback::LastSound(), static_cast<int32_t>(UISound::Coins));
    EXPECT_NE(GameUI::instance->CurrentState, State::DailyRewardPanel) << "the calendar closes on its claim";
    EXPECT_FALSE(Badge()) << "the badge goes off with the claim";
    BackToTheCity();
    return day;
  }
  // The week as drawn: per day "x" taken, "o" today's and waiting, "X"
  // taken today, "." to come.
  static std::string Week() {
    std::string week;
    for (int32_t d = 1; d <= DailyRewardCalendar::kDays; ++d) {
      const std::string cell = "DailyRewardDay" + std::to_string(d);
      const bool taken = Shown(cell + "Taken"), today = Shown(cell + "Today");
      week += !Shown(cell) ? '?' : taken ? (today ? 'X' : 'x') : (today ? 'o' : '.');
    }
    return week;
  }
  // The calendar moves on by `days` from the day of the last claim, as the
  // game stored it.
  static void DaysPass(int32_t days) {
    const int32_t claimed = engine::PlayerPrefs::GetInt(DailyRewardCalendar::kClaimDayKey);
    engine::PlayerPrefs::SetInt(DailyRewardCalendar::kClaimDayKey, claimed - days);
  }
};

TEST_F(CityDailyRewards, ADayIsClaimedOnceAndTheNextDayGivesTheNext) {
  for (std::optional<float> fill : {std::optional<float>(), std::optional<float>(0.0f)}) {
    OpenCity(0, fill);
    LetTheBadgeLook();
    EXPECT_TRUE(Badge()) << "a new player's first day is waiting";
    EXPECT_EQ(OpenAndClaim(), 1);
    LetTheBadgeLook();
    EXPECT_FALSE(Badge());
    EXPECT_EQ(OpenAndClaim(), 0) << "reopening gives nothing";
    DaysPass(1);
    LetTheBadgeLook();
    EXPECT_TRUE(Badge()) << "the next day";
    EXPECT_EQ(OpenAndClaim(), 2);
    Tap("DailyRewardButton");
    EXPECT_EQ(Week(), "xX.....");
    Tap("CloseButton");
    DaysPass(1);
    Tap("DailyRewardButton");
    EXPECT_EQ(Week(), "xxo....");
    Tap("CloseButton");
    EXPECT_EQ(OpenAndClaim(), 3) << "day 3 pays gems too";
    engine::PlayerPrefs::DeleteAll();  // the next round starts as a new player
    Restart();
  }
}

TEST_F(CityDailyRewards, ARestartOrAClockSetBackGivesNoSecondClaim) {
  OpenCity();
  ASSERT_EQ(OpenAndClaim(), 1);
  Restart();
  OpenCity();
  LetTheBadgeLook();
  EXPECT_FALSE(Badge());
  EXPECT_EQ(OpenAndClaim(), 0) << "the same day after a restart";
  DaysPass(-1);  // the clock set back a day
  LetTheBadgeLook();
  EXPECT_FALSE(Badge());
  EXPECT_EQ(OpenAndClaim(), 0);
  DaysPass(1);  // and forward again
  EXPECT_EQ(OpenAndClaim(), 0);
  DaysPass(2);  // a day missed
  Tap("DailyRewardButton");
  EXPECT_EQ(Week(), "o......");
  Tap("CloseButton");
  EXPECT_EQ(OpenAndClaim(), 1);
}

}  // namespace

namespace {

// Each day's coins follow today's profit: an upgrade shows in the calendar at
// the next poll, and a label emptied meanwhile is written again.
TEST_F(CityDailyRewards, TheDaysCoinsFollowTheProfit) {
  OpenCity();
  LetTheBadgeLook();
  DailyRewards& daily = *DailyRewards::instance.Get();
  const auto expectDays = [&](const char* when) {
    for (int32_t d = 1; d <= DailyRewardCalendar::kDays; ++d) {
      const engine::Text* label = daily.Days[static_cast<size_t>(d - 1)].CoinsText.Get();
      ASSERT_NE(label, nullptr) << d;
      EXPECT_EQ(label->text, MoneyFormat::Default(daily.calendar().CoinsFor(d))) << when << ", day " << d;
    }
  };
  expectDays("at the start");
  const std::string before = daily.Days[0].CoinsText->text;
  ActiveCity()->Bus->TicketLevel += 25;
  LetTheBadgeLook();
  expectDays("after an upgrade");
  EXPECT_NE(daily.Days[0].CoinsText->text, before);
  daily.Days[3].CoinsText->text.clear();
  LetTheBadgeLook();
  expectDays("after a label was emptied");
}

}  // namespace
