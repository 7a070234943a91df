#pragma once
// The airdrop's plane button on the main screen, and the tutorial arrow
// that points at it until the first (free) airdrop has been claimed. After
// any claim the button is off for 50 seconds of game time, so the game's
// speed boost shortens the wait.
//
// Preference "PlaneTutorial" (int): 1 once the free airdrop was claimed.
#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Button;
}

class PlaneManager : public engine::Component {
 public:
  static inline engine::Instance<PlaneManager> instance;

  static constexpr const char* kTutorialKey = "PlaneTutorial";
  static constexpr float kClickCooldown = 50;  // game seconds

  engine::Ref<engine::Button> PlaneButton;
  engine::Ref<engine::GameObject> TutorialArrow;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Makes the plane button non-interactable and turns it back on after
  // kClickCooldown game seconds; a claim during the wait restarts it.
  void startClickCooldown();
  void EnableButton();
  // Stores "PlaneTutorial" = 1 and hides the arrow.
  void TutorialCompleted();

  static bool TutorialDone();

 private:
  bool isInstance_ = false;
};
