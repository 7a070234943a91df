/*
 * Drives the city scene's main screen from three directions: per-frame updates, balance, load and
 * queue events, and requests arriving through ScreenEvents and PersistData signals. Update first
 * moves the counted balance, then writes the labels and runs the boost timers; the gem, queue and
 * profit labels remember what they last showed to avoid rewriting it. Dialog requests set
 * CurrentState and call ShowDialog, which settles the dialog being left before it switches panels.
 * Pending rewards live in offlineReward and levelUpReward, and each payout zeroes its field so
 * that later paths find nothing. Awake must claim the instance first, because the other lifecycle
 * methods depend on isInstance_.
 */
#include "game/ui/game_ui.h"

#include <algorithm>
#include <charconv>

#include "engine/bit_cast.h"
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_game_data_model.h"
#include "game/core/time_format.h"
#include "game/feedback/ui_feedback.h"
#include "game/persistence/persist_data.h"
#include "game/progression/player_level_handler.h"
#include "game/progression/quest_manager.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/daily_rewards.h"
#include "game/rewards/reward_button.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/queue_manager.h"

namespace {

// Indexed by the numeric State value, so entries must stay in the enumeration's order. A missing
// entry would leave an empty name at the end, while one too many does not compile. ShowDialog
// compares these strings with the names of the panel objects, so changing one changes which panel
// opens.
constexpr std::array<std::string_view, GameUI::kStateCount> kStateNames = {
    "Main",
    "WelcomeBackPanel",
    "SettingsPanel",
    "ProfitBoostPanel",
    "FreeRewardPanel",
    "BuildGasTank1Panel",
    "BuildGasTank2Panel",
    "BuildBankPanel",
    "MapPanel",
    "AirdropPanel",
    "LevelUpPanel",
    "DailyRewardPanel",
    "QuestsPanel",
    "TimeTravelPanel",
    "ProfitBoostQuib",
    "TimeBoost",
    "SpeedBoost",
    "SuperBus",
    "RushHour",
    "RewardPanel",
    "Buld",
    "GiftBus_Speed",
    "GiftBus_Ticket",
    "GiftBus_Capacity",
    "UpgradeGift",
    "HalfCostGift",
    "Mg_Ticket",
    "Mg_Change",
    "Mg_FastFood",
    "After_Mg",
};

// Passed to the spawner for each collected reward; it does not depend on the amount paid.
constexpr int kCoinsPerCollect = 15;

// SetActive is called only on a real change, which matters because the per-frame methods call this
// again and again. A missing object is skipped.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

bool Shown(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o && o->activeSelf();
}

// Gives null for missing data, a negative index or one past the last city. The negative test must
// come before the cast to size_t, which would turn -1 into a huge number.
const NewCityModel* ActiveCityOf(const NewGameDataModel* data) {
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}

void SpawnCoins(int count) {
  if (CoinSpawner* spawner = CoinSpawner::instance.Get()) spawner->SpawnCoins(CoinType::Coin, count);
}

// The player level's reward for the level just reached; none without a player level.
double LevelReward() {
  PlayerLevelHandler* level = PlayerLevelHandler::instance.Get();
  return level ? level->CalculateReward() : 0;
}

}  // namespace

// The range test protects the array index: a State cast from an arbitrary integer yields an empty
// view instead of reading outside the table.
std::string_view GameUI::StateName(State state) {
  const auto i = static_cast<int32_t>(state);
  return i >= 0 && i < kStateCount ? kStateNames[static_cast<size_t>(i)] : std::string_view{};
}

// The exact, case-sensitive reverse of StateName: the position of the match is the State value,
// and an unknown name gives nullopt.
std::optional<GameUI::State> GameUI::StateFromName(std::string_view name) {
  for (size_t i = 0; i < kStateNames.size(); ++i)
    if (kStateNames[i] == name) return static_cast<State>(i);
  return std::nullopt;
}

std::string GameUI::FormatTime(float seconds) { return TimeFormat::FormatTime(seconds); }

// Works in whole minutes, rounded down, and shows at most two units. The upper limit of 1e12
// seconds keeps even an infinite span within int64_t when it is converted.
std::string GameUI::FormatTimeAway(double seconds) {
  // NaN and negative spans read as the shortest one.
  const int64_t minutes = seconds >= 60 ? static_cast<int64_t>(std::min(seconds, 1e12) / 60) : 1;
  // For 93,780 seconds, minutes is 1563, which splits into 1 day, 2 hours and 3 minutes; the text
  // then uses only the day and the hours.
  const int64_t days = minutes / 1440, hours = minutes / 60 % 24, mins = minutes % 60;
  using engine::Localization;
  // A second unit of zero is left out, so exactly 48 hours uses "time_days" with D = 2. Minutes
  // are dropped once there is a full day.
  if (days > 0)
    return hours > 0
               ? Localization::Translate("time_days_hours", {{"D", std::to_string(days)}, {"H", std::to_string(hours)}})
               : Localization::Translate("time_days", {{"D", std::to_string(days)}});
  if (hours > 0)
    return mins > 0 ? Localization::Translate("time_hours_minutes",
                                              {{"H", std::to_string(hours)}, {"M", std::to_string(mins)}})
                    : Localization::Translate("time_hours", {{"H", std::to_string(hours)}});
  return Localization::Translate("time_minutes", {{"M", std::to_string(mins)}});
}

int32_t GameUI::PassengersInStation() {
  QueueManager* queue = QueueManager::instance.Get();
  return queue ? static_cast<int32_t>(queue->pedsInStationList.size()) : 0;
}

// ------------------------------------------------------------------ lifecycle

void GameUI::Awake() {
  // A duplicate returns before isInstance_ is set and before it connects to anything, so OnEnable,
  // Start, Update and LateUpdate do nothing for it and it cannot pay a reward or answer a signal.
  if (instance && instance.Get() != this) {
    engine::Log::Warning("GameUI: a second main screen destroys itself");
    engine::Destroy(gameObject());
    return;
  }
  instance = this;
  isInstance_ = true;
  ListenToSubsystems();
}

// The handlers capture this, so their connections are kept in connections_ and dropped in
// OnDestroy; a connection outliving the component would call into a dead object.
void GameUI::ListenToSubsystems() {
  connections_.push_back(
      PersistData::OnWelcomeBack.Connect([this](double away, double counted, double idle, bool& offered) {
        // The time-away lines are filled before WelcomeBack opens the dialog. Setting offered
        // tells the sender that the earnings were taken up here.
        SetTimeAway(away, counted);
        WelcomeBack(idle);
        offered = true;
      }));
  connections_.push_back(ScreenEvents::OnRewardAmount.Connect(
      [this](const std::string& text, AdRewardType icon) { SetRewardMessageAmount(text, icon); }));
  connections_.push_back(ScreenEvents::OnRewardTerm.Connect(
      [this](const std::string& key, AdRewardType icon) { SetRewardMessageTermKey(key, icon); }));
  connections_.push_back(ScreenEvents::OnRewardInfoHidden.Connect([this] { HideAdRewardInfo(); }));
  connections_.push_back(ScreenEvents::OnDialogCloseAsked.Connect([this] { DialogClose(); }));
  connections_.push_back(ScreenEvents::OnDialogAsked.Connect([this](std::string_view dialog, bool& open) {
    // Only ever raises the flag: when another dialog is showing, open keeps the value the asker
    // gave it.
    if (StateName(CurrentState) == dialog) open = true;
  }));
  connections_.push_back(ScreenEvents::OnSpeedBoostStarted.Connect([this] { isSpeedBoostActive = true; }));
  connections_.push_back(ScreenEvents::OnLevelUp.Connect([this] { ShowLevelUpPanel(); }));
  connections_.push_back(ScreenEvents::OnDailyRewardClaimed.Connect([this] {
    CheckDailyRewards();
    // The claim closes the daily reward dialog only, so a claim reported while another dialog is
    // open does not shut that one.
    if (CurrentState == State::DailyRewardPanel) DialogClose();
  }));
  connections_.push_back(ScreenEvents::OnSafetyBonusPaid.Connect([this](double amount) {
    if (engine::Text* text = DangerZonePopUpText.Get()) text->text = "Safety first!\n" + MoneyFormat::Default(amount);
    if (engine::GameObject* popUp = DangerZonePopUp.Get()) {
      popUp->SetActive(false);  // shown afresh: a pop-up that hides itself counts from now
      popUp->SetActive(true);
    }
  }));
}

void GameUI::OnEnable() {
  // Relies on Awake having run first, since that is where isInstance_ is set.
  if (!isInstance_) return;
  GameHandler::OnUpdateBalance.Add(this, [this] { UpdateUI(); });
  PersistData::OnLoadDataComplete.Add(this, [this] { UpdateUI(); });
  QueueManager::OnUpdateQueue.Add(this, [this] { UpdateQueueUI(); });
}

void GameUI::OnDisable() {
  // The scene is going away (or the game quits) with a dialog still open:
  // what it holds was earned, and the save that follows must carry it.
  if (isInstance_) {
    // This also covers After_Mg, which holds its amount in the same offlineReward field. No coin
    // shower is asked for, as the screen is going away.
    SettleDialogReward(State::WelcomeBackPanel, false);
    SettleDialogReward(State::LevelUpPanel, false);
  }
  GameHandler::OnUpdateBalance.Remove(this);
  PersistData::OnLoadDataComplete.Remove(this);
  QueueManager::OnUpdateQueue.Remove(this);
}

void GameUI::OnDestroy() {
  // Undoes HookAdvertisementOffers, whose handlers also capture this and would otherwise stay on
  // the reward buttons.
  for (const engine::Ref<RewardButton>* offer : {&IdleX3Reward, &LevelUpX3RewardButton})
    if (RewardButton* b = offer->Get()) b->OnRewarded.Remove(this);
  connections_.clear();
  // The instance is cleared only by its owner, so the destruction of a duplicate leaves the real
  // screen registered.
  if (isInstance_ && instance == this) instance.Clear();
}

void GameUI::Start() {
  if (!isInstance_) return;
  HookAdvertisementOffers();
  // The badge is first checked after 0.2 seconds and then every 2 seconds; a claim also refreshes
  // it at once through OnDailyRewardClaimed.
  InvokeRepeating("CheckDailyRewards", 0.2f, 2.0f, [this] { CheckDailyRewards(); });
}

// Five times the amount through the advertisement takes the place of the
// plain amount; the button answers before it closes the dialog.
void GameUI::HookAdvertisementOffers() {
  // Zeroing the plain amount here makes SettleDialogReward find nothing when the dialog closes
  // afterwards, so the player does not receive both the fivefold and the plain amount.
  if (RewardButton* b = IdleX3Reward.Get()) b->OnRewarded.Add(this, [this] { offlineReward = 0; });
  if (RewardButton* b = LevelUpX3RewardButton.Get()) b->OnRewarded.Add(this, [this] { levelUpReward = 0; });
}

// Maps a dialog to the field holding its unpaid amount; other states hold nothing and return.
// Without a wallet the amount stays in its field for a later attempt. It is zeroed before the
// wallet is called, so anything that call sets off cannot pay it again.
void GameUI::SettleDialogReward(State state, bool coins) {
  GameHandler* wallet = GameHandler::instance.Get();
  double* held = nullptr;
  if (state == State::WelcomeBackPanel || state == State::After_Mg)
    held = &offlineReward;
  else if (state == State::LevelUpPanel)
    held = &levelUpReward;
  if (!wallet || !held || *held <= 0) return;
  const double amount = *held;
  *held = 0;
  wallet->AddToBalance(amount, false);
  if (coins) SpawnCoins(kCoinsPerCollect);
}

void GameUI::Update() {
  if (!isInstance_) return;
  // Counting comes before UpdateUI so that the balance label shows this frame's value rather than
  // the last one.
  CountBalance();
  UpdateUI();
  RunSpeedBoost();
  RunProfitBoostTimer();
}

void GameUI::LateUpdate() {
  if (isInstance_) UpdateQueueUI();
}

// Eases the shown balance upwards and follows a drop at once. With a balance of 100, a shown 0 and
// frames of 0.02 seconds, the progress is 0.01 and then 0.02, giving 1 and then 2.98. The growing
// progress speeds up the approach until, after two seconds of delta time, a step covers the whole
// remaining gap.
void GameUI::CountBalance() {
  GameHandler* wallet = GameHandler::instance.Get();
  const double balance = wallet ? wallet->CurrentBalance : 0;
  if (CurrentBalanceVal < balance) {
    CurrentBalanceProgress += engine::Time::deltaTime() * 0.5f;
    // The progress keeps growing while the balance keeps rising; past 1 the
    // step would overshoot and show more money than there is.
    const double step = std::min(static_cast<double>(CurrentBalanceProgress), 1.0);
    CurrentBalanceVal += (balance - CurrentBalanceVal) * step;
  } else {
    CurrentBalanceVal = balance;
    // Reaching the balance, or spending, restarts the easing, so the next income begins slowly
    // again.
    CurrentBalanceProgress = 0;
  }
}

void GameUI::RunSpeedBoost() {
  // Tidies up when the boost is off but its info is still showing, and puts the button back. The
  // test on SpeedBoostInfo keeps this from forcing the button visible every frame.
  if (!isSpeedBoostActive) {
    if (Shown(SpeedBoostInfo)) {
      Show(SpeedBoostInfo, false);
      Show(SpeedBoostButton, true);
    }
    return;
  }
  const float scale = engine::Time::timeScale();
  // A scale of 0 is left alone so that the boost does not restart a stopped game; any other scale
  // is brought to 2.
  if (scale != 0.0f && scale != 2.0f) {
    Show(SpeedBoostInfo, true);
    engine::Time::SetTimeScale(2.0f);
  }
  if (speedBoostTimer >= PersistData::kMaxSpeedBoostTime) {
    speedBoostTimer = 0;
    isSpeedBoostActive = false;
    engine::Time::SetTimeScale(1.0f);
    Show(SpeedBoostInfo, false);
    Show(SpeedBoostButton, true);
  } else {
    // Counts unscaled time, since scaled time would run twice as fast under the boost and end it
    // after half its length.
    speedBoostTimer += engine::Time::unscaledDeltaTime();
  }
  // The label counts down what is left of the doubled speed.
  if (engine::Text* label = SpeedBoostRemainingText.Get())
    label->text = FormatTime(std::max(0.0f, PersistData::kMaxSpeedBoostTime - speedBoostTimer));
}

// Only displays the remaining duration read from the game data; nothing here counts it down.
// Missing data reads as 0 and hides the timer.
void GameUI::RunProfitBoostTimer() {
  const NewGameDataModel* data = LiveGameData::Get();
  const float left = data ? data->Boosts->ProfitBoostDuration : 0;
  if (left > 0) {
    Show(ProfitBoostTimerObj, true);
    if (engine::Text* label = ProfitBoostMainTimer.Get()) label->text = FormatTime(left);
  } else {
    Show(ProfitBoostTimerObj, false);
  }
}

// ------------------------------------------------------------------ dialogs

void GameUI::OpenDialogPanel(State state) {
  CurrentState = state;
  if (state == State::QuestsPanel) {
    // Quests are brought up to date before the panel is shown.
    if (QuestManager* quests = QuestManager::instance.Get()) quests->OnQuestRelatedEvent();
  }
  ShowDialog();
}

void GameUI::DialogClose() {
  // Main is a state like the others, so closing also passes through ShowDialog, and that is what
  // pays a waiting reward.
  CurrentState = State::Main;
  ShowDialog();
}

void GameUI::SettingsButtonClicked() {
  CurrentState = State::SettingsPanel;
  ShowDialog();
}

// Call after setting CurrentState. Settling, sound and airdrop amounts come before the
// DialogPanels check, so they happen even when the scene has no panels.
void GameUI::ShowDialog() {
  // Must run before shownState_ is overwritten, because the old value names the dialog being left.
  // Showing the same dialog again settles nothing, so its reward stays on offer.
  if (CurrentState != shownState_) SettleDialogReward(shownState_, true);
  shownState_ = CurrentState;
  if (CurrentState != State::WelcomeBackPanel) UiFeedback::SelectionHaptic();
  UiFeedback::PlaySound(CurrentState == State::Main ? UiFeedback::Sound::DialogClose : UiFeedback::Sound::DialogPopUp);
  if (CurrentState == State::AirdropPanel) {
    const float r = engine::Random::Range(6.0f, 8.0f);
    GameHandler* wallet = GameHandler::instance.Get();
    // The airdrop is worth six to eight minutes of current profit, drawn anew at each opening: at
    // 100 per second and r = 7 it is 42,000. Both buttons get the same amount.
    const double amount = (wallet ? wallet->ProfitPerSecond() : 0) * 60 * static_cast<double>(r);
    if (RewardButton* b = AirdropRewardButton.Get()) b->SetAmount(amount);
    if (RewardButton* b = AirdropFreeButton.Get()) b->SetAmount(amount);
  }
  engine::GameObject* panels = DialogPanels.Get();
  if (!panels) return;
  const std::string_view name = StateName(CurrentState);
  // All panels are hidden first and the match is shown in a second pass. A state without a child
  // of its name leaves every panel hidden.
  for (engine::Transform* child : panels->transform().children()) child->gameObject()->SetActive(false);
  for (engine::Transform* child : panels->transform().children())
    if (child->gameObject()->name == name) child->gameObject()->SetActive(true);
}

void GameUI::WelcomeBack(double idleAmount) {
  const int miniGameEnded = engine::PlayerPrefs::GetInt("miniGameEnded", 0);
  SettleDialogReward(State::WelcomeBackPanel, true);  // an earlier absence still waiting is not replaced
  offlineReward = idleAmount;
  if (engine::LocalizedText* label = IdleRewardsInfoTextParam.Get())
    label->SetParameterValue("AMOUNT", MoneyFormat::Default(idleAmount));
  if (RewardButton* b = IdleX3Reward.Get()) b->SetAmount(idleAmount * 5);
  // Either state keeps its amount in offlineReward, so the choice changes the panel but not how
  // the earnings are paid.
  CurrentState = miniGameEnded == 1 ? State::After_Mg : State::WelcomeBackPanel;
  ShowDialog();
}

void GameUI::SetTimeAway(double awaySeconds, double countedSeconds) {
  if (engine::LocalizedText* label = IdleTimeAwayTextParam.Get())
    label->SetParameterValue("VALUE", FormatTimeAway(awaySeconds));
  if (engine::LocalizedText* label = IdleTimeCappedTextParam.Get()) {
    // Under a second of difference is rounding, not a cap.
    const bool capped = awaySeconds - countedSeconds >= 1;
    // An absence of 36,000 seconds with 7,200 counted gives 10 hours on the first line and 2 hours
    // here, and the line is shown; with equal values it is hidden.
    label->SetParameterValue("VALUE", FormatTimeAway(countedSeconds));
    label->gameObject()->SetActive(capped);
  }
}

void GameUI::PayOfflineEarnings() {
  GameHandler* wallet = GameHandler::instance.Get();
  // Leaves before offlineReward is touched, so the earnings are not lost when there is no wallet.
  if (!wallet) return;
  // Paid once: a second tap (or call) must not pay the same absence again.
  const double amount = offlineReward;
  offlineReward = 0;
  wallet->AddToBalance(amount, false);
  SpawnCoins(kCoinsPerCollect);
}

void GameUI::ShowLevelUpPanel() {
  SettleDialogReward(State::LevelUpPanel, true);  // a level-up still waiting is not replaced
  // Calculated once and stored, so the text, the fivefold offer and the later payment all rest on
  // the same number.
  const double reward = LevelReward();
  levelUpReward = reward;
  if (engine::Text* label = LevelUpRewardInfoText.Get()) label->text = MoneyFormat::Default(reward);
  if (RewardButton* b = LevelUpX3RewardButton.Get()) b->SetAmount(reward * 5);
  CurrentState = State::LevelUpPanel;
  ShowDialog();
}

void GameUI::PayLevelUpReward() {
  GameHandler* wallet = GameHandler::instance.Get();
  // As with the offline earnings, no wallet means the amount stays held.
  if (!wallet) return;
  // The amount the dialog showed, paid once.
  const double amount = levelUpReward;
  levelUpReward = 0;
  wallet->AddToBalance(amount, false);
  SpawnCoins(kCoinsPerCollect);
}

// ------------------------------------------------------------------ reward information

void GameUI::SetRewardMessageAmount(const std::string& message, AdRewardType type) {
  // The general text is selected before its AMOUNT is filled in, since an earlier
  // SetRewardMessageTermKey may have left another term on the label.
  if (engine::LocalizedText* label = AdRewardInfoMessageLocalize.Get()) label->SetTerm("ad_reward_text");
  if (engine::LocalizedText* label = AdRewardInfoMessageParam.Get()) label->SetParameterValue("AMOUNT", message);
  ShowAdRewardInfo(type);
}

void GameUI::SetRewardMessageTermKey(const std::string& key, AdRewardType type) {
  if (engine::LocalizedText* label = AdRewardInfoMessageLocalize.Get()) label->SetTerm(key);
  ShowAdRewardInfo(type);
}

void GameUI::ShowAdRewardInfo(AdRewardType type) {
  // The order must follow the numeric values of AdRewardType, which index this array.
  const std::array<const engine::Ref<engine::GameObject>*, 5> icons = {&MoneyIcon, &RushHourIcon, &x2SpeedIcon,
                                                                       &HalfCost, &FreeUpgrade};
  for (auto* icon : icons) Show(*icon, false);
  const auto i = static_cast<int32_t>(type);
  // The icons are all hidden beforehand, so a value outside the array shows the panel without an
  // icon instead of keeping the previous one.
  if (i >= 0 && i < static_cast<int32_t>(icons.size())) Show(*icons[static_cast<size_t>(i)], true);
  Show(AdRewardPanel, true);
}

void GameUI::HideAdRewardInfo() { Show(AdRewardPanel, false); }

// ------------------------------------------------------------------ boost buttons

void GameUI::ProfitBoostClick() {
  if (AdHandler* ads = AdHandler::instance.Get()) ads->ShowRewardedAdForProfitBoost();
}

void GameUI::SpeedBoostClick() {
  // Only asks for the advertisement. In this class the boost begins when OnSpeedBoostStarted sets
  // isSpeedBoostActive, which RunSpeedBoost picks up on the next update.
  if (AdHandler* ads = AdHandler::instance.Get()) ads->ShowRewardedAdForSpeedBoost();
}

void GameUI::RushHourClick() {
  if (AdHandler* ads = AdHandler::instance.Get()) ads->ShowRewardedAdForRushHour();
}

void GameUI::GoldenBusClick() {
  // The bus is requested before the advertisement is started, and the button is then hidden
  // whatever came of either call.
  if (BusManager* buses = BusManager::instance.Get()) buses->AskForGoldenBus();
  if (AdHandler* ads = AdHandler::instance.Get()) ads->ShowRewardedAdForGoldenBus();
  Show(GoldenBusButton, false);
}

// ------------------------------------------------------------------ labels

void GameUI::UpdateUI() {
  // The counted balance stands still between tickets: format it only when it moved.
  MoneyFormat::ShowDefault(CurrentBalanceText.Get(), CurrentBalanceVal, shownBalance_);
  // Labels refresh every frame; one pending refresh of the profit is enough.
  if (!IsInvoking("UpdateProfitPerSec")) Invoke("UpdateProfitPerSec", 0.1f, [this] { UpdateProfitPerSec(); });
  GameHandler* wallet = GameHandler::instance.Get();
  // The labels below are rebuilt only when their numbers change, so a
  // steady frame writes no new text.
  const int32_t gems = wallet ? wallet->CurrentGemBalance : 0;
  // An empty label is written even when the count is unchanged, which covers a label that has lost
  // its text. shownGems_ starts at -1, so a first count of 0 is written too.
  if (engine::Text* label = CurrentGemBalanceText.Get(); label && (gems != shownGems_ || label->text.empty())) {
    label->text = "<sprite=1>" + std::to_string(gems);
    shownGems_ = gems;
  }

  const NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0) return;
  // The badge concerns the city directly after the active one. In the last city there is no next
  // one, so the badge is hidden.
  const size_t next = static_cast<size_t>(data->ActiveCityIndex) + 1;
  if (next < data->Cities.size())
    Show(MapNotification, wallet && wallet->CurrentBalance >= data->Cities[next]->UnlockCost);
  else
    Show(MapNotification, false);
}

// Runs on every OnUpdateQueue and again in LateUpdate, so the early return carries most calls.
// With 7 waiting and a capacity of 20 the label reads "7/20"; without an active city the capacity
// is 0.
void GameUI::UpdateQueueUI() {
  engine::Text* label = CurrentStationQueueInfo.Get();
  if (!label) return;
  const NewCityModel* city = ActiveCityOf(LiveGameData::Get());
  const int32_t capacity = city ? city->Station->StationCapacityCurrentVal() : 0;
  const int32_t waiting = PassengersInStation();
  if (waiting == shownQueue_ && capacity == shownCapacity_ && !label->text.empty()) return;
  // Written in place: the count changes with nearly every passenger.
  char digits[12];  // an int32_t with its sign
  std::string& text = label->text;
  text.assign(digits, std::to_chars(digits, digits + sizeof digits, waiting).ptr);
  text += '/';
  text.append(digits, std::to_chars(digits, digits + sizeof digits, capacity).ptr);
  shownQueue_ = waiting;
  shownCapacity_ = capacity;
}

void GameUI::UpdateProfitPerSec() {
  GameHandler* wallet = GameHandler::instance.Get();
  // The label shows profit per minute despite the method's name: 5 per second becomes 300.
  const double perMinute = (wallet ? wallet->ProfitPerSecond() : 0) * 60;
  engine::LocalizedText* label = ProfitPerSecondTextParam.Get();
  if (!label) return;
  // The rate stands still between upgrades, and each new value translates
  // the whole label again: it is set only when the amount (its bits decide
  // the text) moved or the label no longer holds what was set.
  const uint64_t bits = engine::BitCast<uint64_t>(perMinute);
  // The remembered label is compared by address only and never read through. The parameter check
  // below catches a VALUE that something else has replaced.
  if (label == profitLabel_ && bits == shownProfitBits_) {
    for (const auto& [name, value] : label->parameters())
      if (name == "VALUE" && value == profitValue_) return;
  }
  // The text is kept as well as the bits, because the next call compares it with what the label
  // holds.
  profitValue_ = MoneyFormat::DefaultWithoutIcon(perMinute);
  label->SetParameterValue("VALUE", profitValue_);
  profitLabel_ = label;
  shownProfitBits_ = bits;
}

void GameUI::CheckDailyRewards() {
  engine::GameObject* holder = DailyRewardsInstance.Get();
  DailyRewards* daily = holder ? holder->GetComponent<DailyRewards>() : nullptr;
  // Refresh comes before Claimable so that the badge reflects the current state. Without a holder
  // or its DailyRewards component the badge is hidden.
  if (daily) daily->Refresh();
  Show(DailyRewardsNotificationBadge, daily && daily->Claimable());
}
