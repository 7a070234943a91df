#pragma once
// The three quest lines as tables. Every call builds a new list from the
// live game state: goals that depend on the state (the ticket profit at a
// level, the passenger targets scaled to the capacities) are fixed at that
// moment, while each quest's measured value keeps reading the active city.
//
// Without a game state or an active city every measured value and computed
// goal reads 0, so a scene without a load still gets well-formed lists.
#include <vector>

#include "engine/component.h"
#include "game/progression/quest.h"

class QuestData : public engine::Component {
 public:
  static constexpr int kLine1Count = 11;
  static constexpr int kLine2Count = 10;
  static constexpr int kLine3Count = 11;
  static constexpr double kGems = 10;

  std::vector<Quest> GetQuests() const;
  std::vector<Quest> GetQuests2() const;
  std::vector<Quest> GetQuests3() const;

  // The measured values the tables use, from the active city.
  static double StationCapacity();
  static double BusCapacity();
  // Bus speed over its base speed, divided in single precision.
  static double BusSpeedRatio();
  static double PassengerDensity();
  static double TicketProfit();
  static double StationType();
  static double ProfitPerMinute();
  static double ServedPassengers();
  // Computed goals.
  static double TicketProfitOnLevel(int level);
  // 10 x the larger of the station and the bus capacity.
  static int PassengerTarget();
  // The start action of the served-passengers quests.
  static void ResetServed();
};
