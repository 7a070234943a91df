/*
 * Holds the old state as nested structs that own their parts by value, so a filled model stays
 * valid after the parsed document is gone. The reader fills it field by field, and the conversion
 * then copies a subset into the current state. Numbers start at zero and flags at false.
 */
#pragma once
// The state graph the game saved before the dictionary format ("default.dat"),
// as plain data: the classes of the library "Core" with their stored fields in
// declared order. Only read, to convert an old installation once.
#include <cstdint>
#include <string>
#include <vector>

#include "game/persistence/net_date_time.h"

namespace legacy {

struct GameDataModel {
  // Level, CurrentProgress and IsTutorialCompleted reach the new state; the target, reward and
  // multiplier fields are read but not converted.
  struct PlayerModel {
    int32_t Level = 0;
    float CurrentProgress = 0;
    double CurrentLevelTarget = 0;
    bool IsTutorialCompleted = false;
    float GlobalProfitMultiplier = 0;
    float GlobalSpeedMultiplier = 0;
    double BaseLevelReward = 0;
    float LevelRewardMultiplier = 0;
  };
  struct GameSettingModel {
    bool Music = false;
    bool SoundFx = false;
    bool Notifications = false;
    bool HapticFeedBack = false;
  };
  struct BoostModel {
    float ProfitBoostDuration = 0;
    int32_t ProfitBoostCounter = 0;
    float SpeedBoostDuration = 0;
    int32_t SpeedBoostCounter = 0;
    float FreeRewardTimer = 0;
    int32_t FreeRewardProgress = 0;
  };
  // The mix of float, double and int32_t follows the stored fields: the reader asks for each one
  // by its own primitive type, so a type changed here must be matched by the accessor used there.
  struct BusParameters {
    double TicketBaseCost = 0;
    double TicketBaseProfit = 0;
    double TicketCostIncrease = 0;
    double TicketProfitIncrease = 0;
    double SpeedBaseCost = 0;
    float SpeedBaseVal = 0;
    double SpeedCostIncrease = 0;
    double SpeedValIncrease = 0;
    double CapacityBaseCost = 0;
    int32_t CapacityBaseVal = 0;
    double CapacityCostIncrease = 0;
  };
  struct StationParameters {
    int32_t StationCapacityBaseVal = 0;
    double StationCapacityBaseCost = 0;
    double StationCapacityCostIncrease = 0;
    int32_t QueueCapacityBaseVal = 0;
    double QueueCapacityBaseCost = 0;
    double QueueCapacityCostIncrease = 0;
  };
  struct PeopleParameters {
    float DensityBaseVal = 0;
    double DensityBaseCost = 0;
    double DensityCostIncrease = 0;
    double DensityValIncrease = 0;
    float SpeedBaseVal = 0;
    double SpeedBaseCost = 0;
    double SpeedCostIncrease = 0;
    double SpeedValIncrease = 0;
  };
  struct BuildingModel {
    std::string Name;
    double Cost = 0;
    bool IsUnlocked = false;
  };
  struct BusModel {
    BusParameters Parameters;
    int32_t TicketLevel = 0;
    int32_t SpeedLevel = 0;
    int32_t CapacityLevel = 0;
  };
  // The conversion takes the building type, the people count and the station capacity level. The
  // cost list is read from an array of doubles of whatever length the save holds.
  struct StationModel {
    StationParameters Parameters;
    int32_t StationBuildingType = 0;
    std::vector<double> StationBuildingTypeCosts;
    int32_t CurrentPeopleCountInStation = 0;
    int32_t CurrentPeopleWaitingInLine = 0;
    int32_t StationCapacityLevel = 0;
    int32_t QueueCapacityLevel = 0;
  };
  struct PeopleModel {
    PeopleParameters Parameters;
    int32_t DensityLevel = 0;
    int32_t SpeedLevel = 0;
  };
  // The position in Cities, not Id, decides which catalogue city receives these values.
  struct CityModel {
    int32_t Id = 0;
    std::string Name;
    bool IsUnlocked = false;
    double UnlockCost = 0;
    BusModel Bus;
    PeopleModel People;
    StationModel Station;
    BuildingModel GasTank1;
    BuildingModel GasTank2;
    BuildingModel Bank;
  };

  std::string WorldName;
  int32_t ActiveCityIndex = 0;
  PlayerModel Player;
  double CurrentBalance = 0;
  // Set last by the reader, once the rest of the graph has been read without failure.
  NetDateTime TimeStamp;
  GameSettingModel GameSettings;
  std::vector<CityModel> Cities;
  BoostModel Boosts;
};

}  // namespace legacy
