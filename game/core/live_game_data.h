#pragma once

#include <cstdint>

struct NewGameDataModel;

// The one game state the running game plays with. Some derived upgrade
// values depend on it rather than on their own record (a running profit
// boost doubles the ticket profit of every city, including records of a
// catalogue copy), so they look it up here.
//
// The persistence service, which owns the state, calls Set whenever it
// creates or replaces its root and Set(nullptr) before the root goes away.
// The pointer is not owning.
class LiveGameData {
 public:
  static void Set(NewGameDataModel* root);
  static NewGameDataModel* Get();

  // Boosts.ProfitBoostMultiplier of the live state; 1 while there is none,
  // so formulas read before the first load give the unboosted value.
  static int32_t ProfitBoostMultiplier();
};
