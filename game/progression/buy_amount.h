#pragma once
// How many levels one tap on an upgrade's price buys on the upgrade sheet:
// one (the plain purchase), up to ten, or as many as the balance covers. The
// choice is the player's and is kept in the preference store, so it outlives
// restarts and city changes.
#include <cstdint>

class BuyAmount {
 public:
  enum class Mode : int32_t { One = 0, Ten = 1, Max = 2 };

  // Preference-store key of the choice (int, the Mode's value; One when absent).
  static constexpr const char* kPrefKey = "BuyAmount";
  // The most levels one Max tap buys. Prices grow geometrically, so no
  // balance of the game reaches it in play; it bounds the work of a tap when
  // a save holds an absurd balance.
  static constexpr int32_t kMaxLevels = 1000;

  // The stored choice; a value that is no Mode reads as One, with a warning.
  static Mode Load();
  static void Store(Mode mode);
  // x1 -> x10 -> Max -> x1.
  static Mode Next(Mode mode);
  // The most levels a tap buys in `mode`: 1, 10 or kMaxLevels.
  static int32_t Limit(Mode mode);
  // The term key of the switch's label in `mode`.
  static const char* Term(Mode mode);
};
