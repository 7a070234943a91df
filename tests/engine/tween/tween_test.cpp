/*
 * Starts tweens on new game objects, steps the test world by frames or seconds, then compares
 * transforms, callback counts and live state with worked-out values. The easing curves are tested
 * alone as plain functions; the other tests share a fixture that supplies the stepping and a small
 * object maker. Callbacks capture test locals by reference, so a tween must be over or killed
 * before those locals go. The time scale is global, and the tests that change it set it back to 1.
 */
#include "engine/tween.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/time.h"
#include "support/test_world.h"

namespace {

using engine::Ease;
using engine::GameObject;
using engine::RotateMode;
using engine::Tween;
using engine::Vec3;

class TweenTest : public depot::testing::TestWorld {
 protected:
  GameObject* Make(Vec3 at = {}) {
    GameObject* o = GameObject::Create("t");
    o->transform().localPosition = at;
    return o;
  }
};

// Compares one axis at a time, so a failure shows which one is off. The punch and shake test
// passes a much tighter eps because its values must come back to the start, not just near it.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST(EaseTest, EndsAndShapes) {
  // The loop relies on the enum running without gaps from 0 and on OutBack being its last value;
  // an ease added after OutBack would not be covered.
  for (int i = 0; i <= static_cast<int>(Ease::OutBack); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_NEAR(engine::EaseValue(e, 0), 0, 1e-5f) << i;
    EXPECT_NEAR(engine::EaseValue(e, 1), 1, 1e-5f) << i;
  }
  // Worked at t = 0.5: out-quad is 1 - 0.5 * 0.5 = 0.75, in-quad is 0.5 * 0.5 = 0.25, and out-circ
  // is sqrt(1 - 0.5 * 0.5) = sqrt(0.75).
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InOutCubic, 0.5f), 0.5f);
  EXPECT_NEAR(engine::EaseValue(Ease::OutCirc, 0.5f), std::sqrt(0.75f), 1e-6f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::Linear, 2.0f), 1.0f);  // clamped
}

// End values and completion order, for each clock and time scale.
TEST_F(TweenTest, EndValuesAndOrderUnderTimeScales) {
  struct Case {
    float scale;
    bool realTime;
    bool shouldFinish;
  } cases[] = {{1, false, true}, {2, false, true}, {0, false, false}, {0, true, true}};
  // At scale 0 a tween on scaled time must stand still and stay active, while one on real time
  // must finish as usual. At scale 2 the 0.5 s tweens need only 0.25 s of real time.
  for (const Case& c : cases) {
    engine::Time::SetTimeScale(c.scale);
    std::vector<std::string> order;
    GameObject* a = Make();
    GameObject* b = Make();
    Tween::Move(a->transform(), {4, 0, 0}, 0.5f).SetRealTime(c.realTime).OnComplete([&] { order.push_back("a"); });
    // Started second but half as long, so "b" completes first. "a" and "v" both last 0.5 s and end
    // in the same frame, where the expected order is the order of creation.
    Tween::Scale(b->transform(), 3.0f, 0.25f).SetRealTime(c.realTime).OnComplete([&] { order.push_back("b"); });
    Tween::Value(
        0.0f, 1.0f, 0.5f, [](float) {}, a)
        .SetRealTime(c.realTime)
        .OnComplete([&] { order.push_back("v"); });
    Frames(40);  // 0.67 s of real time
    if (c.shouldFinish) {
      ExpectNear(a->transform().position(), {4, 0, 0});
      ExpectNear(b->transform().localScale, {3, 3, 3});
      EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "v"})) << c.scale;
    } else {
      ExpectNear(a->transform().position(), {0, 0, 0});
      EXPECT_TRUE(order.empty());
      EXPECT_TRUE(Tween::IsTweening(*a));
    }
    // In the frozen case the tweens are still alive here and hold references to this round's order
    // vector, so they must go before it leaves scope.
    Tween::KillAll();
    engine::Destroy(a);
    engine::Destroy(b);
    // Destroy takes effect at the end of a frame, so one frame is run to clear the objects before
    // the next case.
    Frames(1);
  }
  engine::Time::SetTimeScale(1);
}

TEST_F(TweenTest, EaseDelayAndMidpoint) {
  GameObject* o = Make();
  Tween::Move(o->transform(), {10, 0, 0}, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  // The first half second is used up by the delay, so x is still 0. The next one is half of the 1
  // s move, giving 5; the tolerance of 0.2 leaves room for one frame, about 10 / 60 = 0.17.
  Seconds(0.5);
  EXPECT_NEAR(o->transform().position().x, 0, 1e-4f);
  Seconds(0.5);
  EXPECT_NEAR(o->transform().position().x, 5, 0.2f);
  GameObject* p = Make();
  Tween::Move(p->transform(), {10, 0, 0}, 1.0f);  // default: out-quad
  Seconds(0.5);
  // Out-quad has covered 0.75 of the way at half time, hence 7.5 rather than 5.
  EXPECT_NEAR(p->transform().position().x, 7.5f, 0.3f);
}

TEST_F(TweenTest, ZeroDurationCompletesAtFirstAdvance) {
  GameObject* o = Make();
  int done = 0;
  Tween::Scale(o->transform(), 0.0f, 0.0f).OnComplete([&] { ++done; });
  // A negative duration behaves like zero: the end value is set on the first advance.
  Tween::Move(o->transform(), {1, 2, 3}, -5.0f);
  Frames(1);
  EXPECT_EQ(done, 1);
  ExpectNear(o->transform().localScale, {0, 0, 0});
  ExpectNear(o->transform().position(), {1, 2, 3});
  EXPECT_EQ(Tween::ActiveCount(), 0);
}

// However a tween ends it lets go of what its callbacks hold: completed or
// killed by another tween, at the end of that frame; killed between frames
// or its target destroyed, by the end of the next. A running one keeps it.
TEST_F(TweenTest, AnEndedTweenLetsGoOfItsCallbacks) {
  GameObject* killed = Make();
  GameObject* victim = Make();
  GameObject* gone = Make();
  // One shared value for each way a tween can end, plus one that keeps running. Each setter holds
  // a copy, so once the locals are reset below the setter is the last owner, and an expired weak
  // pointer shows that the callback was released.
  auto completes = std::make_shared<int>(), byKill = std::make_shared<int>(), bySetter = std::make_shared<int>(),
       orphaned = std::make_shared<int>(), running = std::make_shared<int>();
  std::weak_ptr<int> held[] = {completes, byKill, bySetter, orphaned, running};
  // 0.01 s is shorter than one frame, so this tween completes in the first.
  Tween::Value(0.0f, 1.0f, 0.01f, [p = completes](float) {});
  Tween::Value(
      0.0f, 1.0f, 5, [p = byKill](float) {}, killed);
  Tween::Value(
      0.0f, 1.0f, 5, [p = bySetter](float) {}, victim);
  int killerSets = 0;  // after its victim in the list; kills it in the second frame
  Tween::Value(0.0f, 1.0f, 5, [victim, &killerSets](float) {
    if (++killerSets == 2) Tween::Kill(*victim, false);
  });
  Tween::Value(
      0.0f, 1.0f, 5, [p = orphaned](float) {}, gone);
  Tween::Value(0.0f, 1.0f, 5, [p = running](float) {});
  for (auto* p : {&completes, &byKill, &bySetter, &orphaned, &running}) p->reset();
  Frames(1);
  EXPECT_TRUE(held[0].expired());
  Frames(1);
  EXPECT_TRUE(held[2].expired());
  EXPECT_FALSE(held[1].expired());
  Tween::Kill(*killed, false);
  engine::Destroy(gone);
  // The first frame ends with the destruction of "gone"; the second gives its tween time to be
  // dropped.
  Frames(2);
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(held[i].expired()) << i;
  EXPECT_FALSE(held[4].expired());
}

TEST_F(TweenTest, KillByTargetWithAndWithoutCompleting) {
  GameObject* o = Make();
  int done = 0;
  Tween::Move(o->transform(), {5, 0, 0}, 1).OnComplete([&] { ++done; });
  Tween::Scale(o->transform(), 2.0f, 1).OnComplete([&] { ++done; });
  Frames(3);
  // Kill returns how many tweens it ended. The kind filter spares the move, and passing false
  // skips the completion callback.
  EXPECT_EQ(Tween::Kill(*o, false, engine::TweenKind::Scale), 1);
  EXPECT_TRUE(Tween::IsTweening(*o, engine::TweenKind::Move));
  EXPECT_FALSE(Tween::IsTweening(*o, engine::TweenKind::Scale));
  EXPECT_EQ(done, 0);
  // Passing true puts the target on its end value and runs the callback within the call, with no
  // frame in between.
  EXPECT_EQ(Tween::Kill(o->transform(), true), 1);
  EXPECT_EQ(done, 1);
  ExpectNear(o->transform().position(), {5, 0, 0});
  EXPECT_EQ(Tween::Kill(*o, true), 0);
}

TEST_F(TweenTest, DestroyedTargetDiesSilently) {
  GameObject* o = Make();
  int completed = 0, sets = 0;
  Tween t = Tween::Move(o->transform(), {5, 0, 0}, 0.2f).OnComplete([&] { ++completed; });
  Tween::Value(
      0.0f, 1.0f, 0.2f, [&](float) { ++sets; }, o)
      .OnComplete([&] { ++completed; });
  engine::Destroy(o);
  Frames(1);  // the object lives until the end of this frame
  // The setter may still run during the frame in which the object is dying, so the count is taken
  // after that frame. The 30 frames that follow outlast the 0.2 s tweens.
  int setsAfterDestroy = sets;
  Frames(30);
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(sets, setsAfterDestroy);
  EXPECT_FALSE(t.IsActive());
  EXPECT_EQ(Tween::ActiveCount(), 0);
  t.Kill(true);  // over already: nothing happens
  EXPECT_EQ(completed, 0);
}

TEST_F(TweenTest, RotateModes) {
  // Halfway points worked out: Euler from 350 to 10 goes down 340 degrees, so 350 - 170 = 180;
  // Shortest goes up 20, so 360, which is 0; Relative is 90 - 90 = 0.
  struct Case {
    float startY, argY;
    RotateMode mode;
    float midY;  // at half time, linear ease
  } cases[] = {
      {350, 10, RotateMode::Euler, 180},    // long way, within one turn
      {350, 10, RotateMode::Shortest, 0},   // through 360
      {90, -180, RotateMode::Relative, 0},  // turn by
      {0, -90, RotateMode::Euler, 135},     // -90 is 270
  };
  for (const Case& c : cases) {
    GameObject* o = Make();
    o->transform().SetEulerAngles({0, c.startY, 0});
    Tween::Rotate(o->transform(), {0, c.argY, 0}, 1.0f, c.mode).SetEase(Ease::Linear);
    Seconds(0.5);
    float y = o->transform().eulerAngles().y;
    // DeltaAngle measures around the circle, so 359.9 counts as close to 0 and -90 as equal to
    // 270.
    EXPECT_NEAR(engine::math::DeltaAngle(y, c.midY), 0, 3.0f) << c.startY << " " << c.argY;
    Seconds(0.6);
    float end = c.mode == RotateMode::Relative ? c.startY + c.argY : c.argY;
    EXPECT_NEAR(engine::math::DeltaAngle(o->transform().eulerAngles().y, end), 0, 0.05f);
  }
}

TEST_F(TweenTest, FollowsMovingTarget) {
  GameObject* o = Make();
  GameObject* goal = Make({10, 0, 0});
  Tween::MoveTo(o->transform(), goal->transform(), 1.0f);
  Seconds(0.5);
  // Moving the goal halfway through must change where the tween ends, so the destination cannot be
  // fixed when the tween starts.
  goal->transform().localPosition = {0, 0, 20};
  Seconds(0.6);
  ExpectNear(o->transform().position(), {0, 0, 20});
}

TEST_F(TweenTest, PunchAndShakeReturnToStart) {
  GameObject* p = Make();
  GameObject* s = Make();
  p->transform().localScale = {2, 2, 2};
  Tween::PunchScale(p->transform(), {-0.4f, -0.4f, -0.4f}, 0.3f);
  Tween::ShakeScale(s->transform(), 0.5f, {0.5f, 0.5f, 0.5f}, 10, 90, true);
  float minX = 10;
  bool shook = false;
  // These 12 frames cover 0.2 s of the 0.3 s punch. From 2 with a punch of -0.4 the scale must dip
  // below 1.8 but not beyond 1.6.
  for (int i = 0; i < 12; ++i) {
    Frames(1);
    minX = std::min(minX, p->transform().localScale.x);
    shook = shook || s->transform().localScale.x != 1.0f;
  }
  EXPECT_LT(minX, 1.8f);
  EXPECT_GE(minX, 1.6f - 1e-4f);
  EXPECT_TRUE(shook);
  Frames(30);
  ExpectNear(p->transform().localScale, {2, 2, 2}, 1e-6f);
  ExpectNear(s->transform().localScale, {1, 1, 1}, 1e-6f);
}

TEST_F(TweenTest, ChainedFromCompletionAndLoops) {
  GameObject* o = Make();
  int steps = 0;
  // The callback starts another tween on the same object while tweens are being advanced, so
  // adding one at that moment has to work.
  Tween::Scale(o->transform(), 2.0f, 0.1f).OnComplete([&] {
    ++steps;
    Tween::Scale(o->transform(), 0.0f, 0.1f).OnComplete([&] {
      ++steps;
      o->SetActive(false);
    });
  });
  Seconds(0.5);
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(o->activeSelf());

  float v = 0;
  int loops = 0;
  Tween::Value(0.0f, 1.0f, 0.1f, [&](float x) { v = x; })
      .SetLoops(3, engine::LoopType::Yoyo)
      .SetEase(Ease::Linear)
      .OnComplete([&] { ++loops; });
  Seconds(0.5);
  // Three loops count as one tween: OnComplete runs once after the last, not once per loop.
  EXPECT_EQ(loops, 1);
  EXPECT_FLOAT_EQ(v, 1.0f);  // there, back, there
  int calls = 0;
  Tween::Call(0.2f, [&] { ++calls; }).SetRealTime();
  engine::Time::SetTimeScale(0);
  // 15 frames are 0.25 s of real time, enough for the 0.2 s call even though scaled time stands
  // still.
  Frames(15);
  engine::Time::SetTimeScale(1);
  EXPECT_EQ(calls, 1);
}

}  // namespace
