// The VIP gems in the city as a player meets them: once a calendar day,
// whatever the panel is reopened, the game restarted or the clock set back.
#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs.h"
#include "game/core/game_handler.h"
#include "game/rewards/subscription_ui.h"
#include "support/city_game.h"

namespace {

constexpr int32_t kVipGems = 10;

class VipReward : public depot::testing::CityGame {
 protected:
  static int32_t Gems() { return GameHandler::instance->CurrentGemBalance; }

  // Opens the VIP panel, claims when the claim button is there, closes the
  // panel; whether anything could be claimed.
  bool TryToClaim() {
    Tap("VIPButton");
    EXPECT_TRUE(Shown("VIPPanel"));
    if (!Shown("VIPClaimButton")) {
      Tap("CloseButton");  // the VIP panel's own, drawn over everything
      EXPECT_FALSE(Shown("VIPPanel"));
      return false;
    }
    Tap("VIPClaimButton");
    EXPECT_FALSE(Shown("VIPPanel"));
    return true;
  }
  // The calendar moves on by `days` (negative: the clock set back) from
  // the day of the last claim, as the game stored it.
  static void DaysPass(int32_t days) {
    const int32_t claimed = engine::PlayerPrefs::GetInt(SubscriptionUI::kClaimDayKey, SubscriptionUI::kNeverClaimed);
    ASSERT_EQ(claimed, SubscriptionUI::Today()) << "claimed today";
    engine::PlayerPrefs::SetInt(SubscriptionUI::kClaimDayKey, claimed - days);
  }
};

TEST_F(VipReward, TheGemsComeOnceADayAndReopeningOrRestartingGivesNoMore) {
  for (std::optional<float> fill : {std::optional<float>(), std::optional<float>(0.0f)}) {
    OpenCity(0, fill);
    int32_t gems = Gems();
    ASSERT_TRUE(TryToClaim()) << "a new player's first reward is ready";
    EXPECT_EQ(Gems(), gems + kVipGems);
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(TryToClaim()) << "reopening " << i;
    EXPECT_EQ(Gems(), gems + kVipGems);
    Restart();
    OpenCity(0, fill);
    EXPECT_FALSE(TryToClaim()) << "a restart the same day";
    gems = Gems();
    DaysPass(1);
    EXPECT_TRUE(TryToClaim()) << "the next day";
    EXPECT_EQ(Gems(), gems + kVipGems);
    EXPECT_FALSE(TryToClaim());
    engine::PlayerPrefs::DeleteKey(SubscriptionUI::kClaimDayKey);  // the next round starts as a new player
    Restart();
  }
}

TEST_F(VipReward, SettingTheClockBackAndForthGivesNoSecondClaim) {
  OpenCity();
  ASSERT_TRUE(TryToClaim());
  const int32_t gems = Gems();
  DaysPass(-1);  // the clock set back a day
  EXPECT_FALSE(TryToClaim());
  EXPECT_GT(SubscriptionUI::remainingTimeInSeconds(), 86400 - 3600)
      << "the set-back clock waits for the claimed day to pass";
  engine::PlayerPrefs::SetInt(SubscriptionUI::kClaimDayKey, SubscriptionUI::Today());  // and forward again
  EXPECT_FALSE(TryToClaim());
  Restart();
  OpenCity();
  EXPECT_FALSE(TryToClaim());
  EXPECT_EQ(Gems(), gems);
}

}  // namespace
