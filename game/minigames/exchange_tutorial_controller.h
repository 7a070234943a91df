#pragma once
// The desk's first-play tutorial: a hand (tagged "TutorialHand") points at
// the pile, then the drawer slots 4, 3 and 0, then the table. While it runs
// the amount is 151 and only the slot it points at can be taken.
// "ExchangeTutorial" = 1 once it is done.
#include <cstdint>

#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

class ExchangeTutorialController : public engine::Component {
 public:
  static inline engine::Instance<ExchangeTutorialController> instance;
  static inline int32_t counter = 0;
  static inline bool tutorialOn = false;
  static constexpr float kSwitchSeconds = 3.0f;

  // Where the hand points while "a" to "e" is set, in that order.
  std::vector<engine::Ref<engine::GameObject>> pointTargets;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;
  static void Check();

 private:
  void CheckSwitch1();
};
