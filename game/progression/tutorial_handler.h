#pragma once
// Clears an intro cutscene away for a player who has already been through
// the start of the game: when the scene starts with the player's
// IsTutorialCompleted set, `Dialog`, `Cutscene` and the handler's own object
// are destroyed; otherwise `Cutscene` is shown. The flag itself is set by
// the first passenger that walks in and by the first tap on the bus.
//
// One per scene: a second copy destroys its object.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

class TutorialHandler : public engine::Component {
 public:
  static inline engine::Instance<TutorialHandler> instance;

  engine::Ref<engine::GameObject> Dialog, Cutscene;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  bool isInstance_ = false;
};
