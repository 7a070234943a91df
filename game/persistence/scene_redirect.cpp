/*
 * Chooses the scene to open at boot and loads it in the background. Awake sets the folder from
 * which the later steps build their paths, so it has to run before Load. Start launches Load,
 * which asks TargetFromFiles for a build index only when a legacy file, a save or its backup
 * exists. Unreadable files are logged and end at the first city at worst.
 */
#include "game/persistence/scene_redirect.h"

#include <algorithm>
#include <cmath>

#include "engine/data_dir.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/legacy_reader.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_record_codec.h"
#include "game/scenes/build_index.h"

namespace {
int CityCount() { return static_cast<int>(DefaultGameData::Create()->Cities.size()); }

// City index to build index, kept within the catalogue's cities.
int ClampedCityScene(double cityIndex) {
  // Range checks are done on the double, before the cast, because casting an out-of-range value to
  // int is undefined. Index 2.7 truncates to 2 and gives 3; -1 gives 0 and falls back to the first
  // city.
  const int cities = CityCount();
  // NaN would slip through both comparisons below, as each is false for it.
  if (!std::isfinite(cityIndex)) return build_index::kFirstCity;
  const double n = std::trunc(cityIndex) + 1;
  if (n < 1) return build_index::kFirstCity;
  if (n > cities) return build_index::City(cities - 1);
  return static_cast<int>(n);
}
}  // namespace

void SceneRedirect::Awake() { GameFilePath = engine::DataDir::Path() + "/userData"; }

void SceneRedirect::Start() { StartCoroutine(Load()); }

int SceneRedirect::TargetFromFiles() const {
  const std::string legacy = GameFilePath + "/" + GameFile_OldName;
  const std::string save = GameFilePath + "/" + GameFileName;
  // A legacy file decides alone: even when it can't be read, the save and its backup are not
  // tried.
  if (SaveFile::Exists(legacy)) {
    auto old = LegacyReader::ReadFile(legacy);
    if (old) return ClampedCityScene(old->ActiveCityIndex);
    engine::Log::Warning("boot: legacy save unreadable (", old.message(), "); opening the first city");
    return build_index::kFirstCity;
  }
  for (const std::string& path : {save, save + ".bak"}) {
    if (!SaveFile::Exists(path)) continue;
    auto record = SaveRecordCodec::ReadFile(path);
    if (!record) {
      engine::Log::Warning("boot: save ", path, " unreadable (", record.message(), ")");
      continue;
    }
    // A record that decodes but lacks ActiveCity opens the first city without trying the backup.
    const double* city = record->Find("ActiveCity");
    return city ? ClampedCityScene(*city) : build_index::kFirstCity;
  }
  return build_index::kFirstCity;
}

engine::Routine SceneRedirect::Load() {
  timer = 0;
  targetBuildIndex = build_index::kFirstCity;
  const std::string legacy = GameFilePath + "/" + GameFile_OldName;
  const std::string save = GameFilePath + "/" + GameFileName;
  if (SaveFile::Exists(legacy) || SaveFile::Exists(save) || SaveFile::Exists(save + ".bak")) {
    targetBuildIndex = TargetFromFiles();
  } else if (!engine::PlayerPrefs::HasKey("start_level_1")) {
    engine::PlayerPrefs::SetInt("start_level_1", 1);
    engine::PlayerPrefs::Save();
  }
  auto op = engine::SceneManager::LoadSceneAsync(targetBuildIndex);
  op->allowSceneActivation = false;
  while (!op->isDone()) {
    co_await engine::NextFrame{};
    timer += engine::Time::deltaTime();
    // Activation waits for both the load and the minimum time, whichever takes longer.
    if (op->progress() >= 0.9f && timer >= kMinimumBootSeconds) op->allowSceneActivation = true;
  }
}
