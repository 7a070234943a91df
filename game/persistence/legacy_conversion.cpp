/*
 * Starts from a fresh catalogue state and overwrites just the player's progress with values from
 * the old graph, so costs, names and base parameters stay the catalogue's. Cities are paired by
 * list position; the old Id and Name are not consulted. The station type rule runs last, over the
 * finished state.
 */
#include "game/persistence/legacy_conversion.h"

#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/station_type_rule.h"
#include "game/persistence/net_date_time.h"

SaveResult<std::shared_ptr<NewGameDataModel>> LegacyConversion::ConvertOldVersionDataToNew(
    const legacy::GameDataModel& old) {
  std::shared_ptr<NewGameDataModel> data = DefaultGameData::Create();
  // Checked before anything is copied, because the loop below indexes the catalogue with the old
  // list's index. A shorter old list is accepted: the catalogue cities past its end keep their
  // default state.
  if (old.Cities.size() > data->Cities.size()) {
    return SaveFailure{SaveError::UnexpectedShape, "the legacy save lists " + std::to_string(old.Cities.size()) +
                                                       " cities, the catalogue has " +
                                                       std::to_string(data->Cities.size())};
  }
  data->ActiveCityIndex = old.ActiveCityIndex;
  data->CurrentBalance = old.CurrentBalance;
  data->TimeStamp = old.TimeStamp.ToDateTime();
  for (size_t i = 0; i < old.Cities.size(); ++i) {
    const legacy::GameDataModel::CityModel& from = old.Cities[i];
    NewCityModel& to = *data->Cities[i];
    to.IsUnlocked = from.IsUnlocked;
    to.Station->StationBuildingType = from.Station.StationBuildingType;
    to.Station->CurrentPeopleCountInStation = from.Station.CurrentPeopleCountInStation;
    to.Station->StationCapacityLevel = from.Station.StationCapacityLevel;
    to.GasTank1->IsUnlocked = from.GasTank1.IsUnlocked;
    to.GasTank2->IsUnlocked = from.GasTank2.IsUnlocked;
    to.Bank->IsUnlocked = from.Bank.IsUnlocked;
    to.Bus->CapacityLevel = from.Bus.CapacityLevel;
    to.Bus->SpeedLevel = from.Bus.SpeedLevel;
    to.Bus->TicketLevel = from.Bus.TicketLevel;
    to.People->DensityLevel = from.People.DensityLevel;
  }
  // The speed boost, the free reward and both boost counters are not carried over and keep their
  // defaults.
  data->Boosts->ProfitBoostDuration = old.Boosts.ProfitBoostDuration;
  GameSettingModel& settings = *data->GameSettings;
  settings.Music = old.GameSettings.Music;
  settings.SoundFx = old.GameSettings.SoundFx;
  settings.Notifications = old.GameSettings.Notifications;
  settings.HapticFeedBack = old.GameSettings.HapticFeedBack;
  data->Player->Level = old.Player.Level;
  data->Player->CurrentProgress = old.Player.CurrentProgress;
  data->Player->IsTutorialCompleted = old.Player.IsTutorialCompleted;
  // Has to follow the loop, so that it sees the station types taken from the old save.
  StationTypeRule::Apply(*data);
  return data;
}
