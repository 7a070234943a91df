#pragma once
// The guided tutorial of a city scene: a numbered sequence of pop-ups that
// walks a new player through speeding passengers up, tapping the bus,
// upgrading the bus seats and the station capacity, and opening the map.
//
// Steps (popUpIndex):
//   1 tap the passengers (starts a small passenger rush)
//   2 speed up more than 10 passengers and tap the bus, or wait 10 s
//   3 the bus upgrades          4 upgrade the bus seats (or wait)
//   5 the station upgrades      6 upgrade the station capacity (or wait)
//   7 a new city can be bought  8 open the map; 9 and 10 are the end
// Each frame the current step's pop-up is (re)shown once its delay
// (popUpEnterTime, game time) has run out and no dialog panel is open, and
// every other pop-up is hidden; nothing is touched while the welcome-back
// panel is open. A pop-up can be dismissed once it has been visible for its
// DescriptionTimer's time (popUpExitTime, real time); idle steps complete by
// themselves after afkTimer (real time).
//
// Preferences: "state" (int) is the stored step; the next scene starts at
// "state" + 1. Steps 1, 3, 6 and 7 store the index they advance to, step 5
// the one it leaves, step 8 9 (so a restart lands at the end); 2 and 4 store
// nothing, so a restart while step 2, 4, 7 or 8 runs goes on after it.
// "1_guide_speed", "2_guide_seats", "3_guide_capacity" are set to 1
// the first time pop-ups 1, 3 and 5 are shown.
//
// The counter listens to the station while it is the registered instance: a
// sped-up passenger counts into totalAcceleratedNav while countingPassengerTaps
// holds, and a tap on the bus clears busTutorial.
// Every scene reference is optional; a missing one is skipped.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

class GuidedTutorial : public engine::Component {
 public:
  static inline engine::Instance<GuidedTutorial> instance;

  static constexpr const char* kStateKey = "state";
  static constexpr int32_t kLastStep = 8;
  static constexpr int32_t kEndStep = 10;
  static constexpr float kFirstDelay = 5;    // game seconds before a new step's pop-up
  static constexpr float kIdleSeconds = 10;  // real seconds
  static constexpr float kIdleAfterBusStep = 20;
  static constexpr float kCourierHold = 145;  // the courier's timer while a pop-up shows
  static constexpr int32_t kPassengersToSpeedUp = 10;

  // Entry k belongs to step k; entry 0 is unused.
  std::vector<engine::Ref<engine::GameObject>> popUps;
  int32_t popUpIndex = 1;
  float popUpEnterTime = kFirstDelay;
  float afkTimer = kIdleSeconds;
  bool tutorialRushPending = true;  // the tutorial rush has not been started yet

  // Dialog panels: while one is shown, no pop-up is shown.
  std::vector<engine::Ref<engine::GameObject>> Panels;
  bool activePanel = false;
  engine::Ref<engine::GameObject> WelcomeBackPanel;
  engine::Ref<engine::GameObject> Plane;  // switched on from step 6
  engine::Ref<engine::GameObject> QuestIsReady, QuestArrow;
  engine::Ref<engine::GameObject> BusPanel, BusPanelArrow, BusCapacityArrow;
  int32_t busCapacityLevel = 0;
  bool getBusCapacity = true;
  engine::Ref<engine::GameObject> StationPanel, StationPanelArrow, StationCapacityArrow;
  int32_t StationCapacityLevel = 0;
  bool getStationCapacity = true;
  engine::Ref<engine::GameObject> MapPanel, MapPanelArrow, MapIsReady;
  bool mapPanelActive = false;
  engine::Ref<engine::GameObject> BusArrow1, BusArrow2;
  engine::Ref<engine::GameObject> mg;  // shown by StationTutorial

  // Shared with the station and the pop-ups; reset when a counter is created.
  static inline float popUpExitTime = 0;
  static inline bool busTutorial = false;
  static inline bool countingPassengerTaps = false;
  static inline bool speedUpStepDone = false;
  static inline int32_t totalAcceleratedNav = 0;
  static inline int32_t totalWaitingInAreaNav = 0;

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Shows `mg` after 30 s of game time. Nothing in the game starts it.
  void StartStationTutorial();
  void BusUpgradeTutorial() {}

 private:
  void EnterStep(int32_t k);
  void RunStep(int32_t k);
  void Advance(int32_t by, int32_t storedState);
  bool Dismissable(int32_t k) const;
  bool PopUpShown(int32_t k) const;
  // Whether any quest line has moved past its first quest.
  bool AnyQuestClaimed();
  void UpgradeStep(const engine::Ref<engine::GameObject>& panel, const engine::Ref<engine::GameObject>& panelArrow,
                   const engine::Ref<engine::GameObject>& capacityArrow, int32_t levelNow, int32_t levelAtStart,
                   int32_t storedState);
  engine::Routine StationTutorial();
  bool isInstance_ = false;
  engine::Connection passengerSpedUp_, busTapped_;
  uint64_t questsReadAt_ = 0;  // the preferences' revision questClaimed_ was read at; 0 never
  bool questClaimed_ = false;
};
