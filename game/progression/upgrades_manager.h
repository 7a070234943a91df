#pragma once
// The upgrade manager of a city scene: applies every purchase that improves
// the active city (the rows of the purchase table: level upgrades, station
// building steps and buildings) and keeps the upgrade panels and the built
// objects of the city in step with the state.
//
// It never charges: a buy button takes the price first and then calls the
// matching operation here; the free-upgrade reward calls the level
// operations without any charge.
//
// Scene references are handles and every one of them is optional: a missing
// button, label or object is skipped, so a scene without panels (tests, the
// headless benchmark) still upgrades correctly.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/progression/buy_amount.h"
#include "game/progression/purchase.h"

namespace engine {
class Text;
class LocalizedText;
}  // namespace engine
class LevelPriceTag;
struct NewCityModel;

class UpgradesManager : public engine::Component {
 public:
  static inline engine::Instance<UpgradesManager> instance;
  // Raised after every bus-capacity purchase; the bus looks refresh on it.
  static inline engine::Event<> OnUpdateBusCapacity;

  static constexpr int32_t kLastStationBuildingType = 6;

  // StationBuilding1 ... StationBuilding6 (entry t-1 shows building type t).
  std::array<engine::Ref<engine::GameObject>, 6> StationBuilding;
  // Effects: particle bursts (or objects that play when shown).
  engine::Ref<engine::GameObject> StationUpgradeParticle;

  // The objects of the city that show one stage of a building purchase
  // (named by its row's stage).
  struct StageViews {
    engine::Ref<engine::GameObject> built, concrete, effect;
  };
  // What shows one purchase: its two buy buttons, the sheet's labels and,
  // for a building, the city's objects.
  struct PurchaseViews {
    engine::Ref<LevelPriceTag> sheet;     // on the upgrade sheet
    engine::Ref<LevelPriceTag> overview;  // in the overview of every purchase
    // Level upgrades: the level and the value; the station step shows the
    // building type as its level.
    engine::Ref<engine::Text> level, value;
    std::array<StageViews, 2> stages;
  };
  PurchaseViews& Views(Purchase kind) { return views_[purchases::Index(kind)]; }
  const PurchaseViews& Views(Purchase kind) const { return views_[purchases::Index(kind)]; }

  // The upgrade sheet's x1 / x10 / Max switch shows its choice here. The
  // choice applies to the sheet's buttons (the first of each level-upgrade
  // pair); the second buttons always buy one level.
  engine::Ref<engine::LocalizedText> BuyAmountLabel;

  // The hint telling what the next station building gives; its parameter
  // "VALUE" carries the percentage.
  engine::Ref<engine::LocalizedText> informative;

  // The hint as last set (also when no label is attached), for the panel and tests.
  const std::string& HintTerm() const { return hintTerm_; }
  const std::string& HintValue() const { return hintValue_; }

  // The entry ActiveCityIndex of the live state's Cities, or null without one.
  static NewCityModel* ActiveCity();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Level operations; each ends with the quest event.
  void UpgradeStationCapacity();
  void UpgradeQueueCapacity();
  void UpgradeBusTicket();
  void UpgradeBusSpeed();
  void UpgradeBusCapacity();
  void UpgradePeopleDensity();
  void UpgradePeopleSpeed();
  void BuyNextStationBuilding();

  // Puts up the next stage of a building purchase (a row of rule
  // Building), plays its effect and the build sound and applies its bonus;
  // ends with the quest event.
  void Unlock(Purchase kind);
  // What a tap on a purchase's buy button does once charged: the level
  // operation, the station step or the building's Unlock.
  void Buy(Purchase kind);

  // Refreshes.
  void UpdateAll();
  void UpdateBuildingAppearances();
  void UpdateCosts();
  void UpdateStationAppearance(bool withEffect);

  // The price factor of the half-cost reward: 0.5 while it runs, else 1.
  static double HalfCostMultiplier();

  // The five upgrades of the upgrade sheet that go by levels.
  using LevelUpgrade = ::LevelUpgrade;
  // The price of the active city's level `ahead` steps beyond the next one
  // of `kind`, as its single purchase would be charged once the levels
  // before it are bought (the half-cost window included); nullopt where the
  // cap ends the upgrade (its buttons hide there) or without an active city.
  static std::optional<double> LevelPrice(LevelUpgrade kind, int32_t ahead);

  // How many levels a tap on the sheet buys; the switch moves x1 -> x10 ->
  // Max -> x1, keeps the choice and re-prices the sheet.
  BuyAmount::Mode CurrentBuyAmount() const { return buyAmount_; }
  void CycleBuyAmount();

 private:
  // The instance answers the rewards' OnBuildingsChanged, OnPricesChanged and
  // OnFreeUpgrade from its first enabling until it is destroyed.
  void ListenToRewards();
  std::array<engine::Connection, 3> rewardConnections_;
  void ApplyStationTypeFactors(NewCityModel& city);
  void SetHint(const char* term, const char* value);
  void RaiseQuestEvent();
  void ShowBuyAmount();
  // The sheet's button of `kind` at the chosen amount, the second one at one level.
  void PriceLevels(const PurchaseViews& views, LevelUpgrade kind, double price);
  static bool AtCap(const NewCityModel& city, LevelUpgrade kind);
  static double NextLevelCost(const NewCityModel& city, LevelUpgrade kind);
  static void RaiseQueueEvent();
  static void PlayEffect(const engine::Ref<engine::GameObject>& effect);

  std::string hintTerm_;
  std::string hintValue_;
  BuyAmount::Mode buyAmount_ = BuyAmount::Mode::One;
  std::array<PurchaseViews, kPurchaseCount> views_;
};
