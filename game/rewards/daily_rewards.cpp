/*
 * Ties the calendar's rules to the scene. SceneWallet carries profit and payouts to and from the
 * GameHandler, Refresh redraws the view from the calendar, and Claim pays first and gives the
 * feedback afterwards. Refresh runs at the start, on each frame while the panel is visible, and
 * after a claim attempt that reached the calendar. The view takes its state from the calendar each
 * time, so the two cannot drift apart while it is open.
 */
#include "game/rewards/daily_rewards.h"

#include <cmath>

#include "engine/localization/localized_text.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/screen_events.h"
#include "game/core/time_format.h"
#include "game/feedback/ui_feedback.h"
#include "game/rewards/coin_spawner.h"
#include "game/services/notification_handler.h"

namespace {

// Calls SetActive only on a change, because Refresh comes through here twice per day of the week
// on each frame the panel is shown.
void Show(const engine::Ref<engine::GameObject>& object, bool show) {
  if (engine::GameObject* o = object.Get(); o && o->activeSelf() != show) o->SetActive(show);
}

}  // namespace

// The scene's wallet as the calendar sees it.
class DailyRewards::SceneWallet : public DailyRewardCalendar::Wallet {
 public:
  // The GameHandler is looked up on each call, so this object can be built before the handler
  // exists. Without one the profit is 0, and so are the coins of each day.
  double ProfitPerSecond() const override {
    GameHandler* wallet = GameHandler::instance.Get();
    return wallet ? wallet->ProfitPerSecond() : 0;
  }
  void AddCoins(double amount) override {
    if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(amount, true);
  }
  void AddGems(int32_t amount) override {
    if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddGemToBalance(amount);
  }
};

// The calendar keeps a reference to *wallet_, so wallet_ must be built first and destroyed last.
// The declaration order in the class gives both.
DailyRewards::DailyRewards()
    : wallet_(std::make_unique<SceneWallet>()),
      calendar_(std::make_unique<DailyRewardCalendar>(*wallet_, [] { return DateTime::Now(); })) {}

// Defined here because deleting a SceneWallet needs the complete type, which the header only
// declares.
DailyRewards::~DailyRewards() = default;

void DailyRewards::Awake() {
  if (instance) return;
  instance = this;
  isInstance_ = true;
}

void DailyRewards::OnDestroy() {
  // Only the component that registered itself clears the instance, so destroying a second one
  // leaves the first in place.
  if (isInstance_) instance.Clear();
  isInstance_ = false;
}

void DailyRewards::Start() { Refresh(); }

void DailyRewards::Update() {
  // The day can turn and the profit change while the calendar is open.
  if (engine::GameObject* view = View.Get(); view && view->activeInHierarchy()) Refresh();
}

bool DailyRewards::Claimable() const { return calendar_->Claimable(); }

void DailyRewards::Refresh() {
  using DayState = DailyRewardCalendar::DayState;
  for (int32_t day = 1; day <= DailyRewardCalendar::kDays; ++day) {
    const DayView& view = Days[static_cast<size_t>(day - 1)];
    const DayState state = calendar_->StateOf(day);
    MoneyFormat::ShowDefault(view.CoinsText.Get(), calendar_->CoinsFor(day), shownCoins_[static_cast<size_t>(day - 1)]);
    Show(view.TakenMark, state == DayState::Taken || state == DayState::TakenToday);
    Show(view.TodayFrame, state == DayState::Ready || state == DayState::TakenToday);
  }
  const bool claimable = calendar_->Claimable();
  if (engine::Button* claim = ClaimButton.Get()) claim->interactable = claimable;

  std::string term, value;
  if (claimable) {
    term = "ui_daily_ready";
    value = std::to_string(calendar_->TodaysDay());
  } else if (const double left = calendar_->SecondsUntilNextClaim(); left > 86400) {
    // Only a clock set back before the last claim waits this long.
    term = "ui_daily_wait_days";
    // Rounds up: 90000 seconds are about 1.04 days and show as 2.
    value = std::to_string(static_cast<int64_t>(std::ceil(left / 86400)));
  } else {
    term = "ui_daily_next";
    value = TimeFormat::FormatTime(static_cast<float>(left));
  }
  // The countdown changes its value while the term stays the same, so both take part in the
  // comparison.
  const std::string status = term + '\n' + value;
  if (engine::LocalizedText* label = StatusText.Get(); label && status != shownStatus_) {
    shownStatus_ = status;
    label->SetParameters({{"VALUE", value}});
    label->SetTerm(term);
  }
}

void DailyRewards::Claim() {
  // Must come before ClaimToday, which records the day before it pays: without a GameHandler the
  // payment would vanish and the day would still be used up.
  if (!GameHandler::instance) {
    engine::Log::Warning("daily rewards: no wallet in the scene; nothing is claimed");
    return;
  }
  const std::optional<DailyRewardCalendar::Claim> claim = calendar_->ClaimToday();
  if (!claim) {
    engine::Log::Info("daily rewards: already claimed today");
    Refresh();
    return;
  }
  engine::Log::Info("daily rewards: day ", claim->day, " paid ", claim->coins, " coins and ", claim->gems, " gems");
  // Done before the dialog closes, since Update refreshes only while the panel is active.
  Refresh();
  // The calendar goes first, so the coins are seen flying into the meter and
  // the claim's sound is not cut by the dialog's. A dialog the coins brought
  // up (a level up) stays.
  ScreenEvents::OnDailyRewardClaimed.Invoke();
  if (CoinSpawner* coins = CoinSpawner::instance.Get()) {
    if (claim->coins > 0) coins->SpawnCoins(CoinType::Coin, kCoinIcons);
    // Day 7 asks for 25 gem icons, one a gem, but the shower shows no more than its pool holds.
    if (claim->gems > 0) coins->SpawnCoins(CoinType::Gem, claim->gems);
  }
  UiFeedback::SuccessHaptic();
  UiFeedback::PlaySound(UISound::Coins);
  if (NotificationHandler* notifications = NotificationHandler::instance.Get()) notifications->AskPermission();
}
