#pragma once
// The upgrade manager of a city scene: applies every purchase that improves
// the active city (the level upgrades, the station building steps and the
// seven buildings) and keeps the upgrade panels and the built objects of the
// city in step with the state.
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

namespace engine {
class Text;
class LocalizedText;
}  // namespace engine
class BuyButton;
struct NewCityModel;

class UpgradesManager : public engine::Component {
 public:
  static inline engine::Instance<UpgradesManager> instance;
  // Raised after every bus-capacity purchase; the bus looks refresh on it.
  static inline engine::Event<> OnUpdateBusCapacity;

  static constexpr int32_t kLastStationBuildingType = 6;

  // The two buy buttons of each purchase: the main one and a second one
  // shown elsewhere.
  engine::Ref<BuyButton> StationCapacityBuyButton, StationCapacityBuyButton2;
  engine::Ref<BuyButton> BusTicketBuyButton, BusTicketBuyButton2;
  engine::Ref<BuyButton> BusSpeedBuyButton, BusSpeedBuyButton2;
  engine::Ref<BuyButton> BusCapacityBuyButton, BusCapacityBuyButton2;
  engine::Ref<BuyButton> PeopleDensityBuyButton, PeopleDensityBuyButton2;
  engine::Ref<BuyButton> NextStationBuyButton, NextStationBuyButton2;
  engine::Ref<BuyButton> BankBuyButton, BankBuyButton2;
  engine::Ref<BuyButton> GasTankBuyButton, GasTankBuyButton2;
  engine::Ref<BuyButton> FoodStallBuyButton, FoodStallBuyButton2;
  engine::Ref<BuyButton> BillboardBuyButton, BillboardBuyButton2;
  engine::Ref<BuyButton> TreesBuyButton, TreesBuyButton2;
  engine::Ref<BuyButton> DecorationsBuyButton, DecorationsBuyButton2;

  // Value labels.
  engine::Ref<engine::Text> StationCapacityValueText, BusTicketValueText, BusSpeedValueText, BusCapacityValueText,
      PeopleDensityValueText;
  // Level labels; StationUpgradeLevel shows the station building type,
  // AttractionLevel the density level.
  engine::Ref<engine::Text> BusTicketLevel, BusSpeedLevel, BusCapacityLevel, StationCapacityLevel, StationUpgradeLevel,
      AttractionLevel;

  // StationBuilding1 ... StationBuilding6 (entry t-1 shows building type t).
  std::array<engine::Ref<engine::GameObject>, 6> StationBuilding;
  // Effects: particle bursts (or objects that play when shown).
  engine::Ref<engine::GameObject> StationUpgradeParticle;
  engine::Ref<engine::GameObject> GasTank1Concrete, GasTank1Built, GasTank2Concrete, GasTank2Built, BankConcrete,
      BankBuilt;
  engine::Ref<engine::GameObject> GasTank1Effect, GasTank2Effect, BankEffect;
  engine::Ref<engine::GameObject> FoodStall, Billboard, Trees, Decorations;
  engine::Ref<engine::GameObject> FoodStallEffect, BillboardEffect, TreesEffect, DecorationsEffect;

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

  // Building operations.
  void UnlockGasTank();
  void UnlockGasTank2();
  void UnlockBank();
  void UnlockFoodStall();
  void UnlockBillboard();
  void UnlockTrees();
  void UnlockDecorations();

  // Refreshes.
  void UpdateAll();
  void UpdateBuildingAppearances();
  void UpdateCosts();
  void UpdateStationAppearance(bool withEffect);

  // The price factor of the half-cost reward: 0.5 while it runs, else 1.
  static double HalfCostMultiplier();

  // The five upgrades of the upgrade sheet that go by levels.
  enum class LevelUpgrade { StationCapacity, BusTicket, BusSpeed, BusCapacity, PeopleDensity };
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
  void PriceLevels(const engine::Ref<BuyButton>& sheet, const engine::Ref<BuyButton>& second, LevelUpgrade kind,
                   double price);
  static void RaiseQueueEvent();
  static void PlayEffect(const engine::Ref<engine::GameObject>& effect);

  std::string hintTerm_;
  std::string hintValue_;
  BuyAmount::Mode buyAmount_ = BuyAmount::Mode::One;
};
