#pragma once
// The main screen of a city scene: the coin balance with its counting
// animation, the gems, the profit per minute, the station's queue count, the
// timers of the profit boost and of the doubled game speed, the badge that
// says the next city can be bought, the small reward-information panel, and
// the dialog system.
//
// Dialogs: exactly one panel (or none, in Main) is visible at a time. The
// panels are the children of DialogPanels and carry the names of the states;
// every change of state goes through ShowDialog, which hides all of them and
// shows the one whose name is the current state's.
//
// The welcome-back and level-up dialogs hold a plain amount until it is
// paid: leaving the dialog in any way (its collect or close button, another
// dialog, the scene going away) pays it exactly once, unless the dialog's
// advertisement button was granted five times the amount instead.
//
// Every scene reference is optional: a missing label or object is skipped.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/core/money_format.h"
#include "game/core/screen_events.h"

namespace engine {
class Text;
class LocalizedText;
}  // namespace engine
class RewardButton;

class GameUI : public engine::Component {
 public:
  enum class State : int32_t {
    Main = 0,
    WelcomeBackPanel = 1,
    SettingsPanel = 2,
    ProfitBoostPanel = 3,
    FreeRewardPanel = 4,
    BuildGasTank1Panel = 5,
    BuildGasTank2Panel = 6,
    BuildBankPanel = 7,
    MapPanel = 8,
    AirdropPanel = 9,
    LevelUpPanel = 10,
    DailyRewardPanel = 11,
    QuestsPanel = 12,
    TimeTravelPanel = 13,
    ProfitBoostAd = 14,
    TimeBoost = 15,
    SpeedBoost = 16,
    SuperBus = 17,
    RushHour = 18,
    RewardPanel = 19,
    Build = 20,
    GiftBus_Speed = 21,
    GiftBus_Ticket = 22,
    GiftBus_Capacity = 23,
    UpgradeGift = 24,
    HalfCostGift = 25,
    Mg_Ticket = 26,
    Mg_Change = 27,
    Mg_FastFood = 28,
    After_Mg = 29,
  };
  static constexpr int32_t kStateCount = 30;
  // The member's name ("MapPanel"); "" for a value outside the enumeration.
  static std::string_view StateName(State state);
  static std::optional<State> StateFromName(std::string_view name);

  // The icon of the reward-information panel.
  using AdRewardType = ScreenEvents::RewardIcon;

  static inline engine::Instance<GameUI> instance;

  State CurrentState = State::Main;
  double CurrentBalanceVal = 0;
  float CurrentBalanceProgress = 0;
  bool isSpeedBoostActive = false;
  float speedBoostTimer = 0;  // real seconds the doubled speed has run
  double offlineReward = 0;
  double levelUpReward = 0;  // the level-up dialog's plain amount, until paid

  engine::Ref<engine::GameObject> DialogPanels;
  engine::Ref<engine::Text> CurrentBalanceText, CurrentGemBalanceText, CurrentStationQueueInfo, ProfitBoostMainTimer,
      SpeedBoostRemainingText, LevelUpRewardInfoText;
  engine::Ref<engine::LocalizedText> ProfitPerSecondTextParam, IdleRewardsInfoTextParam, AdRewardInfoMessageLocalize,
      AdRewardInfoMessageParam;
  engine::Ref<RewardButton> IdleX3Reward, LevelUpX3RewardButton, AirdropRewardButton, AirdropFreeButton;
  // The welcome-back dialog's words on the absence: how long it was, and,
  // when the gas tanks' cap cut it short, how much of it was counted.
  engine::Ref<engine::LocalizedText> IdleTimeAwayTextParam, IdleTimeCappedTextParam;
  engine::Ref<engine::GameObject> MapNotification, ProfitBoostTimerObj, SpeedBoostButton, SpeedBoostInfo, AdRewardPanel;
  engine::Ref<engine::GameObject> MoneyIcon, RushHourIcon, x2SpeedIcon, HalfCost, FreeUpgrade;
  engine::Ref<engine::GameObject> GoldenBusButton, DailyRewardsNotificationBadge, DailyRewardsInstance;
  engine::Ref<engine::GameObject> DangerZonePopUp;
  engine::Ref<engine::Text> DangerZonePopUpText;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Dialogs.
  void OpenDialogPanel(State state);
  void DialogClose();
  void SettingsButtonClicked();
  void ShowDialog();

  // Welcome back: the offline earnings, offered in the dialog. The instance
  // answers the load's PersistData::OnWelcomeBack with SetTimeAway and this.
  void WelcomeBack(double idleAmount);
  // Called just before WelcomeBack: the player was gone
  // `awaySeconds`, of which `countedSeconds` earned (the cap of the gas
  // tanks). Fills the dialog's time-away lines.
  void SetTimeAway(double awaySeconds, double countedSeconds);
  void PayOfflineEarnings();
  void ShowLevelUpPanel();
  void PayLevelUpReward();

  // The reward-information panel.
  void SetRewardMessageAmount(const std::string& message, AdRewardType type);
  void SetRewardMessageTermKey(const std::string& key, AdRewardType type);
  void ShowAdRewardInfo(AdRewardType type);
  void HideAdRewardInfo();

  // Boost and bonus buttons.
  void ProfitBoostClick();
  void SpeedBoostClick();
  void RushHourClick();
  void GoldenBusClick();

  // Labels.
  void UpdateUI();
  void UpdateQueueUI();
  void UpdateProfitPerSec();
  void CheckDailyRewards();

  static std::string FormatTime(float seconds);
  // A span of time away in words of the current language: "5 h 12 min",
  // "3 min", "2 d 4 h" (at least one minute).
  static std::string FormatTimeAway(double seconds);

  // The number of passengers waiting inside the station.
  static int32_t PassengersInStation();

 private:
  void CountBalance();
  void RunSpeedBoost();
  void RunProfitBoostTimer();
  // Pays what the dialog of `state` still holds; `coins` adds the shower.
  void SettleDialogReward(State state, bool coins);
  void HookAdvertisementOffers();
  bool isInstance_ = false;
  // The instance answers the load's welcome back and every ScreenEvents
  // request from its Awake until it is destroyed.
  void ListenToSubsystems();
  std::vector<engine::Connection> connections_;
  State shownState_ = State::Main;  // the dialog ShowDialog showed last
  int32_t shownGems_ = -1, shownQueue_ = -1, shownCapacity_ = -1;
  // The balance label as last written: the bits of the amount it shows
  // (they alone decide the text) and the label written to (none yet).
  MoneyFormat::Shown shownBalance_;
  // The same for the profit label's "VALUE", with the text it was given.
  const engine::LocalizedText* profitLabel_ = nullptr;
  uint64_t shownProfitBits_ = 0;
  std::string profitValue_;
};
