// The reward dialogs of the city as a player meets them: the welcome-back
// dialog after an absence, the level-up dialog and the airdrop, with the
// advertisement network at its normal fill and with none at all. Whatever
// way a dialog is left, what it offered is paid, once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/date_time.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/wallet_events.h"
#include "game/minigames/mini_game_after.h"
#include "game/persistence/save_record_codec.h"
#include "game/progression/player_level_handler.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/reward_button.h"
#include "game/rewards/welcome_back_ad_moment.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using State = GameUI::State;

constexpr float kNoFill = 0.0f;

class RewardDialogs : public depot::testing::CityGame {
 public:
  // The ways out of a dialog.
  enum class Exit { CloseButton, Collect, Advertisement, AdvertisementThenQuit, Quit };

 protected:
  std::string SavePath() const { return dataDir() + "/userData/default_1.5.dat"; }

  // Plays the city for a while, quits (the game saves), moves the save's
  // time stamp back by `seconds` as if the player had been away that long,
  // and starts the city again.
  void ComeBackAfter(double seconds, std::optional<float> fillRate) {
    OpenCity(0, fillRate);
    Seconds(30);  // the station earns, and the game saves
    Restart();
    auto record = SaveRecordCodec::ReadFile(SavePath());
    ASSERT_TRUE(record) << "the game wrote no save";
    DateTime stamp = record->TimeStamp.ToDateTime();
    stamp.Ticks -= static_cast<int64_t>(seconds * DateTime::TicksPerSecond);
    record->TimeStamp = NetDateTime::FromDateTime(stamp);
    ASSERT_TRUE(SaveRecordCodec::WriteFile(SavePath(), record.value()));
    OpenCity(0, fillRate);
    WatchPayouts();
  }

  // From now on, money the station's tickets bring (it counts toward the
  // player level) is told apart from the payouts of dialogs and rewards.
  void WatchPayouts() {
    start_ = Wallet().CurrentBalance;
    earned_ = 0;
    earnings_ = WalletEvents::OnPositiveEarning.Connect([this](double amount) { earned_ += amount; });
  }
  // Money paid since WatchPayouts beside what counts toward the player level.
  double Payouts() const { return Wallet().CurrentBalance - start_ - earned_; }

  static GameHandler& Wallet() { return *GameHandler::instance.Get(); }
  static GameUI& Ui() { return *GameUI::instance.Get(); }

  // A close button of the open dialog (every dialog frame has one).
  static std::string CloseButtonOf(State state) {
    engine::GameObject* panel = Named(std::string(GameUI::StateName(state)));
    for (engine::Button* b : panel->GetComponentsInChildren<engine::Button>())
      if (b->gameObject()->name == "CloseButton") {
        // Tapped by name: give it one no other dialog uses.
        b->gameObject()->name = std::string(GameUI::StateName(state)) + "Close";
        return b->gameObject()->name;
      }
    ADD_FAILURE() << "no close button on " << GameUI::StateName(state);
    return "";
  }

  // Takes the armed reward of the reward-information panel, once the
  // advertisement is over.
  void CollectArmedReward() {
    WaitForAdToClose();
    ASSERT_TRUE(Shown("AdRewardPanel"));
    Tap("AdRewardCollectButton");
    EXPECT_FALSE(Shown("AdRewardPanel"));
  }

  // Leaves the open dialog of `state` by `exit` and checks what it paid:
  // `plain` for every way but a started advertisement, which pays `x5`
  // through the collect button instead (or at quit, when not collected).
  // The game quits and saves with a reward not yet taken, and starts again:
  // the reward is in the balance.
  void QuitAndReturn(double owed, bool fills) {
    const double before = Wallet().CurrentBalance;
    Restart();
    OpenCity(0, fills ? std::nullopt : std::optional<float>(kNoFill));
    EXPECT_GE(Wallet().CurrentBalance, before + owed * (1 - 1e-9)) << "the quit kept what was owed";
  }

  void LeaveAndCheck(State state, Exit exit, const std::string& collect, const std::string& ad, double plain, double x5,
                     bool fills) {
    const double tolerance = std::max(plain, 1.0) * 1e-9;
    switch (exit) {
      case Exit::CloseButton:
        Tap(CloseButtonOf(state));
        break;
      case Exit::Collect:
        Tap(collect);
        break;
      case Exit::Advertisement:
      case Exit::AdvertisementThenQuit:
        if (!fills) {
          Frames(60 * 5);
          EXPECT_FALSE(Interactable(ad)) << "no advertisement is ready, so the offer cannot be taken";
          Tap(ad);  // the greyed-out button does nothing
          EXPECT_EQ(Ui().CurrentState, state) << "the dialog stays open";
          EXPECT_NEAR(Payouts(), 0, tolerance);
          Tap(CloseButtonOf(state));
          break;
        }
        ASSERT_TRUE(WaitForRewardedAd());
        Frames(1);  // the button sees the advertisement on its next frame
        ASSERT_TRUE(Interactable(ad));
        Tap(ad);
        EXPECT_EQ(Ui().CurrentState, State::Main);
        EXPECT_NEAR(Payouts(), 0, tolerance) << "the plain amount gives way to five times it";
        if (exit == Exit::AdvertisementThenQuit) {
          WaitForAdToClose();
          ASSERT_TRUE(Shown("AdRewardPanel"));
          QuitAndReturn(x5, fills);
          return;
        }
        CollectArmedReward();
        EXPECT_NEAR(Payouts(), x5, x5 * 1e-9);
        return;
      case Exit::Quit:
        QuitAndReturn(plain, fills);  // with the dialog open
        return;
    }
    EXPECT_EQ(Ui().CurrentState, State::Main);
    EXPECT_NEAR(Payouts(), plain, tolerance);
    // Nothing more comes of it later, nor from the next dialog.
    Tap("SettingsButton");
    Tap(CloseButtonOf(State::SettingsPanel));
    EXPECT_NEAR(Payouts(), plain, tolerance);
  }

 private:
  double start_ = 0, earned_ = 0;
  engine::Connection earnings_;
};

struct DialogCase {
  const char* name;
  bool fills;
  RewardDialogs::Exit exit;
};

void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }

const DialogCase kDialogCases[] = {
    {"CloseButton", true, RewardDialogs::Exit::CloseButton},
    {"Collect", true, RewardDialogs::Exit::Collect},
    {"Advertisement", true, RewardDialogs::Exit::Advertisement},
    {"AdvertisementThenQuit", true, RewardDialogs::Exit::AdvertisementThenQuit},
    {"Quit", true, RewardDialogs::Exit::Quit},
    {"CloseButtonNoFill", false, RewardDialogs::Exit::CloseButton},
    {"AdvertisementNoFill", false, RewardDialogs::Exit::Advertisement},
};

class WelcomeBack : public RewardDialogs, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(WelcomeBack, FiveHoursAwayArePaidOnceHoweverTheDialogIsLeft) {
  const DialogCase c = GetParam();
  ComeBackAfter(5 * 3600, c.fills ? std::nullopt : std::optional<float>(kNoFill));
  ASSERT_EQ(Ui().CurrentState, State::WelcomeBackPanel);
  ASSERT_TRUE(Shown("WelcomeBackPanel"));
  ASSERT_NE(Named("WelcomeBackPanel")->GetComponent<WelcomeBackAdMoment>(), nullptr);
  EXPECT_GT(AdHandler::instance->lastAdTime, 0) << "coming back counts as an advertisement moment";
  const double plain = Ui().offlineReward;
  // Four hours count without a gas tank, at 2 % of the profit.
  const double expected = Wallet().ProfitPerSecond() * 14400 * static_cast<double>(0.02f);
  ASSERT_GT(expected, 0);
  EXPECT_NEAR(plain, expected, expected * 0.01);
  EXPECT_DOUBLE_EQ(Ui().IdleX3Reward->GetAmount(), plain * 5);
  LeaveAndCheck(State::WelcomeBackPanel, c.exit, "WelcomeBackCollectButton", "IdleX3Reward", plain, plain * 5, c.fills);
}

INSTANTIATE_TEST_SUITE_P(Exits, WelcomeBack, ::testing::ValuesIn(kDialogCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The dialog says how long the player was away, and when the gas tanks'
// cap kept part of it from counting, how much did count.
TEST_F(RewardDialogs, TheWelcomeBackSaysHowLongThePlayerWasAwayAndWhenThatWasCapped) {
  struct Case {
    double away;
    const char* said;    // the start of the time-away line
    const char* capped;  // the cap line, or null when none shows
  };
  const Case cases[] = {
      {10 * 60, "You were away for 10 min", nullptr},
      {5 * 3600, "You were away for 5 h", "Only the first 4 h counted."},
      {3 * 86400 + 2 * 3600, "You were away for 3 d 2 h", "Only the first 4 h counted."},
  };
  for (const Case& c : cases) {
    ComeBackAfter(c.away, std::nullopt);
    ASSERT_EQ(Ui().CurrentState, State::WelcomeBackPanel) << c.said;
    ASSERT_TRUE(Shown("IdleTimeAway"));
    EXPECT_EQ(Named("IdleTimeAway")->GetComponent<engine::Text>()->text.rfind(c.said, 0), 0u)
        << Named("IdleTimeAway")->GetComponent<engine::Text>()->text;
    EXPECT_EQ(Shown("IdleTimeCapped"), c.capped != nullptr) << c.said;
    if (c.capped) {
      EXPECT_EQ(Named("IdleTimeCapped")->GetComponent<engine::Text>()->text.rfind(c.capped, 0), 0u)
          << Named("IdleTimeCapped")->GetComponent<engine::Text>()->text;
    }
    if (const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR"); keep && *keep)
      engine().Service<engine::Renderer>().Screenshot(
          std::string(keep) + "/welcome_back_" + std::to_string(static_cast<int>(c.away)) + ".png", 540, 960);
    Tap("WelcomeBackCollectButton");
    Restart();
  }
  // The same lines in Chinese.
  engine::PlayerPrefs::SetString("language", "zh-CN");
  ComeBackAfter(5 * 3600, std::nullopt);
  ASSERT_TRUE(Shown("IdleTimeCapped"));
  EXPECT_EQ(Named("IdleTimeAway")->GetComponent<engine::Text>()->text.rfind("你离开了 5 小时", 0), 0u);
  EXPECT_EQ(Named("IdleTimeCapped")->GetComponent<engine::Text>()->text.rfind("只计算了前 4 小时", 0), 0u);
  if (const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR"); keep && *keep)
    engine().Service<engine::Renderer>().Screenshot(std::string(keep) + "/welcome_back_zh.png", 540, 960);
}

class LevelUp : public RewardDialogs, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(LevelUp, TheLevelUpRewardIsPaidOnceHoweverTheDialogIsLeft) {
  const DialogCase c = GetParam();
  OpenCity(0, c.fills ? std::nullopt : std::optional<float>(kNoFill));
  Seconds(30);  // the station earns
  PlayerLevelHandler* level = PlayerLevelHandler::instance.Get();
  ASSERT_NE(level, nullptr);
  // What the station would earn toward the next level.
  Wallet().AddToBalance(level->targetBalance - level->amountEarned + 1, true);
  Seconds(3);  // the bar fills
  ASSERT_TRUE(Shown("LevelUpButton"));
  WatchPayouts();
  const int32_t before = LiveGameData::Get()->Player->Level;
  Tap("LevelUpButton");
  EXPECT_EQ(LiveGameData::Get()->Player->Level, before + 1);
  ASSERT_EQ(Ui().CurrentState, State::LevelUpPanel);
  const double plain = level->CalculateReward();
  ASSERT_GT(plain, 0);
  EXPECT_DOUBLE_EQ(Ui().LevelUpX3RewardButton->GetAmount(), plain * 5);
  LeaveAndCheck(State::LevelUpPanel, c.exit, "LevelUpCollectButton", "LevelUpX3RewardButton", plain, plain * 5,
                c.fills);
}

INSTANTIATE_TEST_SUITE_P(Exits, LevelUp, ::testing::ValuesIn(kDialogCases),
                         [](const auto& param) { return std::string(param.param.name); });

// Back from a mini-game after a while away: the result dialog pays the
// stars and the absence through its collect button, and its advertisement
// button waits for an advertisement.
TEST_F(RewardDialogs, TheMiniGameResultsAdvertisementWaitsForOne) {
  for (const bool fills : {true, false}) {
    engine::PlayerPrefs::SetInt("miniGameEnded", 1);
    engine::PlayerPrefs::SetInt("MiniGameSource", 1);
    engine::PlayerPrefs::SetInt("TicketStarAmount", 3);
    ComeBackAfter(3600, fills ? std::nullopt : std::optional<float>(kNoFill));
    ASSERT_EQ(Ui().CurrentState, State::After_Mg) << "fill " << fills;
    const double plain = Ui().offlineReward;
    const double stars = Named("After_Mg")->GetComponent<MiniGameAfter>()->count;
    ASSERT_GT(stars, 0);
    EXPECT_EQ(WaitForRewardedAd(fills ? 60 : 5), fills);
    Frames(1);
    EXPECT_EQ(Interactable("MiniGameAdButton"), fills) << "fill " << fills;
    Tap("MiniGameCollectButton");
    EXPECT_EQ(Ui().CurrentState, State::Main);
    EXPECT_NEAR(Payouts(), plain + stars, (plain + stars) * 1e-9) << "fill " << fills;
    Restart();
  }
}

// After the free first airdrop the dialog offers the advertisement button.
class Airdrop : public RewardDialogs {
 protected:
  void OpenWithTutorialDone(std::optional<float> fillRate) {
    engine::PlayerPrefs::SetInt("PlaneTutorial", 1);
    OpenCity(0, fillRate);
    Seconds(30);  // the station earns, so the airdrop is worth something
    WatchPayouts();
  }
  static bool PlaneReady() { return Interactable("PlaneButton"); }
};

TEST_F(Airdrop, WithNoAdvertisementTheButtonIsGreyAndThePlaneStaysReady) {
  OpenWithTutorialDone(kNoFill);
  ASSERT_TRUE(PlaneReady());
  Tap("PlaneButton");
  ASSERT_EQ(Ui().CurrentState, State::AirdropPanel);
  EXPECT_FALSE(Shown("AirdropFreeButton"));
  ASSERT_TRUE(Shown("AirdropRewardButton"));
  Frames(60 * 5);
  EXPECT_FALSE(Interactable("AirdropRewardButton"));
  Tap("AirdropRewardButton");
  EXPECT_EQ(Ui().CurrentState, State::AirdropPanel) << "the tap did nothing";
  Tap(CloseButtonOf(State::AirdropPanel));
  EXPECT_TRUE(PlaneReady()) << "nothing was paid, so the plane does not rest";
  EXPECT_NEAR(Payouts(), 0, 1e-6);
}

TEST_F(Airdrop, AnAdvertisementClaimPaysAfterCollectingAndThenThePlaneRests) {
  OpenWithTutorialDone(std::nullopt);
  ASSERT_TRUE(WaitForRewardedAd());
  Tap("PlaneButton");  // its frames let the advertisement button see the advertisement
  ASSERT_EQ(Ui().CurrentState, State::AirdropPanel);
  const double amount = Ui().AirdropRewardButton->GetAmount();
  ASSERT_GT(amount, 0);
  ASSERT_TRUE(Interactable("AirdropRewardButton"));
  Tap("AirdropRewardButton");
  EXPECT_EQ(Ui().CurrentState, State::Main);
  EXPECT_FALSE(PlaneReady());
  CollectArmedReward();
  EXPECT_NEAR(Payouts(), amount, amount * 1e-9);
}

}  // namespace
