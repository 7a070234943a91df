#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/physics.h"
#include "engine/random.h"
#include "engine/sphere_collider.h"
#include "engine/src/physics/physics_world.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Collider;
using engine::GameObject;
using engine::SphereCollider;
using engine::Vec3;

// Records every trigger callback its object receives, as "Enter:other".
struct Recorder : engine::Component {
  std::vector<std::string>* log = nullptr;
  void Note(const char* what, Collider& other) {
    log->push_back(gameObject()->name + "." + what + ":" + other.gameObject()->name);
  }
  void OnTriggerEnter(Collider& c) override { Note("Enter", c); }
  void OnTriggerStay(Collider& c) override { Note("Stay", c); }
  void OnTriggerExit(Collider& c) override { Note("Exit", c); }
};

class TriggerTest : public depot::testing::TestWorld {
 protected:
  std::vector<std::string> log;
  GameObject* Body(const char* name, Vec3 at, bool sphere, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = at;
    if (sphere)
      o->AddComponent<SphereCollider>(0.5f, Vec3{}, trigger);
    else
      o->AddComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{}, trigger);
    o->AddComponent<Recorder>()->log = &log;
    return o;
  }
  // One fixed step (0.02 s) at a time, at a frame time of exactly one step.
  void Step() { engine().Frame(0.02f); }
  std::vector<std::string> Take() { return std::exchange(log, {}); }
};

TEST_F(TriggerTest, EnterStayExitAsObjectsMove) {
  GameObject* zone = Body("zone", {0, 0, 0}, false, true);
  GameObject* walker = Body("walker", {5, 0, 0}, true, false);
  Step();
  EXPECT_TRUE(Take().empty());
  walker->transform().localPosition = {0.9f, 0, 0};  // sphere reaches 0.4 into the box
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:walker", "walker.Enter:zone"}));
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Stay:walker", "walker.Stay:zone"}));
  walker->transform().localPosition = {1.01f + 0.5f, 0, 0};
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit:walker", "walker.Exit:zone"}));
  Step();
  EXPECT_TRUE(Take().empty());
  (void)zone;
}

TEST_F(TriggerTest, NoReportWithoutATriggerOrWhilePaused) {
  Body("a", {0, 0, 0}, false, false);
  Body("b", {0.5f, 0, 0}, true, false);
  Step();
  EXPECT_TRUE(Take().empty());
  Body("t", {0, 0, 0}, true, true);
  engine().SetTimeScale(0);
  engine().Frame(0.02f);
  EXPECT_TRUE(Take().empty());  // a time scale of 0 runs no fixed step
  engine().SetTimeScale(1);
  Step();
  EXPECT_EQ(Take().size(), 4u);  // t with a, t with b, both sides each
}

TEST_F(TriggerTest, DeactivationAndDestructionEndPairsAtOnce) {
  GameObject* zone = Body("zone", {0, 0, 0}, false, true);
  GameObject* a = Body("a", {0.2f, 0, 0}, true, false);
  GameObject* b = Body("b", {-0.2f, 0, 0}, true, false);
  Step();
  Take();
  a->SetActive(false);
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit:a"}));  // a is out of play: no callback there
  b->GetComponent<SphereCollider>()->SetEnabled(false);          // the object stays active
  EXPECT_EQ(Take(), (std::vector<std::string>{"b.Exit:zone", "zone.Exit:b"}));
  Step();
  EXPECT_TRUE(Take().empty());
  a->SetActive(true);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:a", "a.Enter:zone"}));
  engine::Destroy(a);
  Step();  // the destruction at the end of this frame sends the exit
  auto got = Take();
  ASSERT_FALSE(got.empty());
  EXPECT_EQ(got.back(), "zone.Exit:a");
  EXPECT_EQ(engine::Physics::TriggerPairCount(), 0u);
  (void)zone;
}

TEST_F(TriggerTest, RotatedBoxesAndScale) {
  // Two unit boxes 1.3 apart do not touch; turned 45 degrees, their corners do.
  GameObject* a = Body("a", {0, 0, 0}, false, true);
  GameObject* b = Body("b", {1.3f, 0, 0}, false, false);
  Step();
  EXPECT_TRUE(Take().empty());
  a->transform().SetEulerAngles({0, 45, 0});
  b->transform().SetEulerAngles({0, 45, 0});
  Step();
  EXPECT_EQ(Take().size(), 2u);
  a->transform().SetEulerAngles({0, 0, 0});
  b->transform().SetEulerAngles({0, 0, 0});
  b->transform().localScale = {2, 2, 2};  // now it reaches 0.3 into a
  Step();
  EXPECT_EQ(Take().size(), 2u);
}

// A plain sphere's radius, centre and scale may change between steps, and it
// may become a trigger after it was enabled, with another trigger in the
// scene or none.
TEST_F(TriggerTest, SpheresChangedAfterTheyWereEnabled) {
  for (bool withZone : {true, false}) {
    SCOPED_TRACE(withZone);
    GameObject* zone = withZone ? Body("zone", {0, 0, 0}, false, true) : nullptr;
    GameObject* walker = Body("walker", {5, 0, 0}, true, false);
    auto* sphere = walker->GetComponent<SphereCollider>();
    Step();
    EXPECT_TRUE(Take().empty());
    if (zone) {
      sphere->radius = 5;
      Step();
      EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:walker", "walker.Enter:zone"}));
      sphere->radius = 0.5f;
      sphere->center = {-4.2f, 0, 0};
      Step();
      EXPECT_EQ(Take().size(), 2u);  // stays
      sphere->center = {};
      walker->transform().localScale = {9.5f, 1, 1};
      Step();
      EXPECT_EQ(Take().size(), 2u);  // stays
      walker->transform().localScale = {1, 1, 1};
      Step();
      EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit:walker", "walker.Exit:zone"}));
    }
    GameObject* ball = Body("ball", {5.8f, 0, 0}, true, false);
    Step();
    EXPECT_TRUE(Take().empty());  // two plain spheres
    ball->GetComponent<SphereCollider>()->isTrigger = true;
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"walker.Enter:ball", "ball.Enter:walker"}));
    for (GameObject* o : {zone, walker, ball})
      if (o) engine::Destroy(o);
    Step();
    Take();
  }
}

// A trigger volume follows every parent up its chain, short or long, and a
// box pair is tested again once either box has moved.
TEST_F(TriggerTest, BoxesFollowTheirParents) {
  for (int depth : {2, 12}) {
    SCOPED_TRACE(depth);
    std::vector<GameObject*> chain{GameObject::Create("root")};
    for (int i = 1; i < depth; ++i) {
      chain.push_back(GameObject::Create("link", &chain.back()->transform()));
      chain.back()->transform().localPosition = {0.5f, 0, 0};
    }
    GameObject* zone = chain.back();
    zone->name = "zone";
    zone->AddComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{}, true);
    zone->AddComponent<Recorder>()->log = &log;
    const float at = 0.5f * static_cast<float>(depth - 1);
    GameObject* crate = Body("crate", {at + 1.2f, 0, 0}, false, false);
    Step();
    EXPECT_TRUE(Take().empty());
    chain.front()->transform().localPosition = {0.4f, 0, 0};
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:crate", "crate.Enter:zone"}));
    chain[1]->transform().localScale = {0.5f, 0.5f, 0.5f};  // the links below draw in and the box shrinks
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Exit:crate", "crate.Exit:zone"}));
    crate->transform().localPosition = zone->transform().position();
    Step();
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:crate", "crate.Enter:zone"}));
    engine::Destroy(chain.front());
    engine::Destroy(crate);
    Step();
    Take();
  }
}

TEST_F(TriggerTest, HandlerDeactivatingItsPartnerMidStep) {
  GameObject* zone = Body("zone", {0, 0, 0}, false, true);
  GameObject* a = Body("a", {0.2f, 0, 0}, true, false);
  struct Eater : engine::Component {
    void OnTriggerEnter(Collider& c) override { c.gameObject()->SetActive(false); }
  };
  zone->AddComponent<Eater>();
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:a", "zone.Exit:a"}));
  EXPECT_FALSE(a->activeSelf());
}

TEST_F(TriggerTest, DegenerateAndRuntimeAddedBoxes) {
  GameObject* zone = Body("zone", {0, 0, 0}, false, true);
  GameObject* bad = GameObject::Create("bad");
  bad->AddComponent<BoxCollider>(Vec3{std::nanf(""), 1, 1});
  GameObject* flat = GameObject::Create("flat");
  flat->AddComponent<BoxCollider>(Vec3{-1, 0, 1});  // negative counts as its size; zero height is a plane
  flat->AddComponent<Recorder>()->log = &log;
  Step();
  auto got = Take();
  EXPECT_EQ(got.size(), 2u);
  EXPECT_TRUE(Logged("not finite"));
  (void)zone;
}

// Spheres whose place or size is not finite, beside a trigger at the origin
// (where such a sphere's empty bounds lie) and one away from it: they pair
// with neither, and a sound sphere beside them still does.
TEST_F(TriggerTest, SpheresThatAreNotFinite) {
  Body("zone", {0, 0, 0}, false, true);
  Body("far", {10, 0, 0}, false, true);
  Body("lost", {std::nanf(""), 0, 0}, true, false);
  Body("blank", {0.2f, 0, 0}, true, false)->GetComponent<SphereCollider>()->radius = std::nanf("");
  Body("walker", {10.2f, 0, 0}, true, false);
  Step();
  EXPECT_EQ(Take(), (std::vector<std::string>{"far.Enter:walker", "walker.Enter:far"}));
}

// Many colliders: the broad phase finds exactly the pairs a brute force
// would, with a crowd of triggers (the grid) and with a handful (tested
// one by one).
TEST_F(TriggerTest, BroadPhaseMatchesBruteForce) {
  for (int triggerEvery : {2, 50}) {
    SCOPED_TRACE(triggerEvery);
    std::vector<GameObject*> all;
    for (int i = 0; i < 300; ++i) {
      GameObject* o = GameObject::Create("o" + std::to_string(i));
      o->transform().localPosition = {engine::Random::Range(-20.0f, 20.0f), 0, engine::Random::Range(-20.0f, 20.0f)};
      const bool trigger = i % triggerEvery == 0;
      if (i % 3 == 0)
        o->AddComponent<SphereCollider>(engine::Random::Range(0.1f, 1.5f), Vec3{}, trigger);
      else
        o->AddComponent<BoxCollider>(Vec3{engine::Random::Range(0.2f, 3.0f), 1, 1}, Vec3{}, trigger);
      all.push_back(o);
    }
    all[7]->GetComponent<Collider>()->isTrigger = true;
    all[7]->transform().localScale = {40, 1, 40};  // one huge trigger, off the grid
    Step();
    size_t expected = 0;
    for (size_t i = 0; i < all.size(); ++i)
      for (size_t j = i + 1; j < all.size(); ++j) {
        auto* a = all[i]->GetComponent<Collider>();
        auto* b = all[j]->GetComponent<Collider>();
        if ((a->isTrigger || b->isTrigger) && engine::ShapesOverlap(*a, *b)) ++expected;
      }
    EXPECT_GT(expected, 50u);  // enough pairs to mean something
    EXPECT_EQ(engine::Physics::TriggerPairCount(), expected);
    for (GameObject* o : all) engine::Destroy(o);
    Step();  // the destruction runs at the end of the frame
  }
}

}  // namespace
