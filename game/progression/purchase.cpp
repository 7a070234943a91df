/*
 * Holds the fixed table of purchases and answers questions about it. Two small builders fill in
 * the rows, and compile-time checks tie the table's length and order to the enum, so a lookup is a
 * plain array index. The stage functions combine a row with a city's building records to tell what
 * is built and what comes next; they keep no state of their own.
 */
#include "game/progression/purchase.h"

#include <cassert>

namespace {

using Bonus = BuildingBonus::Target;

constexpr PurchaseRow Level(Purchase kind, const char* name, const char* title, PurchaseTab tab, LevelUpgrade level) {
  return {kind, name, title, tab, PurchaseRule::Level, level};
}

// The level field comes before the stages in the row, so it needs some value here; it has no
// meaning for a building.
constexpr PurchaseRow Building(Purchase kind, const char* name, const char* title, PurchaseTab tab,
                               std::array<BuildingStage, 2> stages, BuildingBonus bonus = {}) {
  return {kind, name, title, tab, PurchaseRule::Building, LevelUpgrade::StationCapacity, stages, bonus};
}

// clang-format off
constexpr PurchaseRow kRows[] = {
    Level(Purchase::BusTicket, "BusTicket", "ui_ticket_price", PurchaseTab::Bus, LevelUpgrade::BusTicket),
    Level(Purchase::BusSpeed, "BusSpeed", "ui_bus_speed", PurchaseTab::Bus, LevelUpgrade::BusSpeed),
    Level(Purchase::BusCapacity, "BusCapacity", "ui_bus_capacity", PurchaseTab::Bus, LevelUpgrade::BusCapacity),
    Level(Purchase::StationCapacity, "StationCapacity", "ui_station_capacity", PurchaseTab::Station,
          LevelUpgrade::StationCapacity),
    Level(Purchase::PeopleDensity, "PeopleDensity", "ui_passenger_flow", PurchaseTab::Crowd,
          LevelUpgrade::PeopleDensity),
    {Purchase::NextStation, "NextStation", "ui_station_building", PurchaseTab::Station, PurchaseRule::StationStep},
    Building(Purchase::GasTank, "GasTank", "ui_gas_tank", PurchaseTab::Station,
             {{{&NewCityModel::GasTank1, "GasTank1Built", "GasTank1Concrete", "GasTank1Effect"},
               {&NewCityModel::GasTank2, "GasTank2Built", "GasTank2Concrete", "GasTank2Effect"}}}),
    Building(Purchase::Bank, "Bank", "ui_bank", PurchaseTab::Station,
             {{{&NewCityModel::Bank, "BankBuilt", "BankConcrete", "BankEffect"}}}),
    Building(Purchase::FoodStall, "FoodStall", "ui_food_stall", PurchaseTab::Station,
             {{{&NewCityModel::FoodStall, "FoodStall", nullptr, "FoodStallEffect"}}}),
    Building(Purchase::Billboard, "Billboard", "ui_billboard", PurchaseTab::Crowd,
             {{{&NewCityModel::Billboard, "Billboard", nullptr, "BillboardEffect"}}}, {Bonus::Arrivals, 1.1f}),
    Building(Purchase::Trees, "Trees", "ui_trees", PurchaseTab::Bus,
             {{{&NewCityModel::Trees, "Trees", nullptr, "TreesEffect"}}}, {Bonus::Fares, 1.1f}),
    Building(Purchase::Decorations, "Decorations", "ui_decorations", PurchaseTab::Bus,
             {{{&NewCityModel::Decorations, "Decorations", nullptr, "DecorationsEffect"}}}, {Bonus::Fares, 1.2f}),
};
// clang-format on
static_assert(std::size(kRows) == kPurchaseCount);

// Row() indexes the table by enum value, so two swapped rows would quietly return the wrong
// purchase; this turns that into a compile error.
constexpr bool InOrder() {
  for (size_t i = 0; i < std::size(kRows); ++i)
    if (static_cast<size_t>(kRows[i].kind) != i) return false;
  return true;
}
static_assert(InOrder(), "the rows follow the order of Purchase");

}  // namespace

namespace purchases {

std::span<const PurchaseRow> All() { return kRows; }

// The range check exists only in builds with assertions enabled, so callers must pass a real enum
// value.
const PurchaseRow& Row(Purchase kind) {
  assert(Index(kind) < kPurchaseCount);
  return kRows[Index(kind)];
}

// Used stages must come first in the array, since the functions below read indexes 0 to n - 1.
// GasTank gives 2, Bank 1 and a level row 0.
size_t StageCount(const PurchaseRow& row) {
  size_t n = 0;
  for (const BuildingStage& stage : row.stages)
    if (stage.model) ++n;
  return n;
}

// With the first gas tank standing this returns 1, and with both standing still 1, so AllBuilt is
// needed to tell the two apart. The city must hold a record for each stage used.
size_t NextStage(const PurchaseRow& row, const NewCityModel& city) {
  const size_t n = StageCount(row);
  for (size_t i = 0; i < n; ++i)
    if (!(city.*row.stages[i].model)->IsUnlocked) return i;
  // The test for 0 keeps the unsigned n - 1 from wrapping around.
  return n == 0 ? 0 : n - 1;
}

bool AllBuilt(const PurchaseRow& row, const NewCityModel& city) {
  const size_t n = StageCount(row);
  return n > 0 && (city.*row.stages[n - 1].model)->IsUnlocked;
}

}  // namespace purchases
