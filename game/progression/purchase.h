#pragma once
// Everything the player buys in a city's upgrade panels, as one table: what
// each purchase is, how it is priced and applied, and the names of its views
// (the two buy buttons, its card, the objects of the city that show it).
//
// A building is added by a record field of NewCityModel, its row in
// kCityBuildings (catalogue name and save key, with its price in every
// city's row of the default data) and its row here; the upgrade manager, the
// panels, the overview and the save take it from there. The scene gives its
// card an icon and a colour, and the city's props the objects its stages
// name (a missing one is skipped).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "game/core/building_model.h"
#include "game/core/new_city_model.h"

// The five upgrades that go by levels.
enum class LevelUpgrade { StationCapacity, BusTicket, BusSpeed, BusCapacity, PeopleDensity };

// In the order of the overview, which lists every purchase.
enum class Purchase : int32_t {
  BusTicket,
  BusSpeed,
  BusCapacity,
  StationCapacity,
  PeopleDensity,
  NextStation,
  GasTank,
  Bank,
  FoodStall,
  Billboard,
  Trees,
  Decorations,
};
inline constexpr size_t kPurchaseCount = 12;

// The panel of the upgrade sheet that holds a purchase's card.
enum class PurchaseTab { Station, Bus, Crowd };

// How a purchase is priced and what buying it does.
enum class PurchaseRule {
  Level,        // one level more; priced by the level's formula, hidden at the cap
  StationStep,  // the next station building; priced by the station's step costs
  Building,     // puts up the next of its buildings; priced by that building's cost
};

// One building a purchase puts up, and the objects of the city that show it.
struct BuildingStage {
  std::shared_ptr<BuildingModel> NewCityModel::*model = nullptr;  // null: no such stage
  const char* built = nullptr;                                    // shown once it stands
  const char* concrete = nullptr;  // its bare ground, shown until then; null where there is none
  const char* effect = nullptr;    // plays as it is built
};

// What a building gives once it stands: a factor on one of the city's
// multipliers.
struct BuildingBonus {
  enum class Target { None, Arrivals, Fares };  // People->DensityMultiplier, Bus->ProfitMultiplier
  Target target = Target::None;
  float factor = 1.0f;
};

struct PurchaseRow {
  Purchase kind;
  // Its buttons are named name + "BuyButton" (on the sheet) and name +
  // "BuyButton2" (in the overview); scripts tap them by these names.
  const char* name;
  const char* title;  // term key of its card's title
  PurchaseTab tab;
  PurchaseRule rule;
  LevelUpgrade level = LevelUpgrade::StationCapacity;  // Level only
  // Building only: put up in this order, one a purchase; the offer ends
  // once the last one stands.
  std::array<BuildingStage, 2> stages{};
  BuildingBonus bonus{};
};

namespace purchases {

// Every row, in the order of Purchase.
std::span<const PurchaseRow> All();
const PurchaseRow& Row(Purchase kind);
inline size_t Index(Purchase kind) { return static_cast<size_t>(kind); }

// The stages a building row uses (1 or 2); 0 for other rules.
size_t StageCount(const PurchaseRow& row);
// The stage the next purchase of a building row puts up: the first that does
// not stand yet, or the last when all do.
size_t NextStage(const PurchaseRow& row, const NewCityModel& city);
// A building row is offered until its last stage stands.
bool AllBuilt(const PurchaseRow& row, const NewCityModel& city);

}  // namespace purchases
