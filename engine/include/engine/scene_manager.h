#pragma once
// Scenes by build index. A load requested during a frame happens after that
// frame: the old scene's objects get OnDisable and OnDestroy (objects kept
// across loads survive), the new scene is built by its builder (Awake and
// OnEnable as objects are created) and Start runs at the next frame.
// A background load reports progress that holds at 0.9 while activation is
// held back, and completes after the frame in which activation is allowed.
#include <functional>
#include <memory>
#include <string>

namespace engine {

class Scene;

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;

 private:
  friend class Engine;
  int buildIndex_ = -1;
  float progress_ = 0;
  bool done_ = false;
};

class SceneManager {
 public:
  static void Register(int buildIndex, std::string name, SceneBuilder builder);
  static int sceneCountInBuildSettings();
  static void LoadScene(int buildIndex);
  static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  static Scene& GetActiveScene();
};

class Scene {
 public:
  Scene(int buildIndex, std::string name) : buildIndex_(buildIndex), name_(std::move(name)) {}
  int buildIndex() const { return buildIndex_; }
  const std::string& name() const { return name_; }
  bool isLoaded() const { return loaded_; }

 private:
  friend class Engine;
  int buildIndex_;
  std::string name_;
  bool loaded_ = false;
};

}  // namespace engine
