#pragma once
// The boot loader: peeks into the save for the city that was being played,
// loads that city's scene in the background and lets it appear once loading
// has reached 90 % and at least 5 seconds of the boot screen have passed.
#include <string>

#include "engine/component.h"

class SceneRedirect : public engine::Component {
 public:
  std::string GameFilePath;
  std::string GameFileName = "/default_1.5.dat";
  std::string GameFile_OldName = "/default.dat";
  static constexpr float kMinimumBootSeconds = 5.0f;

  float timer = 0;
  int targetBuildIndex = 1;

  void Awake() override;
  void Start() override;
  engine::Routine Load();

  // The build index the save files point at (1 when there is none).
  int TargetFromFiles() const;
};
