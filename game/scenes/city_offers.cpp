#include "game/scenes/city_offers.h"

#include <string>

#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/randomly_repeat_activate.h"
#include "game/rewards/rewarded_ad_button.h"
#include "game/rewards/rewardeds_handler.h"
#include "game/ui/game_ui.h"

namespace {

using engine::GameObject;

// Shown long enough to be noticed and tapped, back every few minutes; the
// golden bus, which clears the whole station, is the rarer of the two.
struct OfferTiming {
  float minShown, maxShown, minHidden, maxHidden;
};
constexpr OfferTiming kRushHourTiming{20, 30, 120, 240};
constexpr OfferTiming kGoldenBusTiming{20, 30, 300, 480};

constexpr const char* kRushHourPlacement = "rush_hour";
constexpr const char* kGoldenBusPlacement = "golden_bus";

GameObject* Named(const char* name) {
  GameObject* o = GameObject::FindIncludingInactive(name);
  if (!o) engine::Log::Warning("timed offers: no \"", name, "\" in the city scene");
  return o;
}

engine::Button* WatchButton(const char* name) {
  GameObject* o = Named(name);
  engine::Button* b = o ? o->GetComponent<engine::Button>() : nullptr;
  if (!b) return nullptr;
  // Greyed out while nothing can be shown, so a tap never spends the offer
  // on an advertisement that does not come.
  if (!o->GetComponent<AdButton>()) o->AddComponent<AdButton>();
  return b;
}

// The button follows readiness a frame behind; the tap itself checks again.
bool RewardedAdReady() {
  const AdUnitController* ads = AdUnitController::Instance();
  return ads && ads->IsRewardedReady();
}

RandomlyRepeatActivate* AddActivator(const char* name, GameObject* offer, const OfferTiming& timing) {
  RandomlyRepeatActivate* activator = GameObject::Create(name)->AddComponent<RandomlyRepeatActivate>();
  activator->targetObj = offer;
  activator->minActiveDuration = timing.minShown;
  activator->maxActiveDuration = timing.maxShown;
  activator->minInactiveDuration = timing.minHidden;
  activator->maxInactiveDuration = timing.maxHidden;
  return activator;
}

void WireRushHour(GameObject* offer) {
  RandomlyRepeatActivate* activator = AddActivator("RushHourOffer", offer, kRushHourTiming);
  // The collect button restarts the hidden phase once the rush is taken.
  if (AdRewardCollectButton* collect = AdRewardCollectButton::instance.Get())
    collect->RushHourActivator = activator;
  else
    engine::Log::Warning("timed offers: no collect button; a rush hour cannot be collected");
  engine::Button* watch = WatchButton("RushHourWatchButton");
  if (!watch) return;
  // Its own advertisement request: a granted one shows the rush on the
  // collect button and hides the offer button.
  auto* adButton = watch->gameObject()->AddComponent<RewardedAdButton>();
  adButton->rewardedButton = watch;
  adButton->RushHourPanel = offer;
  adButton->reason = RewardedAdButton::RewardReason::RushHour;
  adButton->placementKey = kRushHourPlacement;
  watch->onClick.Add(adButton, [ref = engine::Ref<RewardedAdButton>(adButton)] {
    RewardedAdButton* q = ref.Get();
    if (!q || !RewardedAdReady()) return;
    AdHandler* handler = AdHandler::instance.Get();
    if (handler) handler->CurrentSource = AdHandler::SourceButton::RushHour;
    q->ShowRewardedVideo();
    // Granted (it was ready): the interstitials keep their distance from it.
    if (handler) handler->SetLastAdTime();
    // The reward-information panel takes over from the dialog.
    if (GameUI* ui = GameUI::instance.Get()) ui->DialogClose();
  });
}

void WireGoldenBus(GameObject* offer) {
  AddActivator("GoldenBusOffer", offer, kGoldenBusTiming);
  engine::Button* watch = WatchButton("GoldenBusWatchButton");
  if (!watch) return;
  watch->onClick.Add(watch, [] {
    AdHandler* handler = AdHandler::instance.Get();
    GameUI* ui = GameUI::instance.Get();
    RewardedsHandler* rewardeds = handler ? handler->GetComponent<RewardedsHandler>() : nullptr;
    if (!rewardeds || !ui || !RewardedAdReady()) return;
    handler->CurrentSource = AdHandler::SourceButton::GoldenBus;
    ui->GoldenBusClick();  // the reason, and the offer goes
    rewardeds->Show(kGoldenBusPlacement);
    ui->DialogClose();
  });
}

}  // namespace

void AddTimedOffers(int) {
  if (GameObject* rush = Named("RushHourButton")) WireRushHour(rush);
  if (GameObject* golden = Named("GoldenBusButton")) WireGoldenBus(golden);
}
