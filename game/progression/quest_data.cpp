/*
 * Builds the three quest lines from short row tables and supplies the functions that measure them.
 * Each row names a measure, a goal and a few optional extras; a shared builder turns the rows into
 * quests, deriving text keys from their position and translating them on the spot. Goals and texts
 * are therefore fixed at build time, while the measures look up the active city, the wallet or the
 * bus manager on each call.
 */
#include "game/progression/quest_data.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "engine/localization.h"
#include "game/core/building_model.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/simulation/active_city.h"
#include "game/simulation/bus_manager.h"

namespace {

using Measure = std::function<double()>;
using BuildingOf = std::shared_ptr<BuildingModel> NewCityModel::*;

// The number of cities a new game has; the catalogue never changes while
// the game runs.
size_t CatalogueCityCount() {
  // Building the default data just to count its cities is done once, on the first call, and the
  // result is kept. An empty translator will do because only the size is used.
  static const size_t count = DefaultGameData::Create(DefaultGameData::Translator{})->Cities.size();
  return count;
}

// The city is looked up inside the returned function, so the measure follows a change of active
// city. It yields 1 or 0, to be met by a goal of 1.
Measure Unlocked(BuildingOf building) {
  return [building] {
    const NewCityModel* city = ActiveCity();
    return city && (city->*building) && (city->*building)->IsUnlocked ? 1.0 : 0.0;
  };
}

// The value lies below the goal of 1 used with it, so the quest never counts as completed.
Measure Never() {
  return [] { return Quest::kNever; };
}

struct Row {
  int32_t id;
  Measure measure;
  double goal;
  std::string value = {};
  std::function<void()> start = {};
  double gems = QuestData::kGems;
  std::string descKey = {};  // when not the line's usual "_desc" key
};

// The "open the next city" description: the second case once the active
// city is the catalogue's last.
std::string NextCityDescKey(int line, int k) {
  const NewCityModel* city = ActiveCity();
  // With three cities, Ids 0 and 1 have a next city and Id 2 does not. Without an active city the
  // second case is chosen.
  const bool hasNext = city && static_cast<size_t>(city->Id) + 1 < CatalogueCityCount();
  return "quest_" + std::to_string(line) + "_" + std::to_string(k) + (hasNext ? "_desc_case_1" : "_desc_case_2");
}

// The rows are taken by value so that their functions and texts can be moved into the quests.
std::vector<Quest> Build(int line, std::vector<Row> rows) {
  std::vector<Quest> quests;
  quests.reserve(rows.size());
  for (size_t i = 0; i < rows.size(); ++i) {
    Row& r = rows[i];
    const std::string stem = "quest_" + std::to_string(line) + "_" + std::to_string(i + 1);
    Quest q;
    q.Id = r.id;
    q.LangHeaderKey = stem + "_header";
    q.LangDescKey = r.descKey.empty() ? stem + "_desc" : r.descKey;
    q.Value = std::move(r.value);
    q.Header = engine::Localization::Translate(q.LangHeaderKey);
    q.Description = q.Value.empty() ? engine::Localization::Translate(q.LangDescKey)
                                    : engine::Localization::Translate(q.LangDescKey, {{"VALUE", q.Value}});
    q.relatedVal = std::move(r.measure);
    q.GoalNumber = r.goal;
    q.IsActive = false;
    q.RewardType = CoinType::Gem;
    q.RewardAmount = r.gems;
    // An empty start action becomes one that does nothing, so InitialFunc can be called without a
    // test.
    q.InitialFunc = r.start ? std::move(r.start) : [] {};
    quests.push_back(std::move(q));
  }
  return quests;
}

// A served-passengers row: the count restarts when the quest becomes current.
Row Served(int32_t id) {
  // Goal and description share this one number, so the text cannot differ from the target even if
  // the capacities grow later.
  const int target = QuestData::PassengerTarget();
  return {id, &QuestData::ServedPassengers, static_cast<double>(target), std::to_string(target),
          &QuestData::ResetServed};
}

Row TicketAt(int32_t id, int level) {
  // The goal is the ticket profit at the given level, while the measure is the current ticket
  // profit, so the two are compared as money and not as levels.
  const double goal = QuestData::TicketProfitOnLevel(level);
  return {id, &QuestData::TicketProfit, goal, MoneyFormat::DefaultV2(goal)};
}

}  // namespace

// Only the city is tested for null; an active city must have its Station record. The same holds
// for Bus and People in the measures below.
double QuestData::StationCapacity() {
  const NewCityModel* city = ActiveCity();
  return city ? city->Station->StationCapacityCurrentVal() : 0;
}

double QuestData::BusCapacity() {
  const NewCityModel* city = ActiveCity();
  return city ? city->Bus->CapacityCurrentVal() : 0;
}

double QuestData::BusSpeedRatio() {
  const NewCityModel* city = ActiveCity();
  if (!city) return 0;
  const float base = city->Bus->Parameters->SpeedBaseVal;
  // A catalogue without a base speed would divide by 0; read as no progress.
  if (!(base > 0)) return 0;
  // A current speed of 5 over a base of 4 reads as 1.25.
  const float ratio = city->Bus->SpeedCurrentVal() / base;
  return static_cast<double>(ratio);
}

double QuestData::PassengerDensity() {
  const NewCityModel* city = ActiveCity();
  return city ? static_cast<double>(city->People->DensityCurrentVal()) : 0;
}

double QuestData::TicketProfit() {
  const NewCityModel* city = ActiveCity();
  return city ? city->Bus->TicketCurrentProfit() : 0;
}

double QuestData::StationType() {
  const NewCityModel* city = ActiveCity();
  return city ? city->Station->StationBuildingType : 0;
}

double QuestData::ProfitPerMinute() {
  const GameHandler* wallet = GameHandler::instance.Get();
  return wallet ? wallet->ProfitPerSecond() * 60 : 0;
}

double QuestData::ServedPassengers() {
  const BusManager* buses = BusManager::instance.Get();
  return buses ? buses->PassengerServedThisSession : 0;
}

double QuestData::TicketProfitOnLevel(int level) {
  const NewCityModel* city = ActiveCity();
  return city ? city->Bus->TicketProfitOnLevel(level) : 0;
}

int QuestData::PassengerTarget() {
  const NewCityModel* city = ActiveCity();
  if (!city) return 0;
  // A station capacity of 12 and a bus capacity of 8 give a target of 120.
  return 10 * std::max(city->Station->StationCapacityCurrentVal(), city->Bus->CapacityCurrentVal());
}

// Clears the same counter that ServedPassengers reads, so passengers carried before the quest
// began do not count.
void QuestData::ResetServed() {
  if (BusManager* buses = BusManager::instance.Get()) buses->PassengerServedThisSession = 0;
}

// Ids go up in steps of 3 in this line and by 1 in the other two. The 1.12 goal is a widened float
// because the measured ratio is one too, so a ratio that rounds to the same float meets it. The
// last row's empty braces skip value and start, to set a reward of 0 and its own description key.
std::vector<Quest> QuestData::GetQuests() const {
  return Build(1, {
                      {0, &StationCapacity, 10},
                      {3, &BusSpeedRatio, static_cast<double>(1.12f)},
                      {6, Unlocked(&NewCityModel::GasTank1), 1},
                      {9, Unlocked(&NewCityModel::GasTank2), 1},
                      {12, &StationCapacity, 45},
                      {15, Unlocked(&NewCityModel::FoodStall), 1},
                      {18, &PassengerDensity, 500},
                      {21, &StationCapacity, 90},
                      {24, Unlocked(&NewCityModel::Billboard), 1},
                      {27, &PassengerDensity, 550},
                      {30, Never(), 1, {}, {}, 0, NextCityDescKey(1, 11)},
                  });
}

// The profit goal of 1e11 is per minute, about 1.67e9 a second.
std::vector<Quest> QuestData::GetQuests2() const {
  return Build(2, {
                      {0, &BusCapacity, 10},
                      TicketAt(1, 50),
                      {2, &StationType, 2},
                      {3, &PassengerDensity, 220},
                      {4, &BusCapacity, 45},
                      {5, &BusSpeedRatio, 2},
                      {6, &ProfitPerMinute, 1e11},
                      {7, &BusCapacity, 90},
                      {8, Unlocked(&NewCityModel::Trees), 1},
                      Served(9),
                  });
}

// The four served-passengers rows are built from the same capacities and so share one target; each
// restarts the count when it becomes current.
std::vector<Quest> QuestData::GetQuests3() const {
  return Build(3, {
                      {0, &PassengerDensity, 75},
                      Served(1),
                      {2, Unlocked(&NewCityModel::Bank), 1},
                      Served(3),
                      TicketAt(4, 90),
                      Served(5),
                      TicketAt(6, 120),
                      Served(7),
                      {8, &BusSpeedRatio, 2.5},
                      {9, Unlocked(&NewCityModel::Decorations), 1},
                      {10, Never(), 1, {}, {}, 0, NextCityDescKey(3, 11)},
                  });
}
