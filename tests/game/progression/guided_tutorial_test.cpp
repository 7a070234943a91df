/*
 * Plays the step-by-step tutorial frame by frame and checks which step it is on, which pop-ups and
 * arrows show and what it stores for the next run. A test calls Build first, which may store an
 * earlier step, then registers and loads the scene; AdvanceTo, ReadyToDismiss and Tap then act as
 * the player. Upgrades are written straight into the game state and taps on buses or passengers
 * are raised as simulation events, so the counter meets just their results. Many of the checked
 * values are static members of the counter, which is why tests look at what a reload or a
 * destroyed counter leaves behind. The last test runs the tutorial in the real city scene instead.
 */
#include "game/progression/guided_tutorial.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/progression/description_timer.h"
#include "game/scenes/game_scenes.h"
#include "game/simulation/simulation_events.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

// Written into the timer of each pop-up and used in the waits, so the two change together. The
// half-speed test waits 1.2 real seconds for it and needs it to stay below that.
constexpr float kDismissAfter = 1.0f;

// The counter on plain objects: eight pop-ups with their timers, one
// dialog panel, and every marker and arrow it drives, over a default game
// state for the upgrade levels.
class GuidedTutorialSteps : public depot::testing::TestWorld {
 protected:
  // LiveGameData holds the raw pointer taken from data_, so it is cleared before the fixture and
  // its shared_ptr go away.
  void TearDown() override {
    LiveGameData::Set(nullptr);
    TestWorld::TearDown();
  }

  // Builds the scene; `stored` is the "state" a previous run left behind.
  void Build(std::optional<int> stored = std::nullopt) {
    // Has to be stored before the scene loads, because the counter picks its starting step from it
    // as it comes up.
    if (stored) PlayerPrefs::SetInt("state", *stored);
    data_ = DefaultGameData::Create();
    LiveGameData::Set(data_.get());
    // Registered as a scene instead of being called directly, so that loading scene 1 again builds
    // a fresh set of the same objects.
    engine().RegisterScene(1, "tutorial", [this](engine::Scene&) { BuildObjects(); });
    engine().LoadScene(1);
    Frames(1);
  }

  // Pop-ups, panels and arrows start hidden, so one that shows later was turned on by the counter
  // or by the test itself.
  void BuildObjects() {
    auto make = [](const std::string& name, bool shown) {
      GameObject* o = GameObject::Create(name);
      o->SetActive(shown);
      return o;
    };
    dialog_ = make("Dialog", false);
    welcomeBack_ = make("WelcomeBack", false);
    // Slot 0 stays empty so that popUps[k] is pop-up k and step numbers can start at 1.
    std::vector<engine::Ref<GameObject>> popUps(1);
    for (int k = 1; k <= GuidedTutorial::kLastStep; ++k) {
      GameObject* p = make("PopUp" + std::to_string(k), false);
      auto* timer = p->AddComponent<DescriptionTimer>();
      timer->timer = kDismissAfter;
      timer->Description = GameObject::Create("Hint" + std::to_string(k), &p->transform());
      popUps.emplace_back(p);
    }
    auto* t = GameObject::Create("Counter")->AddComponent<GuidedTutorial>();
    t->popUps = popUps;
    t->Panels = {dialog_};
    t->WelcomeBackPanel = welcomeBack_;
    t->Plane = make("Plane", false);
    t->QuestIsReady = make("QuestIsReady", false);
    t->QuestArrow = make("QuestArrow", false);
    t->BusPanel = make("BusPanel", false);
    t->BusPanelArrow = make("BusPanelArrow", false);
    // The names, odd spellings included, are the keys the tests pass to Shown and SetShown, so a
    // rename here has to be made there too.
    t->BusCapacityArrow = make("BusCapasityArrow", false);
    t->StationPanel = make("StationPanel", false);
    t->StationPanelArrow = make("StationPanelnArrow", false);
    t->StationCapacityArrow = make("StationCapasityArrow", false);
    t->MapPanel = make("MapPanel", false);
    t->MapPanelArrow = make("MapPanelnArrow", false);
    t->MapIsReady = make("MapIsReady", false);
    t->BusArrow1 = make("BusArrow1", false);
    t->BusArrow2 = make("BusArrow2", false);
  }

  // Dereferences the static instance, so it may be called only after Build and before the counter
  // is destroyed.
  static GuidedTutorial& T() { return *GuidedTutorial::instance.Get(); }
  static GameObject* Named(const std::string& name) { return GameObject::FindIncludingInactive(name); }
  // Looks at the whole parent chain: a hint under a hidden pop-up counts as not shown, whatever
  // its own flag says.
  static bool Shown(const std::string& name) { return Named(name)->activeInHierarchy(); }
  static void SetShown(const std::string& name, bool shown) { Named(name)->SetActive(shown); }
  static bool PopUpShown(int k) { return Shown("PopUp" + std::to_string(k)); }
  // Gives 0 both for a missing entry and for a stored 0; a test that must tell them apart asks
  // HasKey.
  static int Stored() { return PlayerPrefs::GetInt("state", 0); }
  // A reference into the live state. Raising a level through it is how the tests make an upgrade
  // without going through a button.
  NewCityModel& City() { return *data_->Cities[static_cast<size_t>(data_->ActiveCityIndex)]; }

  // One press and release on the screen.
  void Tap() {
    // Press and release fall in separate frames, so the counter updates between them. A tap
    // therefore costs two frames of game time.
    engine::InputFeed::PointerDown({10, 10});
    Frames(1);
    engine::InputFeed::PointerUp({10, 10});
    Frames(1);
  }
  // Runs until pop-up k shows, at most `seconds` of game time.
  bool WaitForPopUp(int k, double seconds = 30) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (PopUpShown(k)) return true;
      Frames(1);
    }
    // The last frame of the loop may be the one that brings the pop-up, so it is looked at once
    // more.
    return PopUpShown(k);
  }
  // Shows pop-up k and waits until it can be dismissed.
  void ReadyToDismiss(int k) {
    // A failed assertion leaves just this helper, not the test that called it; the caller carries
    // on with its next line.
    ASSERT_TRUE(WaitForPopUp(k)) << "pop-up " << k;
    // The extra 0.1 s carries the wait safely past the delay. Tests that measure idleness have to
    // count it, since idle time has begun by then.
    Seconds(kDismissAfter + 0.1);
    ASSERT_LE(GuidedTutorial::popUpExitTime, 0.0f);
    ASSERT_TRUE(Shown("Hint" + std::to_string(k))) << "the hint shows with the dismissal";
  }
  // What a passenger sped up by a tap raises; true when the tutorial counted it.
  static bool SpeedUpPassenger() {
    // Handlers receive the flag by reference and may set it, so it stays false when nobody listens
    // or nobody counts the tap.
    bool counted = false;
    SimulationEvents::OnPassengerSpedUp.Invoke(counted);
    return counted;
  }
  // Takes the counter from its start to step k the quickest way.
  void AdvanceTo(int k) {
    // Moves forward only, and does nothing when the counter is already at k or beyond. It serves
    // up to k = 7: getting past step 7 needs MapIsReady to be shown, which the calling test must
    // do.
    while (T().popUpIndex < k) {
      const int step = T().popUpIndex;
      ReadyToDismiss(step);
      switch (step) {
        case 2:
          // This step needs both enough sped-up passengers and a tap on a bus. The count is set
          // directly instead of raising the passenger event eleven times.
          GuidedTutorial::totalAcceleratedNav = 11;
          SimulationEvents::OnBusTapped.Invoke();
          Frames(1);
          break;
        case 4:
          // The step watches the level in the game state, so a plain increment ends it; step 6
          // does the same with the station.
          City().Bus->CapacityLevel += 1;
          Frames(1);
          break;
        case 6:
          City().Station->StationCapacityLevel += 1;
          Frames(1);
          break;
        default:
          Tap();
          break;
      }
      // A step that refuses to end would keep this loop running forever; the assertion leaves it
      // and names the step.
      ASSERT_GT(T().popUpIndex, step) << "step " << step;
    }
  }

  // Owns the state that LiveGameData points to, and is replaced by a fresh default one at each
  // Build.
  std::shared_ptr<NewGameDataModel> data_;
  engine::Ref<GameObject> dialog_, welcomeBack_;
};

// The five seconds are bracketed: hidden at 4.8 s, shown at 5.2 s. A tap before the dismissal
// delay is over must neither move the step nor store anything.
TEST_F(GuidedTutorialSteps, TheFirstPopUpShowsAfterFiveGameSecondsAndATapAfterItsDelayStoresStepTwo) {
  Build();
  ASSERT_EQ(T().popUpIndex, 1);
  Seconds(4.8);
  EXPECT_FALSE(PopUpShown(1));
  Seconds(0.4);
  ASSERT_TRUE(PopUpShown(1));
  EXPECT_FALSE(Shown("Hint1"));
  // Written when the pop-up appears, not when it is dismissed: the step is still 1 here.
  EXPECT_EQ(PlayerPrefs::GetInt("1_guide_speed"), 1);
  // Too early: the pop-up stays.
  Tap();
  EXPECT_EQ(T().popUpIndex, 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("state"));
  Seconds(kDismissAfter);
  EXPECT_TRUE(Shown("Hint1"));
  Tap();
  EXPECT_EQ(T().popUpIndex, 2);
  EXPECT_EQ(Stored(), 2);
  EXPECT_FALSE(PopUpShown(1));
}

// Half speed separates the two clocks. After 4.8 game seconds 9.6 real ones have gone by, so a
// wait in real time would have shown the pop-up long before. The 0.6 game seconds that follow are
// too short for the 1 s delay, but the 1.2 real seconds they take are enough.
TEST_F(GuidedTutorialSteps, ThePopUpWaitsInGameTimeAndCanBeDismissedAfterRealTime) {
  Build();
  engine::Time::SetTimeScale(0.5f);
  Seconds(4.8);  // game seconds: 9.6 real ones
  EXPECT_FALSE(PopUpShown(1));
  Seconds(0.4);
  ASSERT_TRUE(PopUpShown(1));
  Seconds(0.6);  // 1.2 real seconds
  EXPECT_TRUE(Shown("Hint1"));
  EXPECT_LE(GuidedTutorial::popUpExitTime, 0.0f);
  engine::Time::SetTimeScale(1);
}

TEST_F(GuidedTutorialSteps, IdleStepsOneThreeAndFivePassOnceTheirPopUpCouldBeDismissedForLong) {
  // The bus step leaves 20 s of idleness to the step after it.
  const struct {
    int step;
    double idle;
    // What is stored is not simply the finished step: finishing 1 stores 2, finishing 5 stores 5.
    // A restart resumes one after the stored value, so leaving after step 1 resumes at step 3.
    int stored;
  } cases[] = {{1, 10, 2}, {3, 20, 4}, {5, 10, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    // Builds in the first round only. One playthrough visits 1, 3 and 5 in turn, so the cases must
    // stay in ascending order.
    if (!GuidedTutorial::instance) Build();
    AdvanceTo(c.step);
    ReadyToDismiss(c.step);
    // ReadyToDismiss has used up 0.1 s of the idle time. For step 1 the two checks thus fall at
    // about 9.8 s and 10.2 s, on either side of the limit of 10.
    Seconds(c.idle - 0.3);
    EXPECT_EQ(T().popUpIndex, c.step);
    Seconds(0.4);
    EXPECT_EQ(T().popUpIndex, c.step + 1);
    EXPECT_EQ(Stored(), c.stored);
  }
}

TEST_F(GuidedTutorialSteps, TheBusStepCountsTapsFromItsPopUpAndEndsTenSecondsAfterTheFirstStep) {
  Build();
  EXPECT_FALSE(SpeedUpPassenger()) << "no counting before the bus step";
  EXPECT_EQ(GuidedTutorial::totalAcceleratedNav, 0);
  AdvanceTo(2);
  // The limit of the bus step runs from this moment, not from when its pop-up shows.
  const double stepOneEnded = engine::Time::unscaledTime();
  // Pop-up 2 waits for what is left of pop-up 1's 3 s.
  EXPECT_FALSE(PopUpShown(2));
  ASSERT_TRUE(WaitForPopUp(2, 3));
  EXPECT_TRUE(GuidedTutorial::busTutorial);
  EXPECT_TRUE(Shown("BusArrow1") && Shown("BusArrow2"));
  EXPECT_TRUE(SpeedUpPassenger());
  EXPECT_EQ(GuidedTutorial::totalAcceleratedNav, 1);
  SimulationEvents::OnBusTapped.Invoke();
  Frames(1);
  EXPECT_FALSE(Shown("BusArrow1") || Shown("BusArrow2")) << "the tap on the bus takes the arrows away";
  // The time spent since step 1 is not a round number, so the wait is worked out from the clock.
  // It ends 9.8 s after step 1, and the next 0.4 s crosses the ten.
  Seconds(stepOneEnded + 9.8 - engine::Time::unscaledTime());
  EXPECT_EQ(T().popUpIndex, 2) << "ten more passengers are still to be sped up";
  Seconds(0.4);
  EXPECT_EQ(T().popUpIndex, 3);
  EXPECT_FALSE(GuidedTutorial::countingPassengerTaps);
  EXPECT_TRUE(GuidedTutorial::speedUpStepDone);
  EXPECT_EQ(Stored(), 2) << "the bus step stores nothing";
}

// The two conditions are met one after the other: reaching the count takes the pop-up away but
// leaves the index at 2, and the bus tap then moves it to 3.
TEST_F(GuidedTutorialSteps, EnoughSpedUpPassengersHideTheBusPopUpAndTheBusTapEndsTheStep) {
  Build();
  AdvanceTo(2);
  ReadyToDismiss(2);
  GuidedTutorial::totalAcceleratedNav = 11;
  Frames(1);
  EXPECT_FALSE(PopUpShown(2));
  EXPECT_EQ(T().popUpIndex, 2) << "the bus has not been tapped";
  SimulationEvents::OnBusTapped.Invoke();
  Frames(1);
  EXPECT_EQ(T().popUpIndex, 3);
}

// Both upgrade steps run through the same stages: an arrow to the panel's button, an arrow to the
// card once the panel is open, and no arrow after the level rises.
TEST_F(GuidedTutorialSteps, UpgradeStepsPointAtThePanelThenTheCardAndEndOnTheUpgrade) {
  const struct {
    int step;
    const char* panel;
    const char* panelArrow;
    const char* cardArrow;
    int stored;
  } cases[] = {{4, "BusPanel", "BusPanelArrow", "BusCapasityArrow", 4},
               {6, "StationPanel", "StationPanelnArrow", "StationCapasityArrow", 7}};
  Build();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    AdvanceTo(c.step);
    ReadyToDismiss(c.step);
    Frames(1);
    EXPECT_TRUE(Shown(c.panelArrow));
    SetShown(c.panel, true);
    Frames(1);
    EXPECT_FALSE(Shown(c.panelArrow));
    EXPECT_TRUE(Shown(c.cardArrow));
    if (c.step == 4)
      City().Bus->CapacityLevel += 1;
    else
      City().Station->StationCapacityLevel += 1;
    Frames(1);
    EXPECT_EQ(T().popUpIndex, c.step + 1);
    EXPECT_FALSE(Shown(c.cardArrow) || Shown(c.panelArrow));
    EXPECT_EQ(Stored(), c.stored);
    // Closed again so that the next round starts with no panel open.
    SetShown(c.panel, false);
  }
  EXPECT_TRUE(Shown("Plane")) << "the plane comes with the station step";
}

// Here the panel never opens, so opening it cannot be what removes the first arrow; the end of the
// step has to do it.
TEST_F(GuidedTutorialSteps, AnUpgradeBoughtWithoutOpeningThePanelLeavesNoArrowBehind) {
  Build();
  AdvanceTo(4);
  ReadyToDismiss(4);
  Frames(1);
  ASSERT_TRUE(Shown("BusPanelArrow"));
  City().Bus->CapacityLevel += 1;
  Frames(1);
  EXPECT_EQ(T().popUpIndex, 5);
  EXPECT_FALSE(Shown("BusPanelArrow"));
}

TEST_F(GuidedTutorialSteps, TheMapStepsWaitForTheMapAndStepEightNeverEndsByIdleness) {
  Build();
  AdvanceTo(7);
  // Long enough for the pop-up's own delay and for step 7's idle time, so what still holds the
  // pop-up back is the missing MapIsReady.
  Seconds(10);
  EXPECT_FALSE(PopUpShown(7)) << "pop-up 7 waits for a city that can be bought";
  EXPECT_FALSE(Shown("MapPanelnArrow"));
  SetShown("MapIsReady", true);
  Frames(1);
  EXPECT_TRUE(Shown("MapPanelnArrow"));
  ASSERT_TRUE(PopUpShown(7));
  Seconds(kDismissAfter + 0.1);
  // Step 7's idle time ran out while its pop-up waited: it goes as soon as it may.
  EXPECT_EQ(T().popUpIndex, 8);
  EXPECT_EQ(Stored(), 8);
  ASSERT_TRUE(WaitForPopUp(8));
  // Well beyond the 10 and 20 s after which earlier steps pass by themselves.
  Seconds(60);
  EXPECT_EQ(T().popUpIndex, 8);
  SetShown("MapPanel", true);
  Frames(1);
  EXPECT_FALSE(Shown("MapPanelnArrow"));
  // Opening the map skips index 9 and leaves the counter past the last pop-up. The stored 9
  // resumes at 10, so a restart finds the tutorial finished as well.
  EXPECT_EQ(T().popUpIndex, 10);
  EXPECT_EQ(Stored(), 9);
  SetShown("MapPanel", false);
  // MapIsReady is still shown, so nothing but the memory of the earlier opening keeps the arrow
  // away.
  Seconds(5);
  EXPECT_FALSE(Shown("MapPanelnArrow")) << "the map has been opened once";
  for (int k = 1; k <= 8; ++k) EXPECT_FALSE(PopUpShown(k)) << k;
}

TEST_F(GuidedTutorialSteps, AClaimedQuestInAnyLineHidesTheQuestArrow) {
  for (const char* line : {"ActiveQuest", "ActiveQuest2", "ActiveQuest3"}) {
    SCOPED_TRACE(line);
    // Clears the claim made in the round before, which would otherwise hide the arrow from the
    // start and prove nothing about this line.
    PlayerPrefs::DeleteAll();
    Build();
    SetShown("QuestIsReady", true);
    Frames(1);
    EXPECT_TRUE(Shown("QuestArrow"));
    PlayerPrefs::SetInt(line, 1);
    Frames(1);
    EXPECT_FALSE(Shown("QuestArrow"));
    SetShown("QuestIsReady", false);
  }
}

// A dialog holds back just the showing while the delay runs on beneath it: after 8 s the pop-up is
// overdue and comes within two frames of closing.
TEST_F(GuidedTutorialSteps, AnOpenDialogKeepsThePopUpHiddenUntilItClosesAndTheDelayRunsOut) {
  Build();
  SetShown("Dialog", true);
  Seconds(8);
  EXPECT_FALSE(PopUpShown(1));
  SetShown("Dialog", false);
  Frames(2);
  EXPECT_TRUE(PopUpShown(1)) << "the delay ran out while the dialog was open";
  // Once shown, a dialog opened over it leaves it in place.
  SetShown("Dialog", true);
  Frames(2);
  EXPECT_TRUE(PopUpShown(1));
}

TEST_F(GuidedTutorialSteps, TheWelcomeBackPanelFreezesThePopUps) {
  Build();
  SetShown("WelcomeBack", true);
  Seconds(8);
  EXPECT_FALSE(PopUpShown(1));
  SetShown("WelcomeBack", false);
  Frames(1);
  EXPECT_FALSE(PopUpShown(1)) << "its delay did not run either";
  // The whole five seconds are needed again, because the 8 s under the panel counted for nothing.
  // This is where the panel differs from a dialog.
  Seconds(5.1);
  EXPECT_TRUE(PopUpShown(1));
  // A pop-up already shown stays as it is under the panel.
  SetShown("WelcomeBack", true);
  Seconds(1);
  EXPECT_TRUE(PopUpShown(1));
}

TEST_F(GuidedTutorialSteps, ARestartResumesOneAfterTheStoredStep) {
  // Out-of-range values are content, not steps: they are brought back into
  // the sequence instead of leaving the tutorial on a step that never comes.
  const struct {
    int stored;
    int index;
    bool warned;
  } cases[] = {{0, 1, false}, {2, 3, false}, {5, 6, false}, {9, 10, false}, {-4, 1, true}, {2147483647, 10, true}};
  // In range, the index is the stored value plus one, so 2 resumes at 3. The last row holds the
  // largest 32-bit int, where adding one before limiting the value would overflow.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::DeleteAll();
    Build(c.stored);
    EXPECT_EQ(T().popUpIndex, c.index);
    EXPECT_EQ(Logged("out of range"), c.warned);
  }
}

// The stored 4 resumes at step 5. The guide entries prove which pop-up came up: the one written
// with pop-up 5 is there, the one that goes with pop-up 1 is not.
TEST_F(GuidedTutorialSteps, AResumedStepShowsItsOwnPopUp) {
  Build(4);
  EXPECT_EQ(T().popUpIndex, 5);
  ASSERT_TRUE(WaitForPopUp(5, 6));
  EXPECT_FALSE(PopUpShown(1));
  EXPECT_EQ(PlayerPrefs::GetInt("3_guide_capacity"), 1);
  EXPECT_FALSE(PlayerPrefs::HasKey("1_guide_speed"));
}

// The events are static and outlive a scene. A counter that did not unsubscribe would leave two
// handlers after the reload, and one pointing at a destroyed object after the Destroy.
TEST_F(GuidedTutorialSteps, TheSubscriptionsLeaveWithTheCounter) {
  Build();
  ASSERT_EQ(SimulationEvents::OnBusTapped.Count(), 1u);
  engine().LoadScene(1);  // a fresh copy of the scene
  Frames(1);
  EXPECT_EQ(SimulationEvents::OnBusTapped.Count(), 1u) << "the new scene's counter alone";
  EXPECT_EQ(SimulationEvents::OnPassengerSpedUp.Count(), 1u);
  EXPECT_FALSE(GuidedTutorial::busTutorial);
  engine::Destroy(GuidedTutorial::instance.Get()->gameObject());
  Frames(1);
  // The counts are unsigned, so a sum of 0 means both are 0.
  EXPECT_EQ(SimulationEvents::OnBusTapped.Count() + SimulationEvents::OnPassengerSpedUp.Count(), 0u);
}

// The tutorial as the city scene builds it.
class CityTutorial : public depot::testing::TestWorld {};

// Checks the wiring of the real scene, where the pop-up has a different name, with a looser
// bracket around the five seconds: hidden at 4.5 s, shown at 5.5 s.
TEST_F(CityTutorial, ANewPlayerSeesTheFirstPopUpWithARushOfPassengers) {
  engine::Screen::SetSize(540, 960);
  RegisterGameScenes();
  engine().LoadScene(build_index::City(0));
  Frames(1);
  ASSERT_TRUE(GuidedTutorial::instance);
  GameObject* popUp = GameObject::FindIncludingInactive("TutorialPopUp1");
  ASSERT_NE(popUp, nullptr);
  Seconds(4.5);
  EXPECT_FALSE(popUp->activeInHierarchy());
  Seconds(1);
  EXPECT_TRUE(popUp->activeInHierarchy());
  EXPECT_FALSE(GuidedTutorial::instance->tutorialRushPending) << "the tutorial rush has started";
  // Goes through all warnings of the run, so a scene that works but complains about its tutorial
  // fails too.
  for (const std::string& w : warnings()) EXPECT_EQ(w.find("tutorial"), std::string::npos) << w;
}

}  // namespace
