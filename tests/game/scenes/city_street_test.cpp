/*
 * Runs a whole city scene frame by frame and watches what moves in its street: loop cars, avenue
 * traffic, the courier and the walkers. The fixture builds and loads the scene before each test,
 * so the tests look their objects up in the live scene rather than create them. Each test then
 * lets simulated time pass and checks positions or animator flags; the courier is driven through
 * the reward events.
 */
#include "game/scenes/city_street.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "game/rewards/reward_events.h"
#include "game/scenes/city_scene.h"
#include "game/scenes/city_world_parts.h"
#include "game/simulation/car_path.h"
#include "game/simulation/courier.h"
#include "game/simulation/moving_object.h"
#include "game/simulation/pedestrian_movement.h"
#include "support/test_world.h"

namespace {

namespace L = city_world::layout;

// A city scene as the game builds it, street life included.
class CityStreet : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine().RegisterScene(1, "city", [](engine::Scene& scene) { BuildCityScene(scene, 0); });
    engine().LoadScene(1);
    Frames(2);
  }
};

TEST_F(CityStreet, LoopTrafficKeepsItsLaneOnTheMapAndStopsAtTheCrossing) {
  std::vector<CarPath*> cars = engine::FindObjectsOfType<CarPath>();
  ASSERT_EQ(cars.size(), 3u);
  for (CarPath* car : cars) EXPECT_TRUE(car->following()) << car->gameObject()->name;
  bool stoppedAtCrossing = false, avenueCarOut = false;
  // 2700 frames, 45 seconds at 60 a second. Both flags latch, so a single sighting of each in that
  // time is enough.
  for (int i = 0; i < 60 * 45; ++i) {
    Frames(1);
    for (CarPath* car : cars) {
      const engine::Vec3 at = car->transform().position();
      const bool onMap = at.x > L::kMinX && at.x < L::kMaxX && at.z > L::kMinZ && at.z < L::kMaxZ;
      // Outside the map's edges a car may leave the lane, so its z is checked only while it is
      // inside them.
      if (onMap) {
        ASSERT_NEAR(at.z, -L::kBusLaneZ, 0.05f) << car->gameObject()->name << " at x " << at.x;
      }
      // The stop that counts is 3.6 units short of the avenue's edge on the low-x side, give or
      // take half a unit; a car waiting elsewhere does not raise the flag.
      if (car->waitingAtStop() && std::fabs(at.x - (L::kAvenueX - L::kAvenueHalf - 3.6f)) < 0.5f)
        stoppedAtCrossing = true;
    }
    for (MovingObject* m : engine::FindObjectsOfType<MovingObject>()) avenueCarOut = avenueCarOut || m->timer > 1;
  }
  EXPECT_TRUE(stoppedAtCrossing);
  EXPECT_TRUE(avenueCarOut);
  for (const std::string& w : warnings()) EXPECT_EQ(w.find("node"), std::string::npos) << w;
}

TEST_F(CityStreet, TheCourierAnswersTheRewardFlowAndReachesHisEndPoint) {
  ASSERT_TRUE(Courier::instance);
  ASSERT_EQ(RewardEvents::OnCourierSent.Count(), 1u);
  RewardEvents::OnCourierSent.Invoke();
  engine::Animator* anim = Courier::instance->animator();
  ASSERT_NE(anim, nullptr);
  for (int i = 0; i < 60 * 20 && !anim->GetBool("CantaBirakma"); ++i) Frames(1);
  EXPECT_TRUE(anim->GetBool("CantaBirakma"));
  RewardEvents::OnCourierRecalled.Invoke();
  Seconds(20);
  EXPECT_TRUE(anim->GetBool("Bekle"));
}

TEST_F(CityStreet, WalkersHeadForTheStation) {
  std::vector<PedestrianMovement*> walkers = engine::FindObjectsOfType<PedestrianMovement>();
  ASSERT_FALSE(walkers.empty());
  std::vector<float> before;
  for (auto* w : walkers)
    before.push_back(engine::Vec3::Distance(w->transform().position(), {L::kStationMinX - 0.6f, 0, 12.5f}));
  Seconds(5);
  for (size_t i = 0; i < walkers.size(); ++i) {
    if (!walkers[i]->gameObject()->activeInHierarchy()) continue;  // already inside
    // Measured to the same point as before the wait: five seconds must bring each walker still
    // active more than 3 units closer than its own start.
    EXPECT_LT(engine::Vec3::Distance(walkers[i]->transform().position(), {L::kStationMinX - 0.6f, 0, 12.5f}),
              before[i] - 3);
  }
}

}  // namespace
