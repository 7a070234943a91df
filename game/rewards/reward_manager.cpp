/*
 * Times the courier's visits, prices his two offers and pays them. Update counts down to the next
 * visit, then recomputes both amounts and refreshes the labels and buttons. ClaimFree and
 * OnComplete pay the amount the latest Update stored, then recall the courier and hide the panel;
 * CloseButton does the last two without paying.
 */
#include "game/rewards/reward_manager.h"

#include "engine/engine.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/screen_events.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/reward_button.h"
#include "game/rewards/reward_events.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& o, bool show) {
  if (engine::GameObject* g = o.Get()) g->SetActive(show);
}
void Interactable(const engine::Ref<engine::Button>& b, bool on) {
  if (engine::Button* button = b.Get()) button->interactable = on;
}
}  // namespace

void RewardManager::Awake() {
  if (manager && manager.Get() != this) {
    engine::Destroy(gameObject());
    return;
  }
  manager = this;
  isInstance_ = true;
}

void RewardManager::OnDestroy() {
  // A duplicate never sets isInstance_, so its destruction leaves the surviving manager
  // registered.
  if (isInstance_) manager.Clear();
  isInstance_ = false;
}

void RewardManager::Start() { timer = kFirstVisit; }

void RewardManager::Update() {
  if (!isInstance_) return;
  if (timer <= 0) {
    RewardEvents::OnCourierSent.Invoke();
    timer = kBetweenVisits;
  } else {
    timer -= engine::Time::unscaledDeltaTime();
  }
  const GameHandler* wallet = GameHandler::instance.Get();
  const double pps = wallet ? wallet->ProfitPerSecond() : 0;
  // At a profit of 10 per second the advertisement offer is 10 * 60 * 6 = 3600 and the free one
  // 600; with no wallet both are 0.
  count = pps * 60 * 6;
  count2 = pps * 60;
  if (RewardButton* b = AirdropRewardButton.Get()) b->SetAmount(count);
  if (RewardButton* b = AirdropFreeButton.Get()) b->SetAmount(count2);
  MoneyFormat::ShowDefault(counterAd.Get(), count, shownAd_);
  MoneyFormat::ShowDefault(counterFree.Get(), count2, shownFree_);
  const AdUnitController* ads = AdUnitController::Instance();
  const bool rewardedReady = ads && ads->IsRewardedReady();
  // The free offer never waits for an interstitial: without one it is
  // still free, and a button that no network fill can wake would be dead.
  Interactable(free, true);
  Interactable(ad, rewardedReady);
  Interactable(timeTravel, rewardedReady);
}

void RewardManager::ShowRewardedVideo() {
  // A completed request hides the panel itself (OnComplete); a refused one
  // leaves it, with the courier still waiting, rather than lose his visit.
  if (AdUnitController* ads = AdUnitController::Instance())
    ads->ShowRewardedAd("", [this](bool ok) { OnComplete(ok); });
}

void RewardManager::ShowInterstitial() {
  AdUnitController* ads = AdUnitController::Instance();
  if (!ads || !ads->IsInterstitialReady()) return;
  // Reached only once an interstitial is ready, so a claim without one leaves the last
  // advertisement time unchanged.
  if (AdHandler* handler = AdHandler::instance.Get()) handler->SetLastAdTime();
  ads->ShowInterstitial();
}

void RewardManager::ClaimFree() {
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(count2, true);
  Show(effect, true);
  RewardEvents::OnCourierRecalled.Invoke();
  HidePanel();
  // Comes last, so the payment and the closing of the panel do not depend on an interstitial.
  ShowInterstitial();
}

void RewardManager::CloseButton() {
  HidePanel();
  RewardEvents::OnCourierRecalled.Invoke();
}

void RewardManager::HidePanel() {
  Show(RewardPanel, false);
  // The close request names no dialog, so it is sent only while RewardPanel is the open one.
  if (ScreenEvents::IsOpen("RewardPanel")) ScreenEvents::OnDialogCloseAsked.Invoke();
}

void RewardManager::OnComplete(bool result) {
  if (!result) return;
  AdHandler* handler = AdHandler::instance.Get();
  if (handler) handler->SetLastAdTime();
  if (GameHandler* wallet = GameHandler::instance.Get()) wallet->AddToBalance(count, true);
  Show(effect, true);
  RewardEvents::OnCourierRecalled.Invoke();
  HidePanel();
  // The money is already paid here; the handler's reason decides only whether it is announced as
  // well.
  if (handler && handler->reason == AdHandler::RewardReason::Bonus)
    ScreenEvents::OnRewardAmount.Invoke(MoneyFormat::DefaultV2(count), ScreenEvents::RewardIcon::Money);
}
