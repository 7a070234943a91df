#pragma once

#include "engine/event.h"

// What the station simulation tells the systems built on top of it (quest
// tracking, the guided tutorial). They subscribe with a Connection they hold
// for as long as they serve; with no subscriber the station runs on alone.
struct SimulationEvents {
  // A passenger boarded a bus: the quests test themselves again.
  static inline engine::Event<> OnBoarding;
  // A tap sped up a passenger the tutorial may be counting; a handler that
  // counts it sets `counted`, and the passenger is not offered again.
  static inline engine::Event<bool&> OnPassengerSpedUp;
  // A tap on a driving bus.
  static inline engine::Event<> OnBusTapped;
};
