#include <set>
#include <string>
#include <utility>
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
using engine::Transform;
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

// A trigger that moves onto a sphere standing where it was found clear of
// every trigger, while the sphere is in play or while it is away.
TEST_F(TriggerTest, TriggerMovingOntoASphereThatWasClear) {
  for (bool away : {false, true}) {
    SCOPED_TRACE(away);
    GameObject* zone = Body("zone", {0, 0, 0}, false, true);
    GameObject* walker = Body("walker", {5, 0, 0}, true, false);
    Step();
    Step();
    EXPECT_TRUE(Take().empty());
    if (away) walker->SetActive(false);
    zone->transform().localPosition = {5.2f, 0, 0};
    Step();
    if (away) {
      EXPECT_TRUE(Take().empty());
      walker->SetActive(true);
      Step();
    }
    EXPECT_EQ(Take(), (std::vector<std::string>{"zone.Enter:walker", "walker.Enter:zone"}));
    engine::Destroy(zone);
    engine::Destroy(walker);
    Step();
    Take();
  }
}

// The crowd's spheres are passed over while they stay where they were found
// clear of the triggers: every way of coming back into reach must still be
// seen. Spheres walk in and out, turn about an offset centre, grow, shrink
// and leave and come back, while one trigger drives to and fro and jumps and
// another stands still or is away; after every step the touching pairs,
// followed through the enter and exit reports, are exactly those a brute
// force finds.
TEST_F(TriggerTest, KeptClearancesFollowMovingSpheresAndTriggers) {
  struct Pairs : engine::Component {
    std::set<std::pair<const Collider*, const Collider*>>* touching = nullptr;
    std::vector<std::string>* faults = nullptr;
    void OnTriggerEnter(Collider& c) override {
      if (!touching->insert({GetComponent<Collider>(), &c}).second) faults->push_back("enter twice");
    }
    void OnTriggerStay(Collider& c) override {
      if (!touching->count({GetComponent<Collider>(), &c})) faults->push_back("stay without enter");
    }
    void OnTriggerExit(Collider& c) override {
      if (!touching->erase({GetComponent<Collider>(), &c})) faults->push_back("exit without enter");
    }
  };
  std::set<std::pair<const Collider*, const Collider*>> touching;
  std::vector<std::string> faults;
  std::vector<GameObject*> all;
  auto add = [&](GameObject* o) {
    auto* p = o->AddComponent<Pairs>();
    p->touching = &touching;
    p->faults = &faults;
    all.push_back(o);
    return o;
  };
  GameObject* bus = add(GameObject::Create("bus"));
  bus->AddComponent<BoxCollider>(Vec3{6, 3, 10}, Vec3{0, 1.5f, 0}, true);
  GameObject* door = add(GameObject::Create("door"));
  door->transform().localPosition = {-4, 0, 12};
  door->AddComponent<BoxCollider>(Vec3{1, 2, 1.6f}, Vec3{}, true);
  std::vector<GameObject*> people;
  for (int i = 0; i < 60; ++i) {
    GameObject* o = add(GameObject::Create("p" + std::to_string(i)));
    o->transform().localPosition = {engine::Random::Range(-30.0f, 30.0f), 0, engine::Random::Range(-10.0f, 25.0f)};
    o->AddComponent<SphereCollider>(0.45f, Vec3{0, 0.9f, i % 4 == 0 ? 1.5f : 0.0f}, false);
    people.push_back(o);
  }
  float busX = -20, busSpeed = 0.6f;
  for (int step = 0; step < 400; ++step) {
    // The bus drives to and fro, waits now and then and sometimes jumps.
    if (step % 97 == 0) busX = engine::Random::Range(-25.0f, 25.0f);
    if (step % 50 < 35) busX += busSpeed;
    if (busX > 25 || busX < -25) busSpeed = -busSpeed;
    bus->transform().localPosition = {busX, 0, 2};
    // The door closes for a while: one trigger fewer, then a new one.
    if (step % 150 == 75 || step % 150 == 100) {
      if (door->activeSelf())
        std::erase_if(touching, [&](const auto& pair) { return pair.first->gameObject() == door; });
      door->SetActive(!door->activeSelf());
    }
    for (size_t i = 0; i < people.size(); ++i) {
      GameObject* o = people[i];
      Transform& t = o->transform();
      auto* sphere = o->GetComponent<SphereCollider>();
      const int roll = engine::Random::Range(0, 100);
      if (roll < 60) {
        // Walks a little, mostly towards the door.
        const Vec3 to = Vec3{-4, 0, 12} - t.localPosition;
        const float length = to.Length();
        if (length > 0.01f) t.localPosition = t.localPosition + to * (engine::Random::Range(-0.1f, 0.3f) / length);
      } else if (roll < 63) {
        t.localPosition = {engine::Random::Range(-30.0f, 30.0f), 0, engine::Random::Range(-10.0f, 25.0f)};
      } else if (roll < 68) {
        t.SetEulerAngles({0, engine::Random::Range(0.0f, 360.0f), 0});
      } else if (roll < 70) {
        sphere->radius = engine::Random::Range(0.2f, 3.0f);
      } else if (roll < 71) {
        t.localScale = Vec3::One() * engine::Random::Range(0.5f, 2.0f);
      } else if (roll < 72) {
        // Leaving, it hears no exits of its own.
        if (o->activeSelf()) std::erase_if(touching, [&](const auto& pair) { return pair.first == sphere; });
        o->SetActive(!o->activeSelf());
      }
    }
    Step();
    std::set<std::pair<const Collider*, const Collider*>> expected;
    for (GameObject* a : all)
      for (GameObject* b : all) {
        if (a == b || !a->activeInHierarchy() || !b->activeInHierarchy()) continue;
        auto* ca = a->GetComponent<Collider>();
        auto* cb = b->GetComponent<Collider>();
        if ((ca->isTrigger || cb->isTrigger) && engine::ShapesOverlap(*ca, *cb)) expected.insert({ca, cb});
      }
    EXPECT_EQ(touching, expected) << "after step " << step;
    EXPECT_TRUE(faults.empty()) << faults.front();
    if (HasFailure()) break;
  }
  EXPECT_GT(touching.size(), 4u);  // enough pairs at the end to mean something
  for (GameObject* o : all) engine::Destroy(o);
  Step();  // the last exits, while the set they go to still stands
}
