#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/random.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/button.h"
#include "game/rewards/reward_hooks.h"
#include "game/simulation/active_duration.h"
#include "game/simulation/courier.h"
#include "game/simulation/discrete_rotation.h"
#include "game/simulation/look_at.h"
#include "game/simulation/moving_object.h"
#include "game/simulation/random_rotation_on_start.h"
#include "game/simulation/random_scale.h"
#include "game/simulation/sine_wave_scale.h"
#include "game/simulation/traffic_cars_spawner.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class StreetLifeTest : public depot::testing::TestWorld {
 protected:
  void TearDown() override {
    RewardHooks::Clear();
    TestWorld::TearDown();
  }
};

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
    spawner->CancelInvoke();
    engine::Random::InitState(99);
    spawner->SpawnCar();
    const float after = engine::Random::value();
    int activated = 0;
    for (size_t i = 0; i < cars.size(); ++i) activated += (!c.active[i] && cars[i]->activeSelf()) ? 1 : 0;
    EXPECT_EQ(activated, c.expectActivated) << c.what;
    EXPECT_TRUE(spawner->IsInvoking("SpawnCar")) << c.what;
    if (std::string(c.what) == "all busy") {
      // Fifty car draws and the interval, nothing more.
      engine::Random::InitState(99);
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
  EXPECT_NEAR(car->transform().position().x, 1 + 5 * 2.9f, 0.2f);
  EXPECT_NEAR(car->transform().position().z, 2, 1e-3f);
  Seconds(0.2);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_EQ(car->transform().localPosition, (Vec3{1, 0, 2}));
  car->SetActive(true);
  Seconds(1);
  EXPECT_NEAR(car->transform().position().x, 1 + 5, 0.2f);  // a fresh run from the start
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
    RewardHooks::SendCourier();
    const double t0 = engine::Time::time();
    for (int i = 0; i < 60 * 10 && !anim->GetBool("CantaBirakma"); ++i) Frames(1);
    return engine::Time::time() - t0;
  }
  bool HeadingHome() const { return Vec3::Distance(agent->destination(), {0, 0, 0}) < 0.5f; }
  GameObject *start = nullptr, *end = nullptr, *courier = nullptr;
  engine::NavMeshAgent* agent = nullptr;
  engine::Animator* anim = nullptr;
  Courier* walker = nullptr;
};

TEST_F(CourierTest, AtTheEndHeWaitsFifteenSecondsTurnsForOneAndWalksHome) {
  ASSERT_TRUE(RewardHooks::SendCourier);
  EXPECT_TRUE(anim->GetBool("Yurume"));
  WalkOut();
  ASSERT_TRUE(anim->GetBool("CantaBirakma"));
  EXPECT_TRUE(walker->BackStatus);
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
  RewardHooks::CourierGoBack();
  EXPECT_TRUE(anim->GetBool("GeriDon"));
  Seconds(0.9);
  EXPECT_FALSE(HeadingHome());
  Seconds(0.2);
  EXPECT_TRUE(HeadingHome());
  Seconds(20);  // home long before the 15 s wait would have ended
  EXPECT_TRUE(anim->GetBool("Bekle"));
  EXPECT_FALSE(anim->GetBool("GeriDon"));
  EXPECT_LT(Vec3::Distance(courier->transform().position(), {0, 0, 0}), Courier::kArrivalRadius);
}

TEST_F(CourierTest, ASecondCourierRemovesItselfAndTheHooksGoWithTheFirst) {
  GameObject* second = GameObject::Create("Captan2");
  second->AddComponent<Courier>();
  const engine::Ref<GameObject> secondRef(second);
  Frames(1);
  EXPECT_FALSE(secondRef);  // gone at the end of its first frame
  EXPECT_TRUE(Courier::instance == walker);
  engine::Destroy(courier);
  Frames(1);
  EXPECT_FALSE(RewardHooks::SendCourier);
  EXPECT_FALSE(Courier::instance);
}

// ---------------------------------------------------------------- small behaviours

TEST_F(StreetLifeTest, StartTimeVariationsStayWithinTheirRanges) {
  for (int i = 0; i < 20; ++i) {
    GameObject* o = GameObject::Create("Prop");
    o->transform().localScale = {2, 2, 2};
    auto* scale = o->AddComponent<RandomScale>();
    scale->minScaleFactor = 0.5f;
    scale->maxScaleFactor = 1.5f;
    auto* turn = o->AddComponent<RandomRotationOnStart>();
    turn->yAngle = 30;
    Frames(1);
    const Vec3 s = o->transform().localScale;
    EXPECT_GE(s.x, 1.0f);
    EXPECT_LE(s.x, 3.0f);
    EXPECT_EQ(s.x, s.z);  // one draw for every axis
    float yaw = o->transform().localEulerAngles().y;
    if (yaw > 180) yaw -= 360;
    EXPECT_GE(yaw, -30.01f);
    EXPECT_LT(yaw, 29.99f);
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);  // whole degrees
  }
}

TEST_F(StreetLifeTest, SineWaveScalesOnlyTheSelectedAxes) {
  GameObject* o = GameObject::Create("Jet");
  o->transform().localScale = {1, 2, 3};
  auto* wave = o->AddComponent<SineWaveScale>();
  wave->X = false;
  Seconds(0.3);
  const float expected = 1 + 0.1f * std::sin(static_cast<float>(engine::Time::time()) * 8);
  const Vec3 s = o->transform().localScale;
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_NEAR(s.y, 2 * expected, 1e-4f);
  EXPECT_NEAR(s.z, 3 * expected, 1e-4f);
}

TEST_F(StreetLifeTest, RealTimeBehavioursRunWhileTheGameIsPaused) {
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->AddComponent<DiscreteRotation>();
  GameObject* popUp = GameObject::Create("PopUp");
  popUp->AddComponent<ActiveDuration>()->Lifetime = 1;
  GameObject* gamePopUp = GameObject::Create("GamePopUp");
  auto* gameTimed = gamePopUp->AddComponent<ActiveDuration>();
  gameTimed->Lifetime = 1;
  gameTimed->UnscaledTime = false;

  engine::Time::SetTimeScale(0);
  Frames(61);  // one real second: six steps of 30 degrees
  const float z = spinner->transform().localEulerAngles().z;
  EXPECT_NEAR(std::fmod(z, 30.0f) < 15 ? std::fmod(z, 30.0f) : std::fmod(z, 30.0f) - 30, 0, 0.01f);
  EXPECT_NEAR(z, 180, 31);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(gamePopUp->activeSelf());  // game time stands still
}

TEST_F(StreetLifeTest, LookAtFacesTheWayTheCameraLooks) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->transform().SetRotation(engine::Quat::Euler(48, 28, 0));
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().SetPosition({5, 1, 5});
  sign->AddComponent<LookAt>();
  Frames(1);
  const Vec3 a = sign->transform().forward(), b = cam->transform().forward();
  EXPECT_NEAR(Vec3::Dot(a, b), 1, 1e-4f);
}

}  // namespace
