// Routines and delayed calls under time scales, and stopping by deactivation.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/engine.h"
#include "engine/time.h"
#include "support/test_world.h"

using engine::Component;
using engine::GameObject;

namespace {

class Ticker : public Component {
 public:
  std::vector<double> gameTimes, realTimes;
  engine::Routine EveryHalfSecond() {
    for (int i = 0; i < 3; ++i) {
      co_await engine::WaitForSeconds{0.5f};
      gameTimes.push_back(engine::Time::time());
    }
  }
  engine::Routine RealSecond() {
    co_await engine::WaitForSecondsRealtime{1.0f};
    realTimes.push_back(engine::Time::unscaledTime());
  }
  engine::Routine Outer() {
    co_await EveryHalfSecond();
    outerDone = true;
  }
  bool outerDone = false;
};

class TimingTest : public depot::testing::TestWorld, public ::testing::WithParamInterface<float> {};

TEST_P(TimingTest, RoutinesFollowGameTimeAndRealTime) {
  const float scale = GetParam();
  engine().SetTimeScale(scale);
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->EveryHalfSecond());
  t->StartCoroutine(t->RealSecond());
  for (int i = 0; i < 120; ++i) engine().Frame(kFrame);  // two real seconds
  const size_t expected = scale == 0 ? 0 : (scale == 1 ? 3 : 3);
  ASSERT_EQ(t->gameTimes.size(), expected);
  for (size_t i = 0; i < t->gameTimes.size(); ++i) {
    EXPECT_GE(t->gameTimes[i], 0.5 * (i + 1) - 1e-6);
    EXPECT_LT(t->gameTimes[i], 0.5 * (i + 1) + kFrame * scale + 1e-6);
  }
  ASSERT_EQ(t->realTimes.size(), 1u);  // real time ignores the scale
  EXPECT_NEAR(t->realTimes[0], 1.0, kFrame + 1e-6);
}

TEST_P(TimingTest, DelayedAndRepeatingCallsFollowGameTime) {
  const float scale = GetParam();
  engine().SetTimeScale(scale);
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  int once = 0, repeats = 0;
  t->Invoke("Once", 1.0f, [&] { ++once; });
  t->InvokeRepeating("Save", 0.5f, 0.5f, [&] { ++repeats; });
  for (int i = 0; i < 60; ++i) engine().Frame(kFrame);  // one real second
  EXPECT_EQ(once, scale >= 1 ? 1 : 0);
  EXPECT_EQ(repeats, scale == 0 ? 0 : (scale == 1 ? 2 : 4));
  t->CancelInvoke("Save");
  EXPECT_FALSE(t->IsInvoking("Save"));
}

INSTANTIATE_TEST_SUITE_P(TimeScales, TimingTest, ::testing::Values(0.0f, 1.0f, 2.0f));

class TimingBasics : public depot::testing::TestWorld {};

TEST_F(TimingBasics, DeactivationStopsRoutinesButNotDelayedCalls) {
  GameObject* o = GameObject::Create("t");
  auto* t = o->AddComponent<Ticker>();
  int called = 0;
  t->StartCoroutine(t->EveryHalfSecond());
  t->Invoke("Later", 0.5f, [&] { ++called; });
  o->SetActive(false);
  Seconds(2);
  EXPECT_TRUE(t->gameTimes.empty());
  EXPECT_EQ(called, 1);
  EXPECT_EQ(engine().RoutineCount(), 0u);
}

TEST_F(TimingBasics, NestedRoutineResumesItsCaller) {
  auto* t = GameObject::Create("t")->AddComponent<Ticker>();
  t->StartCoroutine(t->Outer());
  Seconds(1.4);
  EXPECT_FALSE(t->outerDone);
  Seconds(0.2);
  EXPECT_TRUE(t->outerDone);
  EXPECT_EQ(t->gameTimes.size(), 3u);
}

// Calls due in one frame run in the order they were first scheduled, a
// repeating one keeping its place; a call can cancel a later one of the same
// frame, and one it schedules waits for a later frame.
TEST_F(TimingBasics, CallsDueTogetherRunInTheOrderTheyWereScheduled) {
  auto* a = GameObject::Create("a")->AddComponent<Ticker>();
  auto* b = GameObject::Create("b")->AddComponent<Ticker>();
  std::string log;
  a->InvokeRepeating("Tick", 0.5f, 0.5f, [&] { log += "A"; });
  b->Invoke("Late", 0.95f, [&] { log += "L"; });  // due in the frame of A's second tick, scheduled after A
  b->Invoke("Cancelled", 1.0f, [&] { log += "X"; });
  b->Invoke("Canceller", 0.2f, [&] {
    log += "C";
    EXPECT_FALSE(b->IsInvoking("Canceller"));  // a call that runs once is no longer pending
    b->CancelInvoke("Cancelled");
    b->Invoke("Again", 0, [&] { log += "G"; });
  });
  for (int i = 0; i < 13; ++i) engine().Frame(0.1f);  // 1.3 s in coarse frames
  EXPECT_EQ(log, "CGAAL");
  EXPECT_TRUE(a->IsInvoking("Tick"));
  EXPECT_FALSE(b->IsInvoking("Late"));
}

// A repeating call runs at most once a frame however short its rate, and
// cancelling it from any call stops it, itself included; one cancelled and
// scheduled again under its name after its turn in a frame runs once a
// frame from the next on.
TEST_F(TimingBasics, RepeatingCallsRunOnceAFrameUntilCancelled) {
  auto* a = GameObject::Create("a")->AddComponent<Ticker>();
  auto* b = GameObject::Create("b")->AddComponent<Ticker>();
  int fast = 0, self = 0, other = 0, renewed = 0;
  a->InvokeRepeating("Fast", 0.0f, 0.01f, [&] { ++fast; });
  b->InvokeRepeating("Self", 0.1f, 0.1f, [&] {
    if (++self == 2) b->CancelInvoke("Self");
  });
  b->InvokeRepeating("Other", 0.1f, 0.1f, [&] { ++other; });
  a->Invoke("Renew", 0.35f, [&] {
    b->CancelInvoke("Other");
    b->InvokeRepeating("Other", 0.1f, 0.1f, [&] { ++renewed; });
  });
  for (int i = 0; i < 10; ++i) engine().Frame(0.1f);
  EXPECT_EQ(fast, 10);
  EXPECT_EQ(self, 2);
  EXPECT_FALSE(b->IsInvoking("Self"));
  EXPECT_EQ(other, 4);
  EXPECT_EQ(renewed, 6);
}

// A repeating call may cancel itself and schedule its successor under its
// name while it runs, with many more calls added meanwhile: it finishes with
// what it holds, and the successor takes over from a later frame.
TEST_F(TimingBasics, RepeatingCallCanReplaceItselfWhileItRuns) {
  auto* a = GameObject::Create("a")->AddComponent<Ticker>();
  std::string log;
  a->InvokeRepeating("Beat", 0.1f, 0.1f, [&log, a, word = std::string("old, and long enough to live apart")] {
    a->CancelInvoke("Beat");
    for (int i = 0; i < 100; ++i) a->Invoke("Filler", 100.0f, [] {});
    a->InvokeRepeating("Beat", 0.1f, 0.1f, [&log] { log += "n"; });
    log += word.substr(0, 3);
  });
  for (int i = 0; i < 4; ++i) engine().Frame(0.1f);
  EXPECT_EQ(log, "oldnnn");
  EXPECT_TRUE(a->IsInvoking("Beat"));
  a->CancelInvoke("Filler");
  EXPECT_FALSE(a->IsInvoking("Filler"));
}

// Calls from a moment to well over eight seconds ahead, and a slow repeating
// one, fire in the first frame that reaches their time (the repeating one
// at most once a frame), whatever the length of the frames; those of one
// frame in the order they were scheduled.
TEST_F(TimingBasics, CallsFireInTheFirstFrameThatReachesTheirTime) {
  const std::vector<float> delays = {15.0f, 0.0f, 3.0f, 7.99f, 8.0f, 8.01f, 9.5f, 16.5f, 40.0f, 0.1f, 8.0f};
  constexpr float kRepeatDelay = 1.0f, kRepeatRate = 9.0f;
  for (float frame : {kFrame, 0.25f, 3.0f, 20.0f}) {
    auto* t = GameObject::Create("t")->AddComponent<Ticker>();
    const double start = engine().time();
    std::vector<std::pair<size_t, size_t>> fired;  // (frame, call)
    std::vector<size_t> repeated;                  // frames
    std::vector<double> frameTimes;
    for (size_t i = 0; i < delays.size(); ++i)
      t->Invoke("Once", delays[i], [&fired, &frameTimes, i] { fired.emplace_back(frameTimes.size(), i); });
    t->InvokeRepeating("Slow", kRepeatDelay, kRepeatRate, [&] { repeated.push_back(frameTimes.size()); });
    while (engine().time() - start < 45) {
      engine().Frame(frame);
      frameTimes.push_back(engine().time());
    }
    auto firstReaching = [&](double due, size_t from) {
      size_t f = from;
      while (f < frameTimes.size() && frameTimes[f] + 1e-9 < due) ++f;
      return f;
    };
    std::vector<std::pair<size_t, size_t>> expected;
    for (size_t i = 0; i < delays.size(); ++i) expected.emplace_back(firstReaching(start + delays[i], 0), i);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(fired, expected) << "frames of " << frame << " s";
    std::vector<size_t> expectedRepeats;
    double due = start + kRepeatDelay;
    for (size_t f = firstReaching(due, 0); f < frameTimes.size(); f = firstReaching(due, f + 1)) {
      expectedRepeats.push_back(f);
      due += kRepeatRate;
    }
    EXPECT_EQ(repeated, expectedRepeats) << "frames of " << frame << " s";
    t->CancelInvoke();
  }
}

TEST_F(TimingBasics, DestroyedOwnerEndsDelayedCalls) {
  GameObject* o = GameObject::Create("t");
  auto* t = o->AddComponent<Ticker>();
  int called = 0;
  t->Invoke("Later", 0.5f, [&] { ++called; });
  engine::Destroy(o);
  Seconds(1);
  EXPECT_EQ(called, 0);
}

}  // namespace
