#pragma once
// Reads the legacy save ("default.dat"): a serialized GameDataModel graph of
// the library "Core" whose fields are auto-properties, stored under the
// compiler's backing-field names ("<Level>k__BackingField"). Fields are found
// by name; every one the game declared must be there with its type. Extra
// members are ignored, so a build that added a field still converts.
#include <cstdint>
#include <span>
#include <string>

#include "game/persistence/legacy_game_data_model.h"
#include "game/persistence/nrbf_document.h"
#include "game/persistence/save_result.h"

class LegacyReader {
 public:
  static SaveResult<legacy::GameDataModel> Decode(std::span<const uint8_t> bytes);
  static SaveResult<legacy::GameDataModel> FromDocument(const NrbfDocument& doc);
  static SaveResult<legacy::GameDataModel> ReadFile(const std::string& path);
};
