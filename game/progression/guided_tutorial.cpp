/*
 * Runs the tutorial as a state machine on popUpIndex. Each Update first refreshes the arrows and
 * the open-panel flag, then lets EnterStep show the current pop-up while the others are hidden,
 * and last lets RunStep test whether the step is finished; Advance moves the index and stores
 * progress. EnterStep must come before RunStep, since showing a pop-up can set popUpExitTime
 * through its DescriptionTimer. Station events reach the steps through static flags and counters,
 * which Awake resets because they outlive a scene.
 */
#include "game/progression/guided_tutorial.h"

#include <algorithm>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/prefs.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/progression/quest_manager.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/reward_manager.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/simulation_events.h"

using engine::GameObject;
using engine::Ref;

namespace {

constexpr int32_t kNothingStored = -1;
constexpr float kStationTutorialDelay = 30;

// Needs the whole parent chain active, while SetShown compares and changes only the object's own
// flag.
bool Shown(const Ref<GameObject>& o) {
  const GameObject* g = o.Get();
  return g && g->activeInHierarchy();
}

void SetShown(const Ref<GameObject>& o, bool shown) {
  if (GameObject* g = o.Get(); g && g->activeSelf() != shown) g->SetActive(shown);
}

// Null when there is no data, the index is outside the city list or the entry is empty; the level
// readers below then return 0.
const NewCityModel* ActiveCity() {
  const NewGameDataModel* data = LiveGameData::Get();
  if (!data || data->ActiveCityIndex < 0 || static_cast<size_t>(data->ActiveCityIndex) >= data->Cities.size())
    return nullptr;
  return data->Cities[static_cast<size_t>(data->ActiveCityIndex)].get();
}

int32_t BusCapacityLevel() {
  const NewCityModel* city = ActiveCity();
  return city && city->Bus ? city->Bus->CapacityLevel : 0;
}

int32_t StationCapacityLevelNow() {
  const NewCityModel* city = ActiveCity();
  return city && city->Station ? city->Station->StationCapacityLevel : 0;
}

// The primary pointer or any finger went down this frame.
bool TapStarted() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  for (int i = 0; i < engine::Input::touchCount(); ++i)
    if (engine::Input::GetTouch(i).phase == engine::TouchPhase::Began) return true;
  return false;
}

// Pop-ups shown while the courier would otherwise walk out keep him back.
void HoldCourier() {
  if (RewardManager* courier = RewardManager::manager.Get()) courier->timer = GuidedTutorial::kCourierHold;
}

// EnterStep shows the same pop-up again every few seconds, so the key is written only while it is
// absent.
void MarkFirstShown(const char* key) {
  if (!engine::PlayerPrefs::HasKey(key)) engine::PlayerPrefs::SetInt(key, 1);
}

}  // namespace

void GuidedTutorial::Awake() {
  if (!instance) {
    instance = this;
    isInstance_ = true;
    // The flags and counters belong to this scene's run of the tutorial.
    popUpExitTime = 0;
    busTutorial = false;
    countingPassengerTaps = false;
    speedUpStepDone = false;
    totalAcceleratedNav = 0;
    totalWaitingInAreaNav = 0;
    // Setting counted tells the sender that this passenger went into the tutorial's count; while
    // counting is off it is left untouched.
    passengerSpedUp_ = SimulationEvents::OnPassengerSpedUp.Connect([](bool& counted) {
      if (!countingPassengerTaps) return;
      ++totalAcceleratedNav;
      counted = true;
    });
    busTapped_ = SimulationEvents::OnBusTapped.Connect([] { busTutorial = false; });
  }
  // The stored value is content: out of range it would leave the tutorial
  // on a step that never comes (or overflow), so it is brought back into range.
  const int32_t stored = engine::PlayerPrefs::GetInt(kStateKey, 0);
  // A stored 9 gives step 10 and a stored 42 is cut to 9; a negative value becomes 0 and starts at
  // step 1.
  const int32_t usable = std::clamp(stored, 0, kEndStep - 1);
  if (usable != stored)
    engine::Log::Warning("tutorial: stored step ", stored, " is out of range; resuming at step ", usable + 1);
  popUpIndex = usable + 1;
}

void GuidedTutorial::OnDestroy() {
  // A counter that never registered must not clear the instance another one holds.
  if (!isInstance_) return;
  passengerSpedUp_.Disconnect();
  busTapped_.Disconnect();
  instance.Clear();
  isInstance_ = false;
}

void GuidedTutorial::Update() {
  if (popUpIndex > 5) SetShown(Plane, true);
  if (Shown(QuestIsReady)) SetShown(QuestArrow, true);
  if (AnyQuestClaimed()) SetShown(QuestArrow, false);
  if (!mapPanelActive && Shown(MapIsReady) && popUpIndex > 6) {
    SetShown(MapPanelArrow, true);
    if (Shown(MapPanel)) {
      SetShown(MapPanelArrow, false);
      mapPanelActive = true;
    }
  }
  if (!busTutorial) {
    SetShown(BusArrow1, false);
    SetShown(BusArrow2, false);
  }
  activePanel = std::any_of(Panels.begin(), Panels.end(), [](const Ref<GameObject>& p) { return Shown(p); });
  // The welcome-back panel freezes the pop-ups and their delay, but RunStep below still runs.
  if (!Shown(WelcomeBackPanel))
    for (size_t k = 0; k < popUps.size(); ++k) {
      // Matching against k keeps EnterStep's index inside popUps; an index past the end just hides
      // every pop-up.
      if (static_cast<int32_t>(k) == popUpIndex)
        EnterStep(popUpIndex);
      else
        SetShown(popUps[k], false);
    }
  RunStep(popUpIndex);
}

bool GuidedTutorial::AnyQuestClaimed() {
  // Asked every frame, while the lines move only on a claim: the answer is
  // kept until the preferences change.
  const uint64_t revision = engine::PlayerPrefs::Revision();
  if (revision != questsReadAt_) {
    questClaimed_ = false;
    for (const char* key : QuestManager::kLineKeys)
      if (engine::PlayerPrefs::GetInt(key, 0) > 0) {
        questClaimed_ = true;
        break;
      }
    questsReadAt_ = revision;
  }
  return questClaimed_;
}

bool GuidedTutorial::PopUpShown(int32_t k) const {
  return k >= 0 && static_cast<size_t>(k) < popUps.size() && Shown(popUps[static_cast<size_t>(k)]);
}

bool GuidedTutorial::Dismissable(int32_t k) const { return PopUpShown(k) && popUpExitTime <= 0; }

void GuidedTutorial::EnterStep(int32_t k) {
  const float dt = engine::Time::deltaTime();
  // The delay keeps running below zero while a panel is open, so once it has run out the pop-up
  // appears as soon as the panel closes. What is left of it also carries over to the next step,
  // since Advance doesn't reset it.
  if (popUpEnterTime > 0 || activePanel) {
    popUpEnterTime -= dt;
    return;
  }
  if (k == 7 && !Shown(MapIsReady)) {
    popUpEnterTime -= dt;
    return;
  }
  SetShown(popUps[static_cast<size_t>(k)], true);
  switch (k) {
    case 1:
      // Cleared even without a crowd, so the rush is requested at most once although the step is
      // entered repeatedly.
      if (tutorialRushPending) {
        if (CrowdManager* crowd = CrowdManager::instance.Get()) crowd->TutorialRush();
        tutorialRushPending = false;
      }
      HoldCourier();
      MarkFirstShown("1_guide_speed");
      popUpEnterTime = 3;
      break;
    case 2:
      // Both goals are armed only when the pop-up shows, so earlier taps on passengers or the bus
      // don't count.
      busTutorial = true;
      countingPassengerTaps = true;
      SetShown(BusArrow1, true);
      SetShown(BusArrow2, true);
      HoldCourier();
      popUpEnterTime = 20;
      break;
    case 3:
      HoldCourier();
      MarkFirstShown("2_guide_seats");
      popUpEnterTime = 2;
      break;
    case 4:
      // The starting level is taken once; taking it again at each new showing would swallow an
      // upgrade bought in between.
      if (getBusCapacity) {
        busCapacityLevel = BusCapacityLevel();
        getBusCapacity = false;
      }
      HoldCourier();
      popUpEnterTime = 6;
      break;
    case 5:
      HoldCourier();
      MarkFirstShown("3_guide_capacity");
      popUpEnterTime = 2;
      break;
    case 6:
      if (getStationCapacity) {
        StationCapacityLevel = StationCapacityLevelNow();
        getStationCapacity = false;
      }
      HoldCourier();
      popUpEnterTime = 2;
      break;
    default:  // 7 and 8 only come back after their delay
      popUpEnterTime = 2;
      break;
  }
}

void GuidedTutorial::RunStep(int32_t k) {
  const float realDt = engine::Time::unscaledDeltaTime();
  const bool dismissable = Dismissable(k);
  // The exit time also falls while the pop-up is hidden; its DescriptionTimer sets it afresh on
  // first activation, so a timer of 1.5 then takes 1.5 real seconds to reach 0.
  if (k >= 1 && k <= kLastStep && !dismissable) popUpExitTime -= realDt;
  switch (k) {
    case 1:
    case 3:
    case 5:
      if (!dismissable) return;
      afkTimer -= realDt;
      if (TapStarted() || afkTimer < 0) Advance(1, k == 5 ? k : k + 1);
      return;
    case 2: {
      afkTimer -= realDt;
      // The count must exceed 10, so the eleventh sped-up passenger meets it.
      const bool spedUp = totalAcceleratedNav > kPassengersToSpeedUp && popUpExitTime <= 0;
      // The pop-up may go before the step ends: with the passengers done, the arrows stay until
      // the bus is tapped.
      if ((spedUp || afkTimer < 0) && popUps.size() > 2) SetShown(popUps[2], false);
      if ((spedUp && !busTutorial) || afkTimer < 0) {
        countingPassengerTaps = false;
        speedUpStepDone = true;
        // On the idle way out the bus may still be untapped; clearing the flag lets the next
        // Update hide its arrows.
        busTutorial = false;
        Advance(1, kNothingStored);
        // Has to follow Advance, which sets the idle time to 10; step 3 thus gets 20 seconds.
        afkTimer = kIdleAfterBusStep;
      }
      return;
    }
    case 4:
      if (dismissable)
        UpgradeStep(BusPanel, BusPanelArrow, BusCapacityArrow, BusCapacityLevel(), busCapacityLevel, kNothingStored);
      return;
    case 6:
      if (dismissable)
        UpgradeStep(StationPanel, StationPanelArrow, StationCapacityArrow, StationCapacityLevelNow(),
                    StationCapacityLevel, k + 1);
      return;
    case 7:
      afkTimer -= realDt;
      if (dismissable && (TapStarted() || afkTimer < 0)) Advance(1, k + 1);
      return;
    case 8:
      // Only opening the map ends this step; there is no idle way out.
      afkTimer -= realDt;
      // Skips step 9: the index goes from 8 to 10, and the stored 9 also resumes at 10.
      if (PopUpShown(k) && popUpExitTime <= 0 && Shown(MapIsReady) && Shown(MapPanel)) Advance(2, k + 1);
      return;
    case 9:
    case 10:
      SetShown(MapPanelArrow, false);
      return;
    default:
      return;
  }
}

void GuidedTutorial::UpgradeStep(const Ref<GameObject>& panel, const Ref<GameObject>& panelArrow,
                                 const Ref<GameObject>& capacityArrow, int32_t levelNow, int32_t levelAtStart,
                                 int32_t storedState) {
  afkTimer -= engine::Time::unscaledDeltaTime();
  if (!Shown(panel)) {
    SetShown(panelArrow, true);
  } else {
    SetShown(panelArrow, false);
    SetShown(capacityArrow, true);
  }
  // A level above the starting one ends the step: from 3, the first purchase gives 4. Without a
  // city both are 0, and only the idle time ends it.
  if (levelNow > levelAtStart || afkTimer < 0) {
    // Both arrows go: the upgrade may have been bought from the overview,
    // with the panel (and its arrow's target) never opened.
    SetShown(capacityArrow, false);
    SetShown(panelArrow, false);
    Advance(1, storedState);
  }
}

void GuidedTutorial::Advance(int32_t by, int32_t storedState) {
  // No interstitial right after a step the player just finished.
  if (AdHandler* ads = AdHandler::instance.Get()) ads->SetLastAdTime();
  afkTimer = kIdleSeconds;
  popUpIndex += by;
  if (storedState != kNothingStored) engine::PlayerPrefs::SetInt(kStateKey, storedState);
}

void GuidedTutorial::StartStationTutorial() { StartCoroutine(StationTutorial()); }

engine::Routine GuidedTutorial::StationTutorial() {
  co_await engine::WaitForSeconds{kStationTutorialDelay};
  SetShown(mg, true);
}
