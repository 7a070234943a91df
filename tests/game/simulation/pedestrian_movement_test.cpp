/*
 * Puts single walkers on a small navigation grid and checks when the station takes them in and
 * where they head otherwise. The fixture supplies what a walker looks up while it runs: the live
 * game data, the grid, and a queue manager with its entrance and station points. Tests place
 * tagged volumes right over a walker, so contact comes within a few frames without any walking.
 */
#include "game/simulation/pedestrian_movement.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/box_collider.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/sphere_collider.h"
#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/simulation/queue_manager.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class PedestrianTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    // Only a plain pointer is handed over; the fixture's data member keeps the model alive. It is
    // set before any component is created that may read it.
    LiveGameData::Set(data.get());
    engine::NavSurface::Get().Configure({.minX = -20, .minZ = -20, .maxX = 20, .maxZ = 20, .cellSize = 0.5f});
    GameObject* q = GameObject::Create("QueueManager");
    queue = q->AddComponent<QueueManager>();
    GameObject* entrance = GameObject::Create("entrancePosition", &q->transform());
    entrance->transform().SetPosition({-5, 0, 0});
    GameObject* station = GameObject::Create("StationPosition", &q->transform());
    station->transform().SetPosition({5, 0, 0});
    queue->entrancePosition = entrance;
    queue->StationPosition = station;
  }
  void TearDown() override {
    // The world goes first, so objects can still read the live data while they are taken down. The
    // pointer is cleared before the model itself is released with the fixture.
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  GameObject* Walker(Vec3 at) {
    GameObject* w = GameObject::Create("Pedestrian");
    // Inactive until the position and all three components are in place, so the movement finds its
    // agent and collider when it starts.
    w->SetActive(false);
    w->transform().SetPosition(at);
    w->AddComponent<engine::NavMeshAgent>();
    w->AddComponent<engine::SphereCollider>(0.45f, Vec3{0, 0.9f, 0}, false);
    w->AddComponent<PedestrianMovement>();
    w->SetActive(true);
    return w;
  }
  GameObject* Volume(const char* tag, Vec3 at) {
    GameObject* v = GameObject::Create(tag);
    // The tag tells the walker what it has touched; the object's name only happens to be the same.
    v->tag = tag;
    v->transform().SetPosition(at);
    v->AddComponent<engine::BoxCollider>(Vec3{2, 2, 2}, Vec3{}, true);
    return v;
  }
  NewStationModel& station() { return *data->Cities[static_cast<size_t>(data->ActiveCityIndex)]->Station; }

  std::shared_ptr<NewGameDataModel> data;
  QueueManager* queue = nullptr;
};

TEST_F(PedestrianTest, TheStationEntranceTakesAWalkerOnlyWithRoomAndWhenNotPatrolling) {
  struct Case {
    const char* what;
    bool full, patrolling, entersStation;
  } cases[] = {
      {"room", false, false, true},
      {"station full", true, false, false},
      {"patrolling", false, true, false},
  };
  for (const Case& c : cases) {
    queue->pedsInStationList.clear();
    // The station is filled with empty entries, since only the length of the list matters for
    // whether there is room.
    if (c.full) queue->pedsInStationList.resize(static_cast<size_t>(station().StationCapacityCurrentVal()));
    // The head count is kept apart from the list. All cases share one station, so both are reset
    // each time.
    station().CurrentPeopleCountInStation = 0;
    ASSERT_EQ(queue->CanAddToStation(), !c.full) << c.what;
    GameObject* door = Volume("StationEnter", {0, 1, 0});
    GameObject* w = Walker({0, 0, 0});
    auto* walker = w->GetComponent<PedestrianMovement>();
    walker->isPatrolling = c.patrolling;
    Frames(3);
    // A walker who is taken in is switched off, not destroyed, so its fields can still be read.
    EXPECT_EQ(!w->activeSelf(), c.entersStation) << c.what;
    EXPECT_EQ(walker->wasInStation, c.entersStation) << c.what;
    EXPECT_EQ(station().CurrentPeopleCountInStation, c.entersStation ? 1 : 0) << c.what;
    // Both must be gone before the next case, whose walker and door stand on the same spots.
    engine::Destroy(w);
    engine::Destroy(door);
    Frames(1);
  }
}

TEST_F(PedestrianTest, WalksForTheStationAtThePassengerSpeedAndTheEmptyLineIsNeverUsed) {
  GameObject* w = Walker({-10, 0, 0});
  auto* walker = w->GetComponent<PedestrianMovement>();
  GameObject* entrance = Volume("Entrance", {-10, 1, 0});
  Frames(2);
  EXPECT_TRUE(walker->goingToLinePos);  // the line has room, but no slots
  const float speed = data->Cities[static_cast<size_t>(data->ActiveCityIndex)]->People->SpeedCurrentVal();
  EXPECT_FLOAT_EQ(walker->initialSpeed, speed);
  EXPECT_FLOAT_EQ(walker->runSpeed, 3 * speed);
  Seconds(1);
  EXPECT_NEAR(Vec3::Distance(walker->agent()->destination(), {5, 0, 0}), 0, 0.3f);
  // Asks for only half of one second's walk, which leaves time for finding the path and getting up
  // to speed.
  EXPECT_GT(w->transform().position().x, -10 + 0.5f * speed);
  engine::Destroy(entrance);
}

}  // namespace
