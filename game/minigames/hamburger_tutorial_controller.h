#pragma once
// The first-play tutorial of the burger counter: a hand points at the normal
// bread, then the meat, then the bread again; only those placements are
// accepted while it runs. "HamburgerTutorial" = 1 once it is done.
#include <cstdint>

#include "engine/component.h"
#include "engine/instance.h"

class HamburgerTutorialController : public engine::Component {
 public:
  static inline engine::Instance<HamburgerTutorialController> instance;
  static inline int32_t counter = 0;
  static inline bool tutorialOn = false;

  static bool CheckShowTutorial();
  // Advances by one step: 0 shows the hand at the bread, 1 moves it to the
  // meat, 2 back to the bread, 3 hides it and marks the tutorial done.
  static void Check();

  void Awake() override;
  void OnDestroy() override;
};
