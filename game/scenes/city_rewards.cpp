/*
 * Creates and wires the boost, advertisement, player-level, bank and service components of a city
 * scene. AddRewardSystems runs the helpers in turn; they meet through object names, looking up
 * labels, buttons and panels already in the scene and storing them in component fields. A name
 * that is not found leaves a null field or skips that component, and nothing is logged here.
 * Services behind an existence check are created only when none exists, while managers such as
 * BoostManager are made on each call, so a scene should make this call once.
 */
#include "game/scenes/city_rewards.h"

#include <cstdlib>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/progression/player_level_handler.h"
#include "game/rewards/ad_button.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/ad_stand_in.h"
#include "game/rewards/ad_unit_controller.h"
#include "game/rewards/bank_collect.h"
#include "game/rewards/boost_bar_manager.h"
#include "game/rewards/boost_manager.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/coin_to_meter.h"
#include "game/services/analytics_controller.h"
#include "game/services/crash_reporter_anchor.h"
#include "game/services/events_sender.h"
#include "game/services/notification_handler.h"
#include "game/services/session_events.h"
#include "game/timers/timer_manager.h"

namespace {

using engine::GameObject;

// The main screen's canvas and its balance meter (see the main screen's builder).
constexpr const char* kCanvasName = "MainScreen";
constexpr int kCoinIcons = 20;
constexpr int kGemIcons = 30;

// The search covers inactive objects because dialog panels are built inactive, and their parts
// must still be found.
GameObject* Named(const std::string& name) { return GameObject::FindIncludingInactive(name); }

// Null means either that no object has this name or that the object lacks a T; callers cannot tell
// the two apart.
template <class T>
T* NamedComponent(const std::string& name) {
  GameObject* o = Named(name);
  return o ? o->GetComponent<T>() : nullptr;
}

// N comes from the field's own array type, so the number of names looked up follows the
// declaration: an array of 6 with prefix "CounterPoints" asks for "CounterPoints0" to
// "CounterPoints5". A missing name gives a null slot and the later slots keep their index.
template <class T, size_t N>
void NamedArray(std::array<engine::Ref<T>, N>& out, const std::string& prefix) {
  for (size_t i = 0; i < N; ++i) {
    // A GameObject is the found object itself, not a component on it, so it must not go through
    // GetComponent; the branch is settled at compile time.
    if constexpr (std::is_same_v<T, GameObject>)
      out[i] = Named(prefix + std::to_string(i));
    else
      out[i] = NamedComponent<T>(prefix + std::to_string(i));
  }
}

// An object that takes its references before it wakes, as a scene builder
// sets fields before the components run.
template <class T, class Wire>
T* Build(const char* name, Wire wire) {
  GameObject* o = GameObject::Create(name);
  // This has to come before AddComponent: on an active object the component could wake inside that
  // call, before wire has filled its fields.
  o->SetActive(false);
  T* c = o->AddComponent<T>();
  wire(*c);
  o->SetActive(true);
  return c;
}

// A variable that is set but empty counts as unset and yields the fallback. The result is copied
// into a string, so it does not depend on the environment's own buffer staying unchanged.
std::string Setting(const char* variable, const char* fallback) {
  const char* value = std::getenv(variable);
  return value && *value ? value : fallback;
}

// ------------------------------------------------------------------ run-long services

void AddRunServices() {
  // The check keeps one controller per run. The block also holds the ApplyAdStandIn call, so that
  // choice is made only when the controller is created, not again for later cities.
  if (!AdUnitController::Instance()) {
    Build<AdUnitController>("AdUnitController", [](AdUnitController& ads) {
      // The stand-in network needs no account; a real one takes its key
      // from the environment, never from the code.
      ads._settings.sdkKey = Setting("DEPOT_AD_SDK_KEY", "local-stand-in");
      ads._settings.androidRewardedUnitId = "rewarded-android";
      ads._settings.iosRewardedUnitId = "rewarded-ios";
      ads._settings.androidInterstitialUnitId = "interstitial-android";
      ads._settings.iosInterstitialUnitId = "interstitial-ios";
      ads._settings.androidBannerUnitId = "banner-android";
      ads._settings.iosBannerUnitId = "banner-ios";
    });
    // Both settings are read with an empty fallback here, so the choice can see that no key was
    // given; the controller's own field would hold the fallback text instead.
    ApplyAdStandIn(ChooseAdStandIn(Setting("DEPOT_AD_SDK_KEY", ""), Setting("DEPOT_AD_STANDIN", "")),
                   engine::AdNetwork::Get().settings());
  }
  if (!AdHandler::instance) GameObject::Create("AdHandler")->AddComponent<AdHandler>();
  if (!AnalyticsController::Instance()) {
    // The key comes from DEPOT_ANALYTICS_KEY (see AnalyticsController).
    Build<AnalyticsController>("AnalyticsController", [](AnalyticsController&) {});
  }
  if (!engine::FindObjectOfType<CrashReporterAnchor>(true))
    GameObject::Create("CrashReporterAnchor")->AddComponent<CrashReporterAnchor>();
}

// ------------------------------------------------------------------ coin shower

// Icon pools under a centre-anchored layer of the main screen, so that the
// icons' local positions are canvas offsets from the centre; the target
// sits where the balance meter is.
void AddCoinSpawner() {
  GameObject* canvas = Named(kCanvasName);
  // The spawner is created even when there is no canvas; its coinTypes list then simply gets no
  // entries from here.
  CoinSpawner* spawner = GameObject::Create("CoinSpawner")->AddComponent<CoinSpawner>();
  if (!canvas) return;
  GameObject* layer = GameObject::Create("CoinShower", &canvas->transform());
  layer->AddComponent<engine::RectTransform>()->Fill();
  GameObject* target = GameObject::Create("CoinTarget", &layer->transform());
  auto* targetRect = target->AddComponent<engine::RectTransform>();
  targetRect->sizeDelta = {10, 10};
  // Measured from the layer's centre with y pointing up, so 860 units above the middle of the
  // screen. If the balance meter moves, this number has to move with it.
  targetRect->SetAnchoredPosition({0, 860});
  auto pool = [&](CoinType type, const char* sprite, int count) {
    Coin coin{type, {}};
    for (int i = 0; i < count; ++i) {
      GameObject* icon = GameObject::Create(std::string(sprite) + "Icon" + std::to_string(i), &layer->transform());
      // Switched off before its components are added, so a pooled icon stays hidden until
      // something activates it.
      icon->SetActive(false);
      icon->AddComponent<engine::RectTransform>()->sizeDelta = {90, 90};
      auto* image = icon->AddComponent<engine::Image>();
      image->sprite = sprite;
      // A flying icon must not catch taps meant for the buttons beneath it.
      image->raycastTarget = false;
      auto* flight = icon->AddComponent<CoinToMeter>();
      flight->moveTo = target;
      coin.coins.emplace_back(icon);
    }
    // Each pool call builds its own Coin, so it can be moved into the list instead of copying its
    // icon references.
    spawner->coinTypes.push_back(std::move(coin));
  };
  // Makes "coinIcon0" to "coinIcon19" and "gemIcon0" to "gemIcon29", 50 icons in all under the one
  // layer.
  pool(CoinType::Coin, "coin", kCoinIcons);
  pool(CoinType::Gem, "gem", kGemIcons);
}

// ------------------------------------------------------------------ boosts

// The boost panels' add buttons follow the advertisements' readiness.
void AddAdButton(const char* name) {
  GameObject* o = Named(name);
  // The object must exist, be a Button and not yet carry an AdButton, so a repeated call does not
  // add a second one.
  if (o && o->GetComponent<engine::Button>() && !o->GetComponent<AdButton>()) o->AddComponent<AdButton>();
}

void AddBoosts() {
  AddAdButton("AddProfitBoostButton");
  AddAdButton("AddSpeedBoostButton");
  // The strings must match the names given to the objects, not the fields: several differ, such as
  // "RemaningProfitBoostProgress", "SpeedBoostObje" and "Tip1IconPool". Changing only one side
  // leaves the field null without any message.
  Build<BoostManager>("BoostManager", [](BoostManager& b) {
    b.AddProfitBoostButton = NamedComponent<engine::Button>("AddProfitBoostButton");
    b.AddProfitBoostButtonText = NamedComponent<engine::LocalizedText>("AddProfitBoostButtonText");
    b.ProfitBoostClaimEffect = Named("ProfitBoostClaimEffect");
    b.RemainingProfitBoostProgress = NamedComponent<engine::Slider>("RemaningProfitBoostProgress");
    b.RemainingProfitBoostTimeText = NamedComponent<engine::Text>("RemainingProfitBoostTimeText");
    NamedArray(b.CounterPoints, "CounterPoints");
    b.profitTimes = Named("profitTimes");
    b.AddSpeedBoostButton = NamedComponent<engine::Button>("AddSpeedBoostButton");
    b.AddSpeedBoostButtonText = NamedComponent<engine::Text>("AddSpeedBoostButtonText");
    b.RemainingSpeedBoostProgress = NamedComponent<engine::Slider>("RemaningSpeedBoostProgress");
    b.RemainingSpeedBoostTimeText = NamedComponent<engine::Text>("RemainingSpeedBoostTimeText");
    b.SpeedBoostTimeText = NamedComponent<engine::Text>("SpeedBoostTimeText");
    b.SpeedBoostObject = Named("SpeedBoostObje");
    NamedArray(b.SpeedBoostCounterPoints, "SpeedBoostCounterPoints");
    // The offer panels are the dialog panels of the two offer states.
    b.HalfCostGiftPanel = Named("HalfCostGift");
    b.InformationImage = Named("InformationImage");
    // The number of markers is not fixed, so the loop runs until the first missing index. Names
    // must be gapless from 0: with discountImages0, 1 and 3 present, only the first two are taken.
    for (int i = 0;; ++i) {
      GameObject* marker = Named("discountImages" + std::to_string(i));
      if (!marker) break;
      b.discountImages.emplace_back(marker);
    }
    b.Bar = NamedComponent<engine::Image>("Bar");
    b.UpgradeGiftPanel = Named("UpgradeGift");
    NamedArray(b.GiftKind1Icons, "Tip1IconPool");
    NamedArray(b.GiftKind2Icons, "Tip2IconPool");
    b.LevelText_1 = NamedComponent<engine::Text>("LevelText_1");
    b.LevelText_2 = NamedComponent<engine::Text>("LevelText_2");
  });
  Build<BoostBarManager>("BoostBarManager", [](BoostBarManager& bars) {
    bars.SpeedBoostBar = NamedComponent<engine::Image>("SpeedBoostBar");
    bars.ProfitBoostBar = NamedComponent<engine::Image>("ProfiteBoostBar");
  });
}

// ------------------------------------------------------------------ the rest

void AddPlayerLevel() {
  Build<PlayerLevelHandler>("PlayerLevelHandler", [](PlayerLevelHandler& p) {
    // Two components of one object are taken here: the plain Text and the LocalizedText that sit
    // together on "PlayerLevelText".
    p.PlayerLevelText = NamedComponent<engine::Text>("PlayerLevelText");
    p.PlayerLevelTextParam = NamedComponent<engine::LocalizedText>("PlayerLevelText");
    p.playerProgressBar = NamedComponent<engine::Slider>("playerProgressBar");
    p.LevelUpButton = Named("LevelUpButton");
    p.RankText = NamedComponent<engine::LocalizedText>("RankText");
  });
}

void AddCollectButton() {
  GameObject* button = Named("AdRewardCollectButton");
  // Register is called only when the component is newly added, so a button that already has one is
  // not registered again from here.
  if (button && !button->GetComponent<AdRewardCollectButton>())
    button->AddComponent<AdRewardCollectButton>()->Register();
}

void AddBank() {
  GameObject* bank = Named("BankBuilt");
  // Stops when the bank has not been built, and also when it is already wired; otherwise a second
  // call would add another click handler and one tap would collect twice.
  if (!bank || bank->GetComponent<BankCollect>()) return;
  BankCollect* collect = bank->AddComponent<BankCollect>();
  collect->CollectButton = Named("BankCollectButton");
  collect->PopUp = Named("BankPopUp");
  collect->PopUpText = NamedComponent<engine::Text>("BankPopUpText");
  collect->MoneyParticle = Named("BankMoneyParticle");
  collect->Fill = NamedComponent<engine::Image>("BankFill");
  if (engine::Button* b = NamedComponent<engine::Button>("BankCollectButton"))
    b->onClick.Add(collect, [ref = engine::Ref<BankCollect>(collect)] {
      // The handler holds a Ref rather than the raw pointer, so a click that arrives after the
      // component is gone does nothing.
      if (BankCollect* c = ref.Get()) c->CollectReward();
    });
}

}  // namespace

// The city index is not used. The main screen, the boost offer panels and the bank's parts must
// exist before this call, since the lookups happen once, here, and are not repeated for objects
// built later.
void AddRewardSystems(int) {
  AddRunServices();
  if (!TimerManager::Instance()) GameObject::Create("TimerManager")->AddComponent<TimerManager>();
  AddCoinSpawner();
  AddBoosts();
  AddPlayerLevel();
  AddCollectButton();
  AddBank();
  GameObject::Create("NotificationHandler")->AddComponent<NotificationHandler>();
  // SessionEvents and EventsSender share one object, with SessionEvents added first.
  GameObject* session = GameObject::Create("SessionEvents");
  session->AddComponent<SessionEvents>();
  session->AddComponent<EventsSender>();
}
