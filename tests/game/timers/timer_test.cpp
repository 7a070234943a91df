/*
 * Checks timers made with Timer::Register as TimerManager advances them frame by frame: countdown
 * values, clock choice, cancelling, pausing, looping, owners and keyed listeners. Callbacks record
 * into fixture members or locals, and the tests compare those records with the timer's own state
 * after a known stretch of time.
 */
#include "game/timers/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/time.h"
#include "game/timers/timer_manager.h"
#include "support/test_world.h"

namespace {

// Registers from its Start, as components do, so the first manager update
// runs in the same frame as the registration.
class Registrar : public engine::Component {
 public:
  // Must be assigned before the first frame, because Start calls it unchecked and an empty
  // std::function throws.
  std::function<void()> onStart;
  void Start() override { onStart(); }
};

class TimerTest : public depot::testing::TestWorld {
 protected:
  std::vector<float> values;
  int completions = 0;

  std::shared_ptr<Timer> Down60(bool realTime = false) {
    return Timer::Register(
        "t", 60, TimerCounting::Down, [this] { ++completions; }, [this](float v) { values.push_back(v); }, false, false,
        realTime);
  }
};

TEST_F(TimerTest, DownTimerReportsFullThenDecreasingThenZeroOnItsLastFrame) {
  engine::GameObject::Create("TimerManager")->AddComponent<TimerManager>();
  std::shared_ptr<Timer> timer;
  engine::GameObject::Create("Registrar")->AddComponent<Registrar>()->onStart = [&] { timer = Down60(); };
  Frames(1);
  ASSERT_EQ(values.size(), 1u);
  // The manager's first update falls in the registration frame and must report the full 60, not 60
  // less one frame.
  EXPECT_FLOAT_EQ(values.front(), 60.0f);
  Seconds(61);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(timer->IsCompleted);
  EXPECT_FLOAT_EQ(values.back(), 0.0f);
  for (size_t i = 1; i < values.size(); ++i) EXPECT_LE(values[i], values[i - 1]);
  const size_t reported = values.size();
  Frames(5);
  EXPECT_EQ(values.size(), reported) << "a completed timer is dropped";
  EXPECT_EQ(TimerManager::Instance()->ActiveCount(), 0u);
}

TEST_F(TimerTest, GameClockTimerRunsDoubleAtTimeScaleTwoUnlessItUsesRealTime) {
  auto game = Down60(false);
  auto real = Timer::Register("real", 60, TimerCounting::Down, nullptr, nullptr, false, false, true);
  engine::Time::SetTimeScale(2);
  // 1802 frames at 60 a second are 30.03 s of real time and 60.07 s of game time at scale 2. The
  // game timer has just ended, while the real one has about 29.97 s left.
  Frames(60 * 30 + 2);  // a little over 30 s of real time
  EXPECT_TRUE(game->IsCompleted);
  EXPECT_FALSE(real->IsCompleted);
  EXPECT_NEAR(real->GetTimeRemaining(), 30.0f, 0.1f);
}

TEST_F(TimerTest, CancelledTimerIsRemovedAndNeverCallsAgain) {
  auto timer = Down60();
  ASSERT_NE(TimerManager::Instance(), nullptr) << "Register creates a manager when the scene has none";
  EXPECT_EQ(TimerManager::Instance()->gameObject()->name, "TimerManager");
  Frames(3);
  const size_t reported = values.size();
  Timer::Cancel(timer);
  const float elapsed = timer->GetTimeElapsed();
  Frames(1);
  EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), elapsed);
  EXPECT_EQ(TimerManager::Instance()->ActiveCount(), 0u);
  // Longer than the timer's 60 s, so a cancelled timer that was still running would have completed
  // by now.
  Seconds(70);
  EXPECT_EQ(values.size(), reported);
  EXPECT_EQ(completions, 0);
  Timer::Cancel(nullptr);  // a missing timer is ignored
}

TEST_F(TimerTest, PausedTimerHoldsItsElapsedTimeAndResumesWhereItStopped) {
  auto timer = Down60();
  Seconds(10);
  timer->Pause();
  const float atPause = timer->GetTimeElapsed();
  Seconds(20);
  EXPECT_FLOAT_EQ(timer->GetTimeElapsed(), atPause);
  timer->Resume();
  Frames(1);
  // One frame adds about 0.017 s, inside the tolerance; had the 20 s pause counted, this would
  // read about 30.
  EXPECT_NEAR(timer->GetTimeElapsed(), atPause, 0.05f);
  // With the 10 s before the pause this makes 61 s, enough to finish the 60.
  Seconds(51);
  EXPECT_EQ(completions, 1);
}

TEST_F(TimerTest, LoopedTimerCompletesEveryPeriodAndFloorModeReportsWholeSecondsOnce) {
  std::vector<float> floors;
  Timer::Register(
      "loop", 2, TimerCounting::Up, [this] { ++completions; }, nullptr, true);
  Timer::Register(
      "floor", 100, TimerCounting::Up, nullptr, [&](float v) { floors.push_back(v); }, false, false, false, nullptr,
      true);
  Seconds(7);
  // Periods end at 2, 4 and 6 s; the fourth would end at 8, after the 7 s run.
  EXPECT_EQ(completions, 3);
  ASSERT_GE(floors.size(), 7u);
  // Matching value to index rules out both repeats and gaps: 0, 1, 2 and so on, with one report
  // for a whole second.
  for (size_t i = 0; i < floors.size(); ++i) EXPECT_FLOAT_EQ(floors[i], static_cast<float>(i));
}

TEST_F(TimerTest, TimerEndsWithItsOwnerAndListenersCanBeRemovedByKey) {
  auto* owner = engine::GameObject::Create("Owner")->AddComponent<engine::Component>();
  auto owned = Timer::Register(
      "owned", 5, TimerCounting::Up, [this] { ++completions; }, nullptr, false, false, false, owner);
  auto keyed = Timer::Register("keyed", 5, TimerCounting::Up);
  Frames(1);
  int extra = 0;
  // The last argument is the key that RemoveListener needs to find this listener again, so both
  // calls pass the same pointer.
  TimerManager::Instance()->AddListener(
      "keyed", [&] { ++extra; }, nullptr, this);
  engine::Destroy(owner->gameObject());
  Frames(1);
  EXPECT_TRUE(owned->IsOwnerDestroyed());
  EXPECT_TRUE(owned->IsDone());
  TimerManager::Instance()->RemoveListener("keyed", this);
  // Runs past both 5 s durations. The keyed timer still completes while extra stays 0, which shows
  // that removing a listener leaves its timer running.
  Seconds(6);
  EXPECT_EQ(completions, 0);
  EXPECT_EQ(extra, 0);
  EXPECT_TRUE(keyed->IsCompleted);
}

}  // namespace
