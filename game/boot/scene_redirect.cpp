#include "game/boot/scene_redirect.h"

#include "engine/data_dir.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/time.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/save_choice.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_writer.h"

namespace {
int CityCount() { return static_cast<int>(DefaultGameData::Create()->Cities.size()); }

// City index to build index, kept within the catalogue's cities.
int ClampedCityScene(int cityIndex) {
  const int cities = CityCount();
  if (cityIndex < 0) return build_index::kFirstCity;
  if (cityIndex >= cities) return build_index::City(cities - 1);
  return build_index::City(cityIndex);
}
}  // namespace

void SceneRedirect::Awake() { GameFilePath = engine::DataDir::Path() + "/userData"; }

void SceneRedirect::Start() { StartCoroutine(Load()); }

int SceneRedirect::TargetFromFiles() const {
  // The same choice the city's persistence service makes, so the scene that
  // opens is the city of the state that loads in it.
  const SaveChoice choice = SaveChoice::Make(GameFilePath + "/" + GameFileName, GameFilePath + "/" + GameFile_OldName);
  return choice.GameData ? ClampedCityScene(choice.GameData->ActiveCityIndex) : build_index::kFirstCity;
}

engine::Routine SceneRedirect::Load() {
  timer = 0;
  targetBuildIndex = build_index::kFirstCity;
  const std::string save = GameFilePath + "/" + GameFileName;
  // The city scene just left may still be writing the save that names the
  // city to open.
  (void)SaveWriter::Shared().Wait();
  if (SaveFile::Exists(GameFilePath + "/" + GameFile_OldName) || SaveFile::Exists(save) ||
      SaveFile::Exists(SaveChoice::BackupPathOf(save))) {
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
    if (op->progress() >= 0.9f && timer >= kMinimumBootSeconds) op->allowSceneActivation = true;
  }
}
