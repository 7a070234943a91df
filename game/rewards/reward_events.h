#pragma once

#include "engine/event.h"

// What the reward flow asks of the station simulation, which is built on top
// of it and subscribes with a Connection held by the component that does the
// work. With no subscriber the reward is lost, as when the scene has no such
// component.
struct RewardEvents {
  // A burst of extra passengers.
  static inline engine::Event<> OnRushHour;
  // The next bus sent is golden.
  static inline engine::Event<> OnGoldenBusQueued;
  // The courier walks out with a reward, and back.
  static inline engine::Event<> OnCourierSent;
  static inline engine::Event<> OnCourierRecalled;
};
