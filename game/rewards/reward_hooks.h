#pragma once

#include <functional>

// The reward flow's calls into the station simulation, which is built on
// top of it: the owner of each operation sets its hook when it is created
// and clears it when it is destroyed. An unset hook is skipped (the reward
// is then lost, as when the scene has no such component).
struct RewardHooks {
  // CrowdManager.StartRushHour: a burst of extra passengers.
  static inline std::function<void()> StartRushHour;
  // Sets the bus manager's isGoldenBusInQueue: the next bus sent is golden.
  static inline std::function<void()> QueueGoldenBus;

  // Courier.go: the courier walks out with a reward.
  static inline std::function<void()> SendCourier;
  // Courier.TurnBack: the courier walks back.
  static inline std::function<void()> CourierGoBack;

  static void Clear() {
    StartRushHour = nullptr;
    QueueGoldenBus = nullptr;
    SendCourier = nullptr;
    CourierGoBack = nullptr;
  }
};
