#pragma once
// The two conversions between the live game state and the flat dictionary of
// the save file. Writing lists the global keys, then each city's keys, always
// in the same order (the file keeps it). Reading starts from a fresh catalogue
// state and lays the saved levels, flags, multipliers and balances over it;
// everything else (prices, tuning constants) comes from the catalogue.
//
// Values are stored as doubles: a bool as 1.0 or 0.0 and read back as true
// exactly when it is 1.0; an int exactly, read back truncated towards zero; a
// float widened, read back narrowed.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/save_result.h"

struct NewGameDataModel;

class SaveDictionary {
 public:
  using Pairs = std::vector<std::pair<std::string, double>>;

  // Per-city keys are the base name, the city index and then a constant "1".
  static std::string CityKey(const std::string& baseName, size_t cityIndex);

  // `currentGemBalance` is the wallet's live gem balance, which is saved in
  // place of the state's own copy.
  static Pairs WriteDataToDictionary(const NewGameDataModel& data, int32_t currentGemBalance);

  struct Loaded {
    std::shared_ptr<NewGameDataModel> GameData;
    // "ActiveQuestIndex" of saves from earlier builds, truncated; the caller
    // stores it under the preference key "ActiveQuest".
    std::optional<int32_t> ActiveQuest;
    // The saved values that were outside their range and were brought into it.
    std::vector<std::string> Repaired;
  };
  // Largest upgrade level read back; far above any played game, and low
  // enough that the next level and its price are still computed exactly.
  static constexpr int32_t kMaxLevel = 1000000;
  // Largest saved multiplier: every factor the buildings and station types
  // grant multiplies to less.
  static constexpr float kMaxMultiplier = 2.0f;
  // Largest remaining time of a profit or speed boost (12 hours).
  static constexpr float kMaxBoostSeconds = 43200.0f;
  // A fresh catalogue state overlaid with `dic`, every value brought into its
  // valid range (a value that is not a finite number takes its fresh value),
  // so an edited or damaged save still plays as a sane game. Fails (and the caller keeps
  // its state) when a required key is missing or the dictionary counts more
  // cities than the catalogue has. The time stamp is not part of `dic`.
  static SaveResult<Loaded> ReadDataFromDictionary(const Pairs& dic);

  // The double-to-int and double-to-float readings. Values no int holds
  // saturate and NaN reads as 0, where the class library leaves the result
  // to the processor; floats overflow to infinity as in IEEE arithmetic.
  static int32_t ToInt(double value);
  static float ToFloat(double value);
};
