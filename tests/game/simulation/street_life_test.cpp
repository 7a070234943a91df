/*
 * Runs street traffic and a courier through simulated frames and checks positions, active flags,
 * animator bools and random draws. Tests build their objects, advance the world with Frames or
 * Seconds, then read the state back. The courier tests share a fixture that readies him at the
 * origin, and they steer him through RewardEvents. Those events and Courier::instance outlive a
 * single object, so the last test checks that destroying the courier clears them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "game/rewards/reward_events.h"
#include "game/simulation/courier.h"
#include "game/simulation/moving_object.h"
#include "game/simulation/traffic_cars_spawner.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class StreetLifeTest : public depot::testing::TestWorld {};

// ---------------------------------------------------------------- traffic

TEST_F(StreetLifeTest, SpawnerActivatesOneIdleCarOrGivesUpAfterFiftyDrawsAndKeepsItsSchedule) {
  struct Case {
    const char* what;
    std::vector<bool> active;
    int expectActivated;
  } cases[] = {
      {"all busy", {true, true, true}, 0},
      {"one idle", {true, false, true}, 1},
      {"all idle", {false, false, false}, 1},
      {"no cars", {}, 0},
  };
  for (const Case& c : cases) {
    auto* spawner = GameObject::Create("Spawner")->AddComponent<TrafficCarsSpawner>();
    spawner->minInterval = 2;
    spawner->maxInterval = 4;
    std::vector<GameObject*> cars;
    for (bool on : c.active) {
      GameObject* car = GameObject::Create("Car");
      car->SetActive(on);
      cars.push_back(car);
      spawner->Cars.emplace_back(car);
    }
    // Drops any call already scheduled, so the IsInvoking check below passes only if SpawnCar
    // itself books the next run.
    spawner->CancelInvoke();
    engine::Random::InitState(99);
    spawner->SpawnCar();
    // The value drawn right after SpawnCar shows how many draws it used: replaying the seed with
    // the same draws must lead to the same value.
    const float after = engine::Random::value();
    int activated = 0;
    for (size_t i = 0; i < cars.size(); ++i) activated += (!c.active[i] && cars[i]->activeSelf()) ? 1 : 0;
    EXPECT_EQ(activated, c.expectActivated) << c.what;
    EXPECT_TRUE(spawner->IsInvoking("SpawnCar")) << c.what;
    if (std::string(c.what) == "all busy") {
      // Fifty car draws and the interval, nothing more.
      engine::Random::InitState(99);
      // The bounds repeat this case's three cars and the 2 to 4 interval set above; keep them in
      // step.
      for (int i = 0; i < TrafficCarsSpawner::kAttempts; ++i) engine::Random::Range(0, 3);
      engine::Random::Range(2.0f, 4.0f);
      EXPECT_EQ(after, engine::Random::value());
    }
  }
}

TEST_F(StreetLifeTest, MovingObjectDrivesItsDurationInGameTimeThenJumpsBackAndHides) {
  GameObject* car = GameObject::Create("Car");
  car->transform().localPosition = {1, 0, 2};
  car->transform().localRotation = engine::Quat::Euler(0, 90, 0);  // its forward is world +x
  auto* mover = car->AddComponent<MovingObject>();
  mover->speed = 5;
  mover->moveDirection = Vec3::Forward();
  mover->ActiveDuration = 3;
  engine::Time::SetTimeScale(2);  // game time counts, not real time
  Seconds(2.9);
  ASSERT_TRUE(car->activeSelf());
  // At time scale 2 and 60 frames a second, one frame is 1/30 s of game time, or about 0.17 units
  // at speed 5. The 0.2 tolerance therefore allows one frame of slack around 15.5.
  EXPECT_NEAR(car->transform().position().x, 1 + 5 * 2.9f, 0.2f);
  // The direction is taken in the car's own axes; in world axes z would have grown by about 14.5.
  EXPECT_NEAR(car->transform().position().z, 2, 1e-3f);
  Seconds(0.2);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().localPosition, (Vec3{1, 0, 2}));
  car->SetActive(true);
  Seconds(1);
  EXPECT_NEAR(car->transform().position().x, 1 + 5, 0.2f);  // a fresh run from the start
}

// Under a chain of parents a car keeps moving along its own axes in the
// world, as its parents, its own rotation and its speed stand each frame.
TEST_F(StreetLifeTest, AMovingObjectUnderParentsStepsAlongItsOwnAxesAsTheyStandNow) {
  GameObject* street = GameObject::Create("Street");
  GameObject* lane = GameObject::Create("Lane", &street->transform());
  GameObject* car = GameObject::Create("Car", &lane->transform());
  auto* mover = car->AddComponent<MovingObject>();
  mover->speed = 6;
  mover->ActiveDuration = 1000;
  // Each change turns or shifts one level of the chain, or sets the speed.
  struct Change {
    const char* name;
    GameObject* level;
    engine::Quat turn;
    Vec3 shift;
    float speed;
  };
  const engine::Quat none = engine::Quat::Identity(), quarter = engine::Quat::Euler(0, 90, 0);
  // The changes add up: a row starts from the chain that earlier rows left behind. An identity
  // turn or a zero shift leaves that part of the level alone.
  const Change changes[] = {
      {"as built", car, none, {}, 6},
      {"lane turned", lane, quarter, {}, 6},
      {"street turned", street, quarter, {}, 6},
      {"street moved", street, none, {3, 0, 4}, 6},
      {"car turned", car, quarter, {}, 6},
      {"faster", car, none, {}, 9},
      {"lane tilted", lane, engine::Quat::Euler(30, 0, 0), {}, 9},
  };
  Frames(2);
  for (const Change& c : changes) {
    engine::Transform& t = c.level->transform();
    if (!(c.turn == none)) t.localRotation = c.turn * t.localRotation;
    t.localPosition += c.shift;
    mover->speed = c.speed;
    const Vec3 from = car->transform().position();
    // moveDirection isn't set in this test, so its default has to be the car's own forward. The
    // last frame's deltaTime stands for the coming one, which needs a constant frame step.
    const Vec3 expected = car->transform().forward() * (mover->speed * engine::Time::deltaTime());
    Frames(1);
    const Vec3 moved = car->transform().position() - from;
    EXPECT_LT(Vec3::Distance(moved, expected), 1e-3f) << c.name;
  }
}

// ---------------------------------------------------------------- courier

class CourierTest : public StreetLifeTest {
 protected:
  void SetUp() override {
    StreetLifeTest::SetUp();
    engine::NavSurface::Get().Configure({.minX = -20, .minZ = -20, .maxX = 20, .maxZ = 20, .cellSize = 0.5f});
    start = GameObject::Create("StartPos");
    end = GameObject::Create("EndPos");
    end->transform().SetPosition({6, 0, 0});
    courier = GameObject::Create("Captan");
    // Kept inactive until both endpoints are assigned, so his startup code can't run without them.
    courier->SetActive(false);
    agent = courier->AddComponent<engine::NavMeshAgent>();
    agent->speed = 6;
    agent->acceleration = 100;
    anim = courier->AddComponent<engine::Animator>();
    walker = courier->AddComponent<Courier>();
    walker->StartPos = start;
    walker->EndPos = end;
    courier->SetActive(true);
    Frames(1);
  }
  // Runs until the courier stands at the end point; the time it took.
  double WalkOut() {
    // The loop gives up after 600 frames, ten seconds, without reporting a failure, so a test that
    // depends on the arrival has to check the bool itself. Six units at speed 6 take little more
    // than a second.
    RewardEvents::OnCourierSent.Invoke();
    const double t0 = engine::Time::time();
    for (int i = 0; i < 60 * 10 && !anim->GetBool("CantaBirakma"); ++i) Frames(1);
    return engine::Time::time() - t0;
  }
  // Looks at where the agent is told to go, not where he stands. The start object stays at the
  // origin and the end is 6 units away, well outside the 0.5 radius.
  bool HeadingHome() const { return Vec3::Distance(agent->destination(), {0, 0, 0}) < 0.5f; }
  GameObject *start = nullptr, *end = nullptr, *courier = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* anim = nullptr;
  Courier* walker = nullptr;
};

TEST_F(CourierTest, AtTheEndHeWaitsFifteenSecondsTurnsForOneAndWalksHome) {
  ASSERT_EQ(RewardEvents::OnCourierSent.Count(), 1u);
  EXPECT_TRUE(anim->GetBool("Yurume"));
  WalkOut();
  ASSERT_TRUE(anim->GetBool("CantaBirakma"));
  EXPECT_TRUE(walker->BackStatus);
  // 14.9 s and then 15.1 s straddle the long wait. At 15.1 s the turn has begun but the
  // destination is still the end point; at 16.1 s the turn is over and he is heading home.
  Seconds(14.9);
  EXPECT_FALSE(anim->GetBool("GeriDon"));
  EXPECT_FALSE(HeadingHome());
  Seconds(0.2);
  EXPECT_TRUE(anim->GetBool("GeriDon"));
  EXPECT_FALSE(HeadingHome());
  Seconds(1);
  EXPECT_TRUE(HeadingHome());
  Seconds(3);
  EXPECT_TRUE(anim->GetBool("Bekle"));
  EXPECT_FALSE(anim->GetBool("GeriDon"));
  EXPECT_FALSE(walker->BackStatus);
}

TEST_F(CourierTest, ThePanelSendsHimBackOneSecondAfterItClosesAndTheLongWaitIsDropped) {
  WalkOut();
  Seconds(2);
  RewardEvents::OnCourierRecalled.Invoke();
  // Checked with no frame in between, so the recall must set the bool inside the event call.
  EXPECT_TRUE(anim->GetBool("GeriDon"));
  Seconds(0.9);
  EXPECT_FALSE(HeadingHome());
  Seconds(0.2);
  EXPECT_TRUE(HeadingHome());
  // This ends about 23 s after he reached the end point, past the 16 s of wait and turn, so a wait
  // still pending would have fired by now.
  Seconds(20);  // home long before the 15 s wait would have ended
  EXPECT_TRUE(anim->GetBool("Bekle"));
  EXPECT_FALSE(anim->GetBool("GeriDon"));
  EXPECT_LT(Vec3::Distance(courier->transform().position(), {0, 0, 0}), Courier::kArrivalRadius);
}

TEST_F(CourierTest, ASecondCourierRemovesItselfAndTheSubscriptionsGoWithTheFirst) {
  GameObject* second = GameObject::Create("Captan2");
  second->AddComponent<Courier>();
  // The Ref reads as false once its object is destroyed, where the raw pointer would dangle.
  const engine::Ref<GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);  // gone at the end of its first frame
  EXPECT_TRUE(Courier::instance == walker);
  EXPECT_EQ(RewardEvents::OnCourierSent.Count(), 1u) << "the second courier subscribed to nothing";
  engine::Destroy(courier);
  Frames(1);
  EXPECT_EQ(RewardEvents::OnCourierSent.Count() + RewardEvents::OnCourierRecalled.Count(), 0u);
  EXPECT_FALSE(Courier::instance);
}

}  // namespace
