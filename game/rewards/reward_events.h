#pragma once

#include <cstdint>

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

  // And of the upgrades, which are built on top of it too: a boost changed
  // what the buildings look like, or what the upgrades cost.
  static inline engine::Event<> OnBuildingsChanged;
  static inline engine::Event<> OnPricesChanged;
  // A free level of one upgrade: 0 passenger arrivals, 1 station capacity,
  // 2 ticket price, 3 bus speed, 4 bus seats; another kind is ignored.
  static inline engine::Event<int32_t> OnFreeUpgrade;
};
