#pragma once
// The save file as JSON, for the command-line save tools. A current save
// becomes {"format": "current", "TimeStamp": local ISO-8601, "dic": {pairs in
// file order}}; a legacy file becomes {"format": "legacy", ...} with its whole
// state graph. Numbers are written so they read back to the same double;
// values JSON has no number for are the strings "NaN", "Infinity" and
// "-Infinity" (every NaN comes back as the same quiet NaN). The time stamp's
// summer-time flag lives in its UTC offset, so it survives where the local
// zone really has that hour twice. Import accepts the current form only, and
// exactly that form.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "game/persistence/legacy_game_data_model.h"
#include "game/persistence/save_record.h"
#include "game/persistence/save_result.h"

class SaveJson {
 public:
  static std::string FromRecord(const SaveRecord& record);
  static std::string FromLegacy(const legacy::GameDataModel& model);
  // Whichever of the two the bytes hold.
  static SaveResult<std::string> Export(std::span<const uint8_t> bytes);
  static SaveResult<std::string> ExportFile(const std::string& savePath);

  static SaveResult<SaveRecord> ToRecord(std::string_view json);
  // Reads the JSON file and writes the save file from it (atomically, keeping
  // a readable previous save as the backup).
  static SaveStatus ImportFile(const std::string& jsonPath, const std::string& savePath);
};
