#pragma once
// The first visit's lesson: the booking lights up when the first ticket
// reaches the screen, then the ticket, and after a while a pointing hand and
// the hint panel show how to swipe. The first real swipe ends it for good
// ("TicketTutorial" = 1).
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

class TicketTicketController;

class TicketTutorialController : public engine::Component {
 public:
  static inline engine::Instance<TicketTutorialController> instance;
  static inline int32_t counter = 0;
  static inline bool tutorialOn = false;

  static constexpr float kHandDelay = 6.2f;
  static constexpr float kTicketHighlightDelay = 1.0f;

  engine::Ref<engine::GameObject> hand;
  engine::Ref<engine::GameObject> swipeHint;
  engine::Ref<TicketTicketController> ticket;

  static bool CheckShowTutorial();
  // Steps the lesson on; does nothing while it is off.
  static void Check();
  // A ticket has reached the screen.
  static void TicketOnScreen(TicketTicketController* shown);
  static void HideHand();
  static void ShowHintPanel(bool on);

  void Awake() override;
  void OnDestroy() override;

 private:
  void Step();
  void ShowHandAndPanel();
};
