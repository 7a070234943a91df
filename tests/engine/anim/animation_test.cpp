#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/particle_effect.h"
#include "engine/route_animation.h"
#include "engine/time.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::RouteAnimation;
using engine::Vec3;

class AnimationTest : public depot::testing::TestWorld {
 protected:
  struct Fired {
    std::string name;
    double routeTime;
  };
  std::vector<Fired> fired;
  RouteAnimation* Route(GameObject*& obj) {
    obj = GameObject::Create("bus");
    auto* r = obj->AddComponent<RouteAnimation>();
    r->keys = {{0, {0, 0, 0}}, {2, {20, 0, 0}}, {4, {20, 0, 20}, engine::Quat::Euler(0, 90, 0)}};
    r->events = {{0, "Start"}, {1, "A"}, {1, "B"}, {3.5f, "C"}};
    r->onEvent = [this, r](const std::string& n) { fired.push_back({n, r->time()}); };
    r->onEnd = [this, r] { fired.push_back({"end", r->time()}); };
    r->Play();
    return r;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& f : fired) out.push_back(f.name);
    return out;
  }
};

TEST_F(AnimationTest, EventsFireOnceEachAtAnySpeed) {
  const std::vector<std::string> expected{"Start", "A", "B", "C", "end"};
  for (float speed : {0.25f, 1.0f, 3.0f, 50.0f, 1000.0f}) {
    fired.clear();
    GameObject* o;
    RouteAnimation* r = Route(o);
    r->speed = speed;
    Seconds(4.0 / speed + 0.5);
    EXPECT_EQ(Names(), expected) << speed;
    for (auto& f : fired) {
      if (f.name == "A") {
        EXPECT_GE(f.routeTime, 1.0f);
      }
    }
    // The step that crossed an event is no later than one frame past it.
    if (speed <= 3) {
      EXPECT_LT(fired[1].routeTime, 1.0f + speed * kFrame + 1e-4f);
    }
    EXPECT_FALSE(r->isPlaying());
    EXPECT_EQ(o->transform().localPosition, (Vec3{20, 0, 20}));
    engine::Destroy(o);
    Frames(1);
  }
}

TEST_F(AnimationTest, SpeedChangesPosesAndStops) {
  GameObject* o;
  RouteAnimation* r = Route(o);
  r->On("A", [r] { r->speed = 0; });  // the bus stops at the station
  Seconds(1.2);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "A", "B"}));
  float held = r->time();
  EXPECT_NEAR(o->transform().localPosition.x, held * 10, 1e-3f);
  engine::Time::SetTimeScale(1);
  Seconds(1);
  EXPECT_EQ(r->time(), held);
  r->speed = -1;  // counts as 0
  Seconds(0.5);
  EXPECT_EQ(r->time(), held);
  r->speed = 2;
  Seconds(0.5);
  EXPECT_NEAR(r->time(), held + 1, 0.05f);
  EXPECT_NEAR(o->transform().localPosition.x, 20, 1e-3f);
  EXPECT_GT(o->transform().localPosition.z, 0);
  // Deactivating from an event drops the rest of that step, and the end.
  r->On("C", [o] { o->SetActive(false); });
  Seconds(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "A", "B"}));  // C's catch-all did not run
  EXPECT_FALSE(o->activeSelf());
  // Re-enabling plays again from the start.
  fired.clear();
  r->On("A", nullptr);
  r->On("C", nullptr);
  o->SetActive(true);
  r->speed = 10;
  Seconds(1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Start", "A", "B", "C", "end"}));
}

TEST_F(AnimationTest, LoopingRouteRepeatsEventsPerPass) {
  GameObject* o;
  RouteAnimation* r = Route(o);
  r->loop = true;
  r->speed = 4;  // a pass a second
  Seconds(2.5);
  int a = 0, ends = 0;
  for (auto& f : fired) {
    a += f.name == "A";
    ends += f.name == "end";
  }
  EXPECT_EQ(a, 3);
  EXPECT_EQ(ends, 2);
  EXPECT_TRUE(r->isPlaying());
}

TEST_F(AnimationTest, AnimatorParameters) {
  auto* anim = GameObject::Create("fig")->AddComponent<engine::Animator>();
  anim->SetBool("walk", true);
  anim->SetInteger("idleNo", 7);
  anim->SetFloat("Speed_f", 0.5f);
  anim->SetTrigger("eventTrigger");
  EXPECT_TRUE(anim->GetBool("walk"));
  EXPECT_EQ(anim->GetInteger("idleNo"), 7);
  EXPECT_FLOAT_EQ(anim->GetFloat("Speed_f"), 0.5f);
  EXPECT_TRUE(anim->IsTriggerSet("eventTrigger"));
  EXPECT_FALSE(anim->GetBool("missing"));
  EXPECT_EQ(anim->GetInteger("walk"), 0);  // wrong type reads as the default
  EXPECT_TRUE(anim->ConsumeTrigger("eventTrigger"));
  EXPECT_FALSE(anim->ConsumeTrigger("eventTrigger"));
  anim->SetTrigger("t");
  anim->ResetTrigger("t");
  EXPECT_FALSE(anim->IsTriggerSet("t"));
  uint64_t v = anim->version();
  anim->SetBool("walk", false);
  EXPECT_GT(anim->version(), v);
  anim->speed = 0.5f;
  Seconds(1);
  EXPECT_NEAR(anim->time(), 0.5, 0.02);
  // A copy carries every parameter (those kept inside and the rest) on its own.
  auto* copy = engine::Instantiate(anim->gameObject(), nullptr)->GetComponent<engine::Animator>();
  copy->SetInteger("idleNo", 2);
  copy->SetTrigger("t");
  EXPECT_EQ(anim->GetInteger("idleNo"), 7);
  EXPECT_FALSE(anim->IsTriggerSet("t"));
  EXPECT_FLOAT_EQ(copy->GetFloat("Speed_f"), 0.5f);
  EXPECT_EQ(copy->parameters().size(), 5u);
}

// Walkers switch on and off all the time and leave the list in any order;
// every clock runs exactly while its object is active.
TEST_F(AnimationTest, AnimatorClocksRunWhileActiveWhicheverLeavesFirst) {
  std::vector<engine::Animator*> anims;
  for (int i = 0; i < 5; ++i) anims.push_back(GameObject::Create("walker")->AddComponent<engine::Animator>());
  Seconds(1);
  for (int i : {1, 4, 0}) anims[static_cast<size_t>(i)]->gameObject()->SetActive(false);  // middle, last, first
  Seconds(1);
  anims[1]->gameObject()->SetActive(true);
  anims[2]->gameObject()->SetActive(false);
  Seconds(1);
  const double expected[] = {1, 2, 2, 3, 1};
  for (size_t i = 0; i < anims.size(); ++i) EXPECT_NEAR(anims[i]->time(), expected[i], 0.05) << "animator " << i;
}

// Each clock adds the frame time times its own speed, to the last bit, while
// its animator is enabled: through a crowd that grows, speeds set while on
// and while off, animators leaving in any order, and a copy of a running one.
TEST_F(AnimationTest, EveryClockRunsAtItsOwnSpeedWhileEnabled) {
  constexpr size_t kCount = 40;
  std::vector<engine::Animator*> anims;
  std::vector<double> expected(kCount + 1, 0.0);
  std::vector<float> speeds(kCount + 1, 1.0f);
  std::vector<bool> on(kCount + 1, true);
  auto frames = [&](int n) {
    Frames(n);
    for (int f = 0; f < n; ++f)
      for (size_t i = 0; i < expected.size(); ++i)
        if (on[i]) expected[i] += static_cast<double>(kFrame) * static_cast<double>(speeds[i]);
  };
  auto setSpeed = [&](size_t i, float v) {
    anims[i]->speed = v;
    speeds[i] = v;
  };
  for (size_t i = 0; i < kCount; ++i) {
    anims.push_back(GameObject::Create("walker")->AddComponent<engine::Animator>());
    setSpeed(i, 0.5f * static_cast<float>(i % 5));
  }
  on[kCount] = false;  // the copy, made later
  frames(30);
  for (size_t i = kCount - 1; i < kCount; i -= 3) {  // the last in the list first
    anims[i]->gameObject()->SetActive(false);
    on[i] = false;
    if (i % 2 == 0) setSpeed(i, 2.5f);
  }
  for (size_t i = 1; i < kCount; i += 7) setSpeed(i, 0.75f);
  frames(30);
  anims.push_back(engine::Instantiate(anims[4]->gameObject(), nullptr)->GetComponent<engine::Animator>());
  expected[kCount] = expected[4];
  on[kCount] = true;
  for (size_t i = 0; i < kCount; i += 3) {
    anims[i]->gameObject()->SetActive(true);
    on[i] = true;
  }
  EXPECT_EQ(static_cast<float>(anims[kCount]->speed), speeds[4]);
  setSpeed(kCount, 4.0f);
  frames(30);
  for (size_t i = 0; i < anims.size(); ++i) {
    EXPECT_EQ(anims[i]->time(), expected[i]) << "animator " << i;
    EXPECT_EQ(static_cast<float>(anims[i]->speed), speeds[i]) << "animator " << i;
  }
}

// A writer that keeps the parameter's slot sees what writing by name gives,
// wherever the parameter lives (inside the animator or beyond its first few).
TEST_F(AnimationTest, FloatWrittenThroughItsSlotReadsAsByName) {
  for (const int before : {0, 3, 6}) {
    SCOPED_TRACE(before);
    auto* anim = GameObject::Create("fig")->AddComponent<engine::Animator>();
    for (int i = 0; i < before; ++i) anim->SetInteger("p" + std::to_string(i), i);
    anim->SetBool("Speed_f", true);  // the slot's first write gives it the float type
    engine::Animator::Parameter* slot = nullptr;
    for (const float value : {0.25f, 1.5f, 0.0f}) {
      const uint64_t v = anim->version();
      anim->SetFloat("Speed_f", value, slot);
      ASSERT_NE(slot, nullptr);
      EXPECT_GT(anim->version(), v);
      EXPECT_EQ(anim->GetFloat("Speed_f"), value);
      EXPECT_FALSE(anim->GetBool("Speed_f"));
    }
    EXPECT_EQ(anim->parameters().size(), static_cast<size_t>(before) + 1);
    engine::Animator::Parameter* fresh = nullptr;
    anim->SetFloat("Other_f", 2.0f, fresh);
    EXPECT_NE(fresh, slot);
    EXPECT_EQ(anim->GetFloat("Other_f"), 2.0f);
    EXPECT_EQ(anim->GetFloat("Speed_f"), 0.0f);
  }
}

// The same for an integer: its slot also gives the parameter its type, and
// a slot kept past the first few parameters stays good as more are added.
TEST_F(AnimationTest, IntegerWrittenThroughItsSlotReadsAsByName) {
  for (const int before : {0, 3, 6}) {
    SCOPED_TRACE(before);
    auto* anim = GameObject::Create("fig")->AddComponent<engine::Animator>();
    for (int i = 0; i < before; ++i) anim->SetBool("p" + std::to_string(i), true);
    anim->SetFloat("idleNo", 0.5f);
    engine::Animator::Parameter* slot = nullptr;
    for (const int32_t value : {7, 0, 3}) {
      const uint64_t v = anim->version();
      anim->SetInteger("idleNo", value, slot);
      ASSERT_NE(slot, nullptr);
      EXPECT_GT(anim->version(), v);
      EXPECT_EQ(anim->GetInteger("idleNo"), value);
      EXPECT_EQ(anim->GetFloat("idleNo"), 0.0f);
      for (int i = 0; i < 3; ++i) anim->SetBool("q" + std::to_string(i), false);
    }
    EXPECT_EQ(anim->parameters().size(), static_cast<size_t>(before) + 4);
  }
}

TEST_F(AnimationTest, ParticleBurst) {
  auto* fx = GameObject::Create("fx")->AddComponent<engine::ParticleEffect>();
  fx->duration = 0.5f;
  EXPECT_FALSE(fx->isPlaying());
  fx->Play();
  Seconds(0.25);
  EXPECT_TRUE(fx->isPlaying());
  EXPECT_NEAR(fx->normalizedTime(), 0.5f, 0.05f);
  fx->Play();  // restarts
  EXPECT_EQ(fx->age(), 0);
  EXPECT_EQ(fx->playCount(), 2u);
  Seconds(0.6);
  EXPECT_FALSE(fx->isPlaying());
  EXPECT_EQ(fx->normalizedTime(), 0);
}

}  // namespace

namespace {

// Built the way scene code builds it: added (and so started) first, filled in after.
TEST_F(AnimationTest, FilledInAfterCreationAndUnsorted) {
  GameObject* o = GameObject::Create("car");
  auto* r = o->AddComponent<RouteAnimation>();
  r->keys = {{2, {2, 0, 0}}, {0, {0, 0, 0}}};
  r->events = {{1.5f, "late"}, {0.5f, "early"}};
  std::vector<std::string> names;
  r->onEvent = [&](const std::string& n) { names.push_back(n); };
  Seconds(1);
  EXPECT_EQ(names, (std::vector<std::string>{"early"}));
  EXPECT_NEAR(o->transform().localPosition.x, 1, 0.05f);
  Seconds(1.1);
  EXPECT_EQ(names, (std::vector<std::string>{"early", "late"}));
}

}  // namespace

namespace {

TEST_F(AnimationTest, CopiesOfAPlayingTemplatePlayOnTheirOwn) {
  GameObject* tpl;
  RouteAnimation* r = Route(tpl);  // active and playing: listed in the service
  GameObject* copy = engine::Instantiate(tpl);
  auto* rc = copy->GetComponent<RouteAnimation>();
  engine::Destroy(tpl);
  Frames(1);
  float before = rc->time();
  Seconds(0.5);
  EXPECT_GT(rc->time(), before);
  (void)r;
}

}  // namespace
