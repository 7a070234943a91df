/*
 * Picks the file that supplies the game state and loads it. Make tries the candidates in order
 * through TakeLegacy or TakeSave, which share a signature so that one table can hold both. Each
 * fills in the state only on success; otherwise it notes the path and reason and returns false.
 * PersistData::LoadFromFiles then acts on those notes.
 */
#include "game/persistence/save_choice.h"

#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_conversion.h"
#include "game/persistence/legacy_reader.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"
#include "game/persistence/save_writer.h"

namespace {

bool TakeLegacy(SaveChoice& choice, const std::string& path) {
  auto old = LegacyReader::ReadFile(path);
  auto converted = old ? LegacyConversion::ConvertOldVersionDataToNew(old.value())
                       : SaveResult<std::shared_ptr<NewGameDataModel>>(old.failure());
  // A read error is kept apart because the caller leaves such a file in place and stops saving,
  // whereas an unusable file is moved aside.
  if (!converted) {
    (converted.error() == SaveError::ReadError ? choice.unreadable : choice.unusable)
        .push_back({path, converted.message()});
    return false;
  }
  choice.GameData = converted.value();
  for (auto& city : choice.GameData->Cities)
    if (city->Station->StationBuildingType <= 1) city->Station->StationBuildingType = 1;
  return true;
}

bool TakeSave(SaveChoice& choice, const std::string& path) {
  auto record = SaveRecordCodec::ReadFile(path);
  SaveResult<SaveDictionary::Loaded> loaded = record ? SaveDictionary::ReadDataFromDictionary(record->dic)
                                                     : SaveResult<SaveDictionary::Loaded>(record.failure());
  if (!loaded) {
    (loaded.error() == SaveError::ReadError ? choice.unreadable : choice.unusable).push_back({path, loaded.message()});
    return false;
  }
  choice.GameData = loaded->GameData;
  // The time stamp must be taken before the record is moved into the choice below.
  choice.GameData->TimeStamp = record->TimeStamp.ToDateTime();
  choice.ActiveQuest = loaded->ActiveQuest;
  choice.record = std::move(record.value());
  choice.repaired = std::move(loaded->Repaired);
  return true;
}

}  // namespace

SaveChoice SaveChoice::Make(const std::string& savePath, const std::string& legacyPath) {
  // The files are looked at only once the saves still being written are on disk.
  (void)SaveWriter::Shared().Wait();
  SaveChoice choice;
  // The order is the priority: an old file that converts wins over a current save.
  // PersistData::KeepConvertedLegacy removes it once the converted state is written.
  const struct {
    Source source;
    std::string path;
    bool (*take)(SaveChoice&, const std::string&);
  } candidates[] = {{Source::Legacy, legacyPath, TakeLegacy},
                    {Source::Save, savePath, TakeSave},
                    {Source::Backup, BackupPathOf(savePath), TakeSave}};
  for (const auto& c : candidates) {
    if (!SaveFile::Exists(c.path)) continue;
    choice.anyFileExists = true;
    // Notes on failed candidates stay in the choice, so a backup can be chosen while the main save
    // is listed as unusable.
    if (!c.take(choice, c.path)) continue;
    choice.source = c.source;
    choice.path = c.path;
    return choice;
  }
  return choice;
}
