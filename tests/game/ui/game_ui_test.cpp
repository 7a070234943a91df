// The main screen as the city scene builds it: dialog states by name, the
// welcome-back dialog fed by the load, the balance counter, the map badge
// and the end of the doubled speed.
#include "game/ui/game_ui.h"

#include <gtest/gtest.h>

#include "engine/data_dir.h"
#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/date_time.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/feedback/ui_feedback.h"
#include "game/persistence/net_date_time.h"
#include "game/persistence/persist_data.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record_codec.h"
#include "game/rewards/reward_button.h"
#include "game/scenes/city_ui.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using State = GameUI::State;

// Builds the main screen of a city and checks how it answers to the load, the wallet and passing
// frames. StartCity creates the wallet, the screen and the loader in that order, and the load may
// leave a dialog open before any frame has run. A test about an absence therefore calls WriteSave
// before StartCity. The other tests change the screen or the wallet directly and run frames where
// the screen has to catch up.
class GameUITest : public depot::testing::TestWorld {
 protected:
  // The city scene's first steps: wallet, main screen, load.
  void StartCity() {
    GameObject::Create("GameManager")->AddComponent<GameHandler>();
    BuildMainScreenFrame(0);
    // Added last, because the load fills the wallet and may open the welcome-back dialog, so both
    // must exist by now.
    GameObject::Create("PersistData")->AddComponent<PersistData>();
    ui = GameUI::instance.Get();
    wallet = GameHandler::instance.Get();
  }

  // A save of the default state written `secondsAgo` before now.
  void WriteSave(double secondsAgo, double balance) {
    auto data = DefaultGameData::Create();
    data->CurrentBalance = balance;
    DateTime when = DateTime::Now();
    // Moves the time stamp back in ticks: 1000 seconds become 1000 times TicksPerSecond, with any
    // fraction of a tick cut off.
    when.Ticks -= static_cast<int64_t>(secondsAgo * DateTime::TicksPerSecond);
    SaveRecord record;
    record.TimeStamp = NetDateTime::FromDateTime(when);
    record.dic = SaveDictionary::WriteDataToDictionary(*data, data->CurrentGemBalance);
    engine::files::CreateDirectories(dataDir() + "/userData");
    // A failed assertion leaves only this helper, and the calling test goes on without a save.
    ASSERT_TRUE(SaveRecordCodec::WriteFile(dataDir() + "/userData/default_1.5.dat", record));
  }

  // The names of the dialog panels now shown.
  std::vector<std::string> OpenPanels() const {
    std::vector<std::string> open;
    // Looks only at direct children and keeps their order, so comparing with a list of one name
    // also proves that no other panel is open.
    for (engine::Transform* child : ui->DialogPanels->transform().children())
      if (child->gameObject()->activeSelf()) open.push_back(child->gameObject()->name);
    return open;
  }

  GameUI* ui = nullptr;
  GameHandler* wallet = nullptr;
};

TEST_F(GameUITest, EveryStateHasItsPanelAndDialogsOpenOneAtATime) {
  StartCity();
  Frames(1);
  for (int32_t i = 1; i < GameUI::kStateCount; ++i) {
    const State state = static_cast<State>(i);
    // The previous dialog is not closed first, so opening the next one has to hide it.
    ui->OpenDialogPanel(state);
    EXPECT_EQ(OpenPanels(), std::vector<std::string>{std::string(GameUI::StateName(state))});
  }
  ui->OpenDialogPanel(State::MapPanel);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"MapPanel"});
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::DialogPopUp));
  ui->DialogClose();
  EXPECT_TRUE(OpenPanels().empty());
  EXPECT_EQ(ui->CurrentState, State::Main);
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::DialogClose));

  EXPECT_EQ(GameUI::StateFromName("After_Mg"), State::After_Mg);
  // An unknown name yields an empty result that tests as false, not some default state.
  EXPECT_FALSE(GameUI::StateFromName("NoSuchPanel"));
}

TEST_F(GameUITest, WelcomeBackShowsTheAmountAndFiveTimesOnTheAdButton) {
  StartCity();
  ui->WelcomeBack(1234);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"WelcomeBackPanel"});
  EXPECT_EQ(ui->offlineReward, 1234);
  // The button offers five times the amount: 5 * 1234 = 6170.
  EXPECT_EQ(ui->IdleX3Reward->GetAmount(), 6170);
  const auto& params = ui->IdleRewardsInfoTextParam->parameters();
  ASSERT_FALSE(params.empty());
  // The text gets the plain amount, shortened from 1234 to 1.2K, not the multiplied one.
  EXPECT_EQ(params.back().second, "<sprite=0>1.2K");

  // With this preference at 1, the same call opens the After_Mg panel in place of the welcome-back
  // panel.
  engine::PlayerPrefs::SetInt("miniGameEnded", 1);
  ui->WelcomeBack(50);
  EXPECT_EQ(OpenPanels(), std::vector<std::string>{"After_Mg"});
}

TEST_F(GameUITest, TheLoadOffersAnAbsenceAndCollectPaysItOnce) {
  WriteSave(1000, 100);
  StartCity();
  // No frame has run yet, so the dialog was opened by the load itself. The test stops here if it
  // was not, since the rest needs the offer.
  ASSERT_EQ(ui->CurrentState, State::WelcomeBackPanel);
  const double offered = ui->offlineReward;
  ASSERT_GT(offered, 0);
  // The load only offers the earnings; the balance is still the saved 100 until the player
  // collects.
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, 100);
  Frames(1);
  GameObject* collect = GameObject::Find("WelcomeBackCollectButton");
  ASSERT_NE(collect, nullptr);
  collect->GetComponent<engine::Button>()->Click();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, 100 + offered);
  EXPECT_EQ(ui->CurrentState, State::Main);
  ui->PayOfflineEarnings();  // a second call pays nothing more
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, 100 + offered);
}

TEST_F(GameUITest, TheBalanceDropsAtOnceAndCountsUp) {
  StartCity();
  wallet->SetBalance(5000);
  // Enough frames for the counter to settle on 5000, so that the fall below starts from a known
  // value.
  Frames(400);
  ASSERT_DOUBLE_EQ(ui->CurrentBalanceVal, 5000);
  wallet->AddToBalance(-2000, false);
  Frames(1);
  // A fall is not animated: one frame takes the counter from 5000 straight to 3000.
  EXPECT_DOUBLE_EQ(ui->CurrentBalanceVal, 3000);
  EXPECT_EQ(ui->CurrentBalanceText->text, MoneyFormat::Default(3000));

  wallet->AddToBalance(1000, false);
  Frames(1);
  // A rise is animated, so after one frame the counter lies strictly between the old 3000 and the
  // new 4000. Later it must land on 4000 exactly, not just come near it.
  EXPECT_GT(ui->CurrentBalanceVal, 3000);
  EXPECT_LT(ui->CurrentBalanceVal, 4000);
  Frames(300);
  EXPECT_DOUBLE_EQ(ui->CurrentBalanceVal, 4000);
}

TEST_F(GameUITest, TheMapBadgeShowsWhenTheNextCityIsAffordable) {
  StartCity();
  NewGameDataModel& data = *LiveGameData::Get();
  data.Cities[1]->UnlockCost = 1e10;
  // One coin short keeps the badge off and the exact price turns it on. Doubles hold whole numbers
  // of this size exactly, so the single coin is not rounded away.
  wallet->SetBalance(1e10 - 1);
  Frames(1);
  EXPECT_FALSE(ui->MapNotification->activeSelf());
  wallet->SetBalance(1e10);
  Frames(1);
  EXPECT_TRUE(ui->MapNotification->activeSelf());

  // The last city has no next one to price, so the badge must stay off. The huge balance rules out
  // a lack of money as the reason.
  data.ActiveCityIndex = static_cast<int32_t>(data.Cities.size()) - 1;
  wallet->SetBalance(1e300);
  Frames(1);
  EXPECT_FALSE(ui->MapNotification->activeSelf());
}

TEST_F(GameUITest, TheDoubledSpeedEndsAfterItsTime) {
  StartCity();
  Frames(1);
  // The boost is started by setting its state directly, with the button hidden, so the end of the
  // boost can be seen to bring it back.
  ui->isSpeedBoostActive = true;
  ui->SpeedBoostButton->SetActive(false);
  Frames(1);
  EXPECT_EQ(engine::Time::timeScale(), 2.0f);
  EXPECT_TRUE(ui->SpeedBoostInfo->activeSelf());
  EXPECT_EQ(ui->SpeedBoostRemainingText->text,
            GameUI::FormatTime(PersistData::kMaxSpeedBoostTime - ui->speedBoostTimer));

  // Puts the timer at its limit instead of waiting, so the next frame has to end the boost and
  // restore the normal time scale.
  ui->speedBoostTimer = PersistData::kMaxSpeedBoostTime;
  Frames(1);
  EXPECT_FALSE(ui->isSpeedBoostActive);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_FALSE(ui->SpeedBoostInfo->activeSelf());
  EXPECT_TRUE(ui->SpeedBoostButton->activeSelf());
}

TEST_F(GameUITest, TheRewardPanelShowsOneIcon) {
  StartCity();
  ui->SetRewardMessageAmount("<sprite=0>5K", GameUI::AdRewardType::Money);
  EXPECT_TRUE(ui->AdRewardPanel->activeSelf());
  EXPECT_TRUE(ui->MoneyIcon->activeSelf());
  // The amount variant uses a fixed term, while the term variant below puts its own key there.
  EXPECT_EQ(ui->AdRewardInfoMessageLocalize->term(), "ad_reward_text");
  ui->SetRewardMessageTermKey("half_cost_reward_info", GameUI::AdRewardType::HalfCost);
  // The panel was not hidden in between, so showing the second reward has to clear the first one's
  // icon.
  EXPECT_FALSE(ui->MoneyIcon->activeSelf());
  EXPECT_TRUE(ui->HalfCost->activeSelf());
  EXPECT_EQ(ui->AdRewardInfoMessageLocalize->term(), "half_cost_reward_info");
  ui->HideAdRewardInfo();
  EXPECT_FALSE(ui->AdRewardPanel->activeSelf());
}

TEST_F(GameUITest, RewardButtonsConfirmAWatchedAdAndPayTheFreeAirdrop) {
  StartCity();
  RewardButton* x5 = ui->IdleX3Reward.Get();
  x5->SetAmount(6170);
  // The callback is called directly with the outcome of the advertisement, so none has to be
  // shown.
  x5->CompleteMethod(false);  // no advertisement: nothing happens
  EXPECT_FALSE(ui->AdRewardPanel->activeSelf());
  x5->CompleteMethod(true);
  EXPECT_TRUE(ui->AdRewardPanel->activeSelf());
  EXPECT_TRUE(ui->MoneyIcon->activeSelf());
  EXPECT_EQ(ui->AdRewardInfoMessageParam->parameters().back().second, MoneyFormat::Default(6170));

  wallet->SetBalance(10);
  ui->OpenDialogPanel(State::AirdropPanel);
  RewardButton* free = ui->AirdropFreeButton.Get();
  EXPECT_GT(free->GetAmount(), 0);  // a few minutes of profit
  // Read before the tap, because the tap also closes the panel. The 10 coins set above show that
  // the amount is added to the balance and does not replace it.
  const double amount = free->GetAmount();
  free->GetComponent<engine::Button>()->Click();
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, 10 + amount);
  EXPECT_EQ(ui->CurrentState, State::Main);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlaneTutorial", 0), 1);
}

TEST_F(GameUITest, ASecondMainScreenDestroysItself) {
  StartCity();
  GameObject* second = GameObject::Create("SecondScreen");
  second->AddComponent<GameUI>();
  Frames(1);
  EXPECT_EQ(GameUI::instance.Get(), ui);
  // The search covers inactive objects too, so a null result means the whole object is gone and
  // not merely hidden.
  EXPECT_EQ(GameObject::FindIncludingInactive("SecondScreen"), nullptr);
}

}  // namespace
