#pragma once
#include <functional>

// The station simulation's calls into systems built on top of it (quest
// tracking, the guided tutorial). Their owners set a hook when they are
// created and clear it when they are destroyed; an unset hook is skipped,
// as when the scene has no such component.
struct SimulationHooks {
  // QuestManager.OnQuestRelatedEvent: re-test the quests after a boarding.
  static inline std::function<void()> QuestRelatedEvent;
  // The tutorial's tap step: whether it is counting accelerated passengers
  // (GuidedTutorial.countingPassengerTaps), and the count itself (totalAcceleratedNav += 1).
  static inline std::function<bool()> TutorialCountsPassengerTaps;
  static inline std::function<void()> CountAcceleratedPassenger;
  // A tap on a driving bus clears the tutorial's bus step (busTutorial = false).
  static inline std::function<void()> BusTapped;

  static void Clear() {
    QuestRelatedEvent = nullptr;
    TutorialCountsPassengerTaps = nullptr;
    CountAcceleratedPassenger = nullptr;
    BusTapped = nullptr;
  }
};
