/*
 * Converts the live game state to a flat list of named doubles and back. Writing walks the globals
 * and then the cities, pairing key tables with value arrays by position. Reading creates a
 * catalogue state and overlays it through a KeyReader, which notes a missing key instead of
 * stopping, so a missing key is reported only after the last required read. A complete overlay
 * then passes through RepairRanges and last through the station type rule, so the rule sees types
 * already in range. Writer and reader name the per-city keys separately, so a key that is to be
 * loaded back needs both.
 */
#include "game/persistence/save_dictionary.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <unordered_map>

#include "game/core/city_buildings.h"
#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/station_type_rule.h"

namespace {

// Per-city base names in writing order; `read` marks the ones loaded back.
// The buildings' keys come from their table (every one is loaded back).
struct CityField {
  const char* base;
  bool read;
};
// The order here is the order in the file and has to match the values array in
// WriteDataToDictionary entry by entry. CityStationCapacityMultiplier is written from a computed
// value and the reader never asks for it, so a save without it still loads.
constexpr CityField kCityFields[] = {
    {"CityUnlocked", true},
    {"CityStationType", true},
    {"CityStationCapacityLevel", true},
    {"CityStationCapacityMultiplier", false},
    {"CityStationAttractionLevel", true},
    {"CityStationAttractionMultiplier", true},
    {"CityBusTicketLevel", true},
    {"CityBusTicketMultiplier", true},
    {"CityBusSpeedLevel", true},
    {"CityBusCapacityLevel", true},
    // ... then one key for each of kCityBuildings, in its order, and last:
};
// These follow the building flags in the file, so they stand in a table of their own: the keys in
// between come from kCityBuildings.
constexpr CityField kCityFieldsAfterBuildings[] = {
    {"StationMultiplierTicket", true},
    {"StationMultiplierCapacity", true},
};
// Serves to reserve space: 10 leading keys, one per building and 2 trailing ones.
constexpr size_t kKeysPerCity = std::size(kCityFields) + kCityBuildingCount + std::size(kCityFieldsAfterBuildings);

// The result has to be exactly 1.0 for true, as KeyReader::Bool accepts nothing else.
double FromBool(bool v) { return v ? 1.0 : 0.0; }

// Looks keys up and remembers the first one that is missing.
class KeyReader {
 public:
  // emplace leaves an existing entry alone, so when a key occurs twice in the list its first value
  // counts.
  explicit KeyReader(const SaveDictionary::Pairs& dic) {
    index_.reserve(dic.size());
    for (const auto& [key, value] : dic) index_.emplace(key, value);
  }
  // Asking here does not mark the key as missing, which is how optional keys differ from required
  // ones.
  bool Has(const std::string& key) const { return index_.count(key) != 0; }
  // A missing key yields 0.0 so that the caller can read on without a test after each line. The
  // first missing name is kept, and the caller has to look at missing() before it uses what was
  // read.
  double Get(const std::string& key) {
    auto it = index_.find(key);
    if (it != index_.end()) return it->second;
    if (missing_.empty()) missing_ = key;
    return 0.0;
  }
  // A stored 0.5, 2.0 or NaN reads as false, and so does a missing key.
  bool Bool(const std::string& key) { return Get(key) == 1.0; }
  int32_t Int(const std::string& key) { return SaveDictionary::ToInt(Get(key)); }
  float Float(const std::string& key) { return SaveDictionary::ToFloat(Get(key)); }
  const std::string& missing() const { return missing_; }

 private:
  std::unordered_map<std::string, double> index_;
  std::string missing_;
};

// Brings loaded values into their ranges and names each one that was not.
class RangeRepair {
 public:
  explicit RangeRepair(std::vector<std::string>& repaired) : repaired_(repaired) {}
  // Both ends belong to the range, and the key is listed only when the value changed: with 1 to
  // 1000000, a level of 0 becomes 1 and is listed, while a level of 1 stays unlisted.
  void Int(const std::string& key, int32_t& value, int32_t lo, int32_t hi) {
    const int32_t fixed = std::clamp(value, lo, hi);
    if (fixed != value) repaired_.push_back(key);
    value = fixed;
  }
  // NaN and the infinities take the fallback rather than an end of the range, since clamp cannot
  // order a NaN. With a range of 0 to 2, 3.5 becomes 2 but infinity becomes the fallback.
  void Float(const std::string& key, float& value, float lo, float hi, float fallback) {
    const float fixed = std::isfinite(value) ? std::clamp(value, lo, hi) : fallback;
    // NaN equals nothing, itself included, so a NaN is listed whatever the fallback is.
    if (!(fixed == value)) repaired_.push_back(key);
    value = fixed;
  }
  void Money(const std::string& key, double& value) {
    // Money has no upper limit: a finite positive amount stands, and a negative, NaN or infinite
    // one becomes 0.
    const double fixed = std::isfinite(value) && value > 0 ? value : 0.0;
    if (!(fixed == value)) repaired_.push_back(key);
    value = fixed;
  }

 private:
  std::vector<std::string>& repaired_;
};

// Works in place and lists each repaired value under its key in the file. Only the first `cities`
// cities are visited, as the rest still hold catalogue values. `fresh` has to be a separate,
// untouched state, because `data` already carries the saved multipliers that may need replacing.
void RepairRanges(NewGameDataModel& data, size_t cities, const NewGameDataModel& fresh,
                  std::vector<std::string>& repaired) {
  constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();
  RangeRepair fix(repaired);
  fix.Int("PlayerLevel", data.Player->Level, 1, SaveDictionary::kMaxLevel);
  fix.Float("PlayerProgress", data.Player->CurrentProgress, 0.0f, FLT_MAX, 0.0f);
  fix.Float("ProfitBoostDuration", data.Boosts->ProfitBoostDuration, 0.0f, SaveDictionary::kMaxBoostSeconds, 0.0f);
  fix.Int("ProfitBoostCount", data.Boosts->ProfitBoostCounter, 0, kIntMax);
  fix.Float("SpeedBoostDuration", data.Boosts->SpeedBoostDuration, 0.0f, SaveDictionary::kMaxBoostSeconds, 0.0f);
  fix.Int("SpeedBoostCount", data.Boosts->SpeedBoostCounter, 0, kIntMax);
  fix.Money("CurrentBalance", data.CurrentBalance);
  fix.Int("CurrentGemBalance", data.CurrentGemBalance, 0, kIntMax);
  for (size_t i = 0; i < cities; ++i) {
    NewCityModel& city = *data.Cities[i];
    const NewCityModel& freshCity = *fresh.Cities[i];
    auto key = [i](const char* base) { return SaveDictionary::CityKey(base, i); };
    constexpr int32_t kLevel = SaveDictionary::kMaxLevel;
    constexpr float kMult = SaveDictionary::kMaxMultiplier;
    // The type is held to 0 to 6, so a saved 9 becomes 6 and a saved -1 becomes 0.
    fix.Int(key("CityStationType"), city.Station->StationBuildingType, 0, 6);
    fix.Int(key("CityStationCapacityLevel"), city.Station->StationCapacityLevel, 1, kLevel);
    fix.Int(key("CityStationAttractionLevel"), city.People->DensityLevel, 1, kLevel);
    fix.Int(key("CityBusTicketLevel"), city.Bus->TicketLevel, 1, kLevel);
    fix.Int(key("CityBusSpeedLevel"), city.Bus->SpeedLevel, 1, kLevel);
    fix.Int(key("CityBusCapacityLevel"), city.Bus->CapacityLevel, 1, kLevel);
    // A multiplier that is not finite takes this city's catalogue value, whereas a negative one is
    // clamped to 0.
    fix.Float(key("CityStationAttractionMultiplier"), city.People->DensityMultiplier, 0.0f, kMult,
              freshCity.People->DensityMultiplier);
    fix.Float(key("CityBusTicketMultiplier"), city.Bus->ProfitMultiplier, 0.0f, kMult, freshCity.Bus->ProfitMultiplier);
    fix.Float(key("StationMultiplierTicket"), city.Bus->TicketMultiplier, 0.0f, kMult, freshCity.Bus->TicketMultiplier);
    fix.Float(key("StationMultiplierCapacity"), city.Station->CapacityMultiplier2, 0.0f, kMult,
              freshCity.Station->CapacityMultiplier2);
  }
}

}  // namespace

// City 0 gives CityUnlocked01, city 1 gives CityUnlocked11 and city 10 gives CityUnlocked101.
std::string SaveDictionary::CityKey(const std::string& baseName, size_t cityIndex) {
  return baseName + std::to_string(cityIndex) + "1";
}

// The bounds are tested before the cast because casting a double whose whole part no int32_t holds
// is undefined in C++. 3.9 gives 3, -3.9 gives -3 and 1e12 gives 2147483647.
int32_t SaveDictionary::ToInt(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

float SaveDictionary::ToFloat(double value) {
  // Halfway between FLT_MAX and the next power of two: IEEE rounds anything
  // from here on to infinity, and a plain cast of it is undefined in C++.
  constexpr double kOverflow = 0x1.ffffffp127;
  if (value >= kOverflow) return std::numeric_limits<float>::infinity();
  if (value <= -kOverflow) return -std::numeric_limits<float>::infinity();
  // From FLT_MAX up to the halfway point the nearest float is FLT_MAX. A NaN fails each of these
  // comparisons, reaches the cast and stays NaN.
  if (value > FLT_MAX) return FLT_MAX;
  if (value < -FLT_MAX) return -FLT_MAX;
  return static_cast<float>(value);
}

SaveDictionary::Pairs SaveDictionary::WriteDataToDictionary(const NewGameDataModel& data, int32_t currentGemBalance) {
  Pairs dic;
  // 13 is the number of global keys written below, the gem balance included.
  dic.reserve(13 + kKeysPerCity * data.Cities.size());
  const GameSettingModel& settings = *data.GameSettings;
  const PlayerModel& player = *data.Player;
  const BoostModel& boosts = *data.Boosts;
  dic.emplace_back("Music", FromBool(settings.Music));
  dic.emplace_back("SFX", FromBool(settings.SoundFx));
  dic.emplace_back("Haptic", FromBool(settings.HapticFeedBack));
  dic.emplace_back("IsTutorialCompleted", FromBool(player.IsTutorialCompleted));
  dic.emplace_back("PlayerLevel", player.Level);
  dic.emplace_back("PlayerProgress", player.CurrentProgress);
  dic.emplace_back("ActiveCity", data.ActiveCityIndex);
  dic.emplace_back("ProfitBoostDuration", boosts.ProfitBoostDuration);
  dic.emplace_back("ProfitBoostCount", boosts.ProfitBoostCounter);
  dic.emplace_back("SpeedBoostDuration", boosts.SpeedBoostDuration);
  dic.emplace_back("SpeedBoostCount", boosts.SpeedBoostCounter);
  dic.emplace_back("CurrentBalance", data.CurrentBalance);
  dic.emplace_back("CurrentGemBalance", currentGemBalance);
  for (size_t i = 0; i < data.Cities.size(); ++i) {
    const NewCityModel& city = *data.Cities[i];
    const double values[] = {
        FromBool(city.IsUnlocked),
        static_cast<double>(city.Station->StationBuildingType),
        static_cast<double>(city.Station->StationCapacityLevel),
        city.Station->CapacityMultiplier(),
        static_cast<double>(city.People->DensityLevel),
        city.People->DensityMultiplier,
        static_cast<double>(city.Bus->TicketLevel),
        city.Bus->ProfitMultiplier,
        static_cast<double>(city.Bus->SpeedLevel),
        static_cast<double>(city.Bus->CapacityLevel),
    };
    // Compares lengths only: a key added on one side stops the build, but two swapped entries
    // would be stored under each other's keys.
    static_assert(std::size(values) == std::size(kCityFields));
    for (size_t f = 0; f < std::size(kCityFields); ++f) dic.emplace_back(CityKey(kCityFields[f].base, i), values[f]);
    for (const CityBuilding& building : kCityBuildings)
      dic.emplace_back(CityKey(building.saveKey, i), FromBool((city.*building.model)->IsUnlocked));
    const double after[] = {
        city.Bus->TicketMultiplier,
        city.Station->CapacityMultiplier2,
    };
    static_assert(std::size(after) == std::size(kCityFieldsAfterBuildings));
    for (size_t f = 0; f < std::size(after); ++f)
      dic.emplace_back(CityKey(kCityFieldsAfterBuildings[f].base, i), after[f]);
  }
  return dic;
}

SaveResult<SaveDictionary::Loaded> SaveDictionary::ReadDataFromDictionary(const Pairs& dic) {
  Loaded loaded;
  loaded.GameData = DefaultGameData::Create();
  NewGameDataModel& data = *loaded.GameData;
  KeyReader in(dic);
  data.GameSettings->Music = in.Bool("Music");
  data.GameSettings->SoundFx = in.Bool("SFX");
  data.GameSettings->HapticFeedBack = in.Bool("Haptic");
  data.Player->IsTutorialCompleted = in.Bool("IsTutorialCompleted");
  data.Player->Level = in.Int("PlayerLevel");
  data.Player->CurrentProgress = in.Float("PlayerProgress");
  data.ActiveCityIndex = in.Int("ActiveCity");
  data.Boosts->ProfitBoostDuration = in.Float("ProfitBoostDuration");
  data.Boosts->ProfitBoostCounter = in.Int("ProfitBoostCount");
  data.Boosts->SpeedBoostDuration = in.Float("SpeedBoostDuration");
  data.Boosts->SpeedBoostCounter = in.Int("SpeedBoostCount");
  data.CurrentBalance = in.Get("CurrentBalance");
  // Without this key the catalogue's gem balance stands and the load still succeeds.
  if (in.Has("CurrentGemBalance")) data.CurrentGemBalance = in.Int("CurrentGemBalance");

  // The file does not store a number of cities, so it is counted from the keys that contain
  // CityUnlocked. If the save has fewer cities than the catalogue, the remaining ones stay as
  // created.
  size_t cities = 0;
  for (const auto& pair : dic)
    if (pair.first.find("CityUnlocked") != std::string::npos) ++cities;
  // Has to come before the loop, which would otherwise index past the end of data.Cities.
  if (cities > data.Cities.size()) {
    return SaveFailure{SaveError::UnexpectedShape, "the save counts " + std::to_string(cities) +
                                                       " cities, the catalogue has " +
                                                       std::to_string(data.Cities.size())};
  }
  for (size_t i = 0; i < cities; ++i) {
    NewCityModel& city = *data.Cities[i];
    auto key = [i](const char* base) { return CityKey(base, i); };
    city.IsUnlocked = in.Bool(key("CityUnlocked"));
    city.Station->StationBuildingType = in.Int(key("CityStationType"));
    city.Station->StationCapacityLevel = in.Int(key("CityStationCapacityLevel"));
    city.People->DensityLevel = in.Int(key("CityStationAttractionLevel"));
    city.People->DensityMultiplier = in.Float(key("CityStationAttractionMultiplier"));
    city.Bus->TicketLevel = in.Int(key("CityBusTicketLevel"));
    city.Bus->ProfitMultiplier = in.Float(key("CityBusTicketMultiplier"));
    city.Bus->SpeedLevel = in.Int(key("CityBusSpeedLevel"));
    city.Bus->CapacityLevel = in.Int(key("CityBusCapacityLevel"));
    for (const CityBuilding& building : kCityBuildings)
      (city.*building.model)->IsUnlocked = in.Bool(key(building.saveKey));
    city.Bus->TicketMultiplier = in.Float(key("StationMultiplierTicket"));
    city.Station->CapacityMultiplier2 = in.Float(key("StationMultiplierCapacity"));
  }
  // The zeros that stood in for missing keys go no further, because the half-filled state is
  // dropped here.
  if (!in.missing().empty()) {
    return SaveFailure{SaveError::UnexpectedShape, "the save has no key \"" + in.missing() + "\""};
  }
  if (in.Has("ActiveQuestIndex")) loaded.ActiveQuest = in.Int("ActiveQuestIndex");
  RepairRanges(data, cities, *DefaultGameData::Create(), loaded.Repaired);
  // The saved station multipliers are what the type granted when saved; the
  // type's rule is what stands.
  StationTypeRule::Apply(data);
  return loaded;
}
