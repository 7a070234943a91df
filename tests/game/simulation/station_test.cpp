// The station's core loop on small hand-built scenes: spawning rates and the
// frame-rate guard, the station entry with and without room, the boarding
// count and stop time, the bus's tap and cruise speeds, the passenger's run
// and slow-down, the golden bus; and the whole city scene's money trail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/input.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/route_animation.h"
#include "engine/sphere_collider.h"
#include "game/core/build_index.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/core/run_stats.h"
#include "game/persistence/persist_data.h"
#include "game/presentation/smiley_pop.h"
#include "game/rewards/reward_events.h"
#include "game/scenes/game_scenes.h"
#include "game/simulation/box_volume.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/bus_movement.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/people_spawner.h"
#include "game/simulation/queue_manager.h"
#include "game/simulation/safety_bonus.h"
#include "game/simulation/simple_nav.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

class Station : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    city = data->Cities[0].get();
    wallet = GameObject::Create("GameManager")->AddComponent<GameHandler>();
    engine::NavSurface::Get().Configure({.minX = -40, .minZ = -40, .maxX = 40, .maxZ = 40});
    queue = GameObject::Create("QueueManager")->AddComponent<QueueManager>();
    queue->StationPosition = Point("StationPosition", {10, 0, 10});
    queue->StationExit = Point("StationExit", {10, 0, 0});
    queue->BusPoint = Point("BusPoint", {0, 0, 0});
    area = GameObject::Create("WaitingArea")->AddComponent<BoxVolume>();
    area->transform().SetPosition({-10, 0, 10});
    area->size = {4, 1, 4};
  }
  void TearDown() override {
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }

  GameObject* Point(const char* name, Vec3 at) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetPosition(at);
    return o;
  }
  GameObject* Passenger(Vec3 at) {
    GameObject* p = GameObject::Create("Passenger");
    p->SetActive(false);
    p->transform().SetPosition(at);
    p->AddComponent<engine::NavMeshAgent>()->acceleration = 1000;
    p->AddComponent<engine::SphereCollider>(0.45f, Vec3{0, 0.9f, 0});
    p->AddComponent<SimpleNav>()->WaitingArea = area;
    return p;
  }
  PeopleSpawner* Spawner(int pool, Vec3 at = {-30, 0, -30}) {
    GameObject* s = GameObject::Create("SpawnPoint");
    s->transform().SetPosition(at);
    auto* spawner = s->AddComponent<PeopleSpawner>();
    for (int i = 0; i < pool; ++i) spawner->peoplePool.emplace_back(Passenger(at));
    return spawner;
  }
  CrowdManager* Crowd(PeopleSpawner* spawner) {
    auto* crowd = GameObject::Create("CrowdManager")->AddComponent<CrowdManager>();
    crowd->Spawners.emplace_back(spawner);
    return crowd;
  }
  int Active(PeopleSpawner* s) {
    int n = 0;
    for (auto& p : s->peoplePool) n += p->activeSelf() ? 1 : 0;
    return n;
  }
  // The density, walking speed and bus speed tuned to exact values.
  void SetDensity(float perMinute) {
    city->People->Parameters->DensityBaseVal *= perMinute / city->People->DensityCurrentVal();
  }
  void SetBusSpeed(float s) { city->Bus->Parameters->SpeedBaseVal *= s / city->Bus->SpeedCurrentVal(); }
  void SetStationCapacity(int places) {
    city->Station->Parameters->StationCapacityBaseVal += places - city->Station->StationCapacityCurrentVal();
  }
  void SetSeats(int seats) { city->Bus->Parameters->CapacityBaseVal += seats - city->Bus->CapacityCurrentVal(); }
  // A passenger already inside the station.
  SimpleNav* InStation() {
    GameObject* p = Passenger({10, 0, 10});
    auto* nav = p->GetComponent<SimpleNav>();
    nav->wasInStation = true;
    queue->pedsInStationList.emplace_back(nav);
    city->Station->CurrentPeopleCountInStation += 1;
    return nav;
  }
  BusMovement* Bus(bool golden = false) {
    GameObject* bus = GameObject::Create(golden ? "GoldenBus" : "Bus");
    bus->SetActive(false);
    bus->tag = "Bus";
    auto* route = bus->AddComponent<engine::RouteAnimation>();
    route->keys = {{0, {30, 0, 0}}, {5, {0, 0, 0}}, {10, {-30, 0, 0}}};
    route->events = {{5, "StopTheBus"}, {5, "ReadyForPassengers"}};
    route->onEnd = [bus] { bus->SetActive(false); };
    bus->AddComponent<engine::BoxCollider>(Vec3{10, 3, 6}, Vec3{0, 1.5f, 0}, true);
    auto* movement = bus->AddComponent<BusMovement>();
    movement->isGoldenBus = golden;
    return movement;
  }

  std::shared_ptr<NewGameDataModel> data;
  NewCityModel* city = nullptr;
  GameHandler* wallet = nullptr;
  QueueManager* queue = nullptr;
  BoxVolume* area = nullptr;
};

// Trickle spawns in `seconds` after the start burst, and the most in one frame.
struct Trickle {
  int spawns = 0, most = 0;
};

class StationTrickle : public Station, public ::testing::WithParamInterface<std::pair<float, int>> {};

TEST_P(StationTrickle, FollowsTheDensityAtMostOnceAFrame) {
  const auto [density, expectedPerTenSeconds] = GetParam();
  SetDensity(density);
  PeopleSpawner* spawner = Spawner(700);
  Crowd(spawner);
  Frames(1);
  ASSERT_EQ(Active(spawner), CrowdManager::kStartBurst);
  int most = 0;
  for (int f = 0; f < 600; ++f) {
    const int before = Active(spawner);
    Frames(1);
    most = std::max(most, Active(spawner) - before);
  }
  EXPECT_NEAR(Active(spawner) - CrowdManager::kStartBurst, expectedPerTenSeconds, 1);
  EXPECT_LE(most, 1) << "more than one trickle spawn in a frame";
}

// 60 a minute: one a second. 2000 a minute asks for one every 0.03 s; a
// frame that spawns adds no time, so at 60 frames a second one spawn comes
// every third frame.
INSTANTIATE_TEST_SUITE_P(Rates, StationTrickle, ::testing::Values(std::pair{60.0f, 10}, std::pair{2000.0f, 200}));

TEST_F(Station, AnExhaustedPoolOrALowFrameRateSpawnsNothingAndTheRushStillEnds) {
  PeopleSpawner* spawner = Spawner(3);
  SetDensity(0.0001f);
  CrowdManager* crowd = Crowd(spawner);
  // One member waits in the station: inactive, but never re-used.
  auto* waiting = spawner->peoplePool[0]->GetComponent<SimpleNav>();
  waiting->wasInStation = true;
  queue->pedsInStationList.emplace_back(waiting);
  Frames(1);  // the start burst takes the two idle members
  EXPECT_EQ(Active(spawner), 2);
  EXPECT_FALSE(spawner->peoplePool[0]->activeSelf());
  crowd->StartRushHour();
  crowd->TutorialRush();
  Seconds(3);  // both rushes spend their counts on an exhausted pool
  EXPECT_EQ(engine().RoutineCount(), 0u);
  EXPECT_FALSE(spawner->peoplePool[0]->activeSelf());
  EXPECT_TRUE(warnings().empty());

  // Below 20 frames a second every spawn is dropped.
  for (auto& p : spawner->peoplePool) p->SetActive(false);
  for (int i = 0; i < 12; ++i) engine().Frame(0.1f);
  ASSERT_LT(GameHandler::AvgFPS, 20);
  crowd->TutorialRush();
  for (int i = 0; i < 30; ++i) engine().Frame(0.1f);
  EXPECT_EQ(Active(spawner), 0);
}

TEST_F(Station, ARushHourBringsFortyToFiftyNinePassengers) {
  PeopleSpawner* spawner = Spawner(80);
  SetDensity(0.0001f);
  CrowdManager* crowd = Crowd(spawner);
  Frames(1);
  for (int round = 0; round < 12; ++round) {
    for (auto& p : spawner->peoplePool) p->SetActive(false);
    crowd->StartRushHour();
    Seconds(2.5);
    const int n = Active(spawner);
    EXPECT_GE(n, 40);
    EXPECT_LE(n, 59);
  }
}

TEST_F(Station, APassengerEntersTheStationOnlyWhileItHasRoom) {
  SetStationCapacity(2);
  InStation();
  Frames(1);  // the queue manager's start announces the initial state
  int events = 0;
  QueueManager::OnUpdateQueue.Add(this, [&events] { ++events; });
  GameObject* enter = Point("StationEnter", {10, 1, 10});
  enter->tag = "StationEnter";
  enter->AddComponent<engine::BoxCollider>(Vec3{2, 2, 2}, Vec3{}, true);

  GameObject* first = Passenger({-10, 0, 10});
  first->SetActive(true);
  Seconds(20);  // walks to its spot, then into the station
  auto* firstNav = first->GetComponent<SimpleNav>();
  EXPECT_TRUE(firstNav->wasInStation);
  EXPECT_FALSE(first->activeSelf());
  EXPECT_EQ(queue->pedsInStationList.size(), 2u);
  EXPECT_EQ(city->Station->CurrentPeopleCountInStation, 2);
  EXPECT_EQ(events, 1);
  EXPECT_FALSE(queue->CanAddToStation());

  // The station is full: the next one waits, stopped, in the area.
  GameObject* second = Passenger({-10, 0, 10});
  second->SetActive(true);
  Seconds(10);
  auto* secondNav = second->GetComponent<SimpleNav>();
  EXPECT_TRUE(secondNav->waitingInArea);
  EXPECT_FALSE(secondNav->wasInStation);
  EXPECT_TRUE(secondNav->agent()->isStopped);

  // One passenger called to the bus makes room at once; the other walks in.
  queue->pedsInStationList.front()->SendThisToBus();
  EXPECT_TRUE(queue->CanAddToStation());
  EXPECT_EQ(events, 2);
  Seconds(15);
  EXPECT_TRUE(secondNav->wasInStation);
  EXPECT_EQ(queue->pedsInStationList.size(), 2u);
  QueueManager::OnUpdateQueue.Remove(this);
}

TEST_F(Station, AFullStationSendsAPassengerAtTheEntranceBackToTheArea) {
  SetStationCapacity(1);
  InStation();
  GameObject* enter = Point("StationEnter", {-10, 1, 10});  // right over the waiting area
  enter->tag = "StationEnter";
  enter->AddComponent<engine::BoxCollider>(Vec3{6, 2, 6}, Vec3{}, true);
  GameObject* p = Passenger({-10, 0, 4});
  p->SetActive(true);
  Seconds(5);
  auto* nav = p->GetComponent<SimpleNav>();
  EXPECT_FALSE(nav->wasInStation);
  EXPECT_TRUE(p->activeSelf());
  EXPECT_EQ(queue->pedsInStationList.size(), 1u);
}

// A passenger stopped in the full crowd inside the entrance volume walks in
// as soon as there is room, and later runs to the bus like any other.
TEST_F(Station, APassengerStoppedInTheEntranceGoesInAndLaterRunsToTheBus) {
  SetStationCapacity(1);
  InStation();
  GameObject* p = Passenger({-10, 0, 4});
  p->SetActive(true);
  Seconds(5);
  auto* nav = p->GetComponent<SimpleNav>();
  ASSERT_TRUE(nav->waitingInArea);
  ASSERT_TRUE(nav->agent()->isStopped);
  // The entrance volume now covers the waiting crowd.
  GameObject* enter = Point("StationEnter", {-10, 1, 10});
  enter->tag = "StationEnter";
  enter->AddComponent<engine::BoxCollider>(Vec3{6, 2, 6}, Vec3{}, true);
  Frames(2);
  EXPECT_FALSE(nav->wasInStation);
  EXPECT_TRUE(nav->agent()->isStopped);

  queue->pedsInStationList.front()->SendThisToBus();
  Frames(2);
  EXPECT_TRUE(nav->wasInStation);
  EXPECT_FALSE(p->activeSelf());

  nav->SendThisToBus();
  Seconds(3);
  EXPECT_TRUE(p->activeSelf());
  EXPECT_LT(engine::Vec3::Distance(p->transform().position(), queue->BusPoint->transform().position()), 1.0f);
}

// A passenger on its way in stops as soon as the station is full again, walks
// on once there is room, and follows the station point when another object is
// named for it.
TEST_F(Station, APassengerOnItsWayInStopsWhenTheStationFillsAndFollowsANewStationPoint) {
  SetStationCapacity(2);
  InStation();
  GameObject* p = Passenger({-10, 0, 10});
  p->SetActive(true);
  auto* nav = p->GetComponent<SimpleNav>();
  for (int i = 0; i < 600 && !nav->waitingInArea; ++i) Frames(1);
  ASSERT_TRUE(nav->waitingInArea);
  Frames(5);  // on its way to the station point (no entrance volume: it never goes in)
  ASSERT_FALSE(nav->agent()->isStopped);

  SimpleNav* last = InStation();
  Frames(1);
  EXPECT_TRUE(nav->agent()->isStopped);
  queue->pedsInStationList.erase(
      std::find(queue->pedsInStationList.begin(), queue->pedsInStationList.end(), engine::Ref<SimpleNav>(last)));
  Frames(1);
  EXPECT_FALSE(nav->agent()->isStopped);

  // Behind it: it turns back at once rather than first reaching the old point.
  const float named = p->transform().position().x;
  queue->StationPosition = Point("StationPosition", {-30, 0, 10});
  Seconds(2);
  EXPECT_LT(p->transform().position().x, named);
  Seconds(15);
  const Vec3 at = p->transform().position();
  EXPECT_LT(std::hypot(at.x + 30, at.z - 10), 1.5f);
}

TEST_F(Station, TwelveWaitingAndTenSeatsStopTheBusForOnePointSevenThreeSeconds) {
  SetSeats(10);
  SetBusSpeed(10);
  for (int i = 0; i < 12; ++i) InStation();
  const double balance = wallet->CurrentBalance;
  BusMovement* bus = Bus();
  bus->gameObject()->SetActive(true);
  double stoppedAt = -1, leftAt = -1;
  for (int f = 0; f < 60 * 10 && leftAt < 0; ++f) {
    Frames(1);
    if (bus->isStopped && stoppedAt < 0) stoppedAt = engine().time();
    if (stoppedAt >= 0 && !bus->isStopped) leftAt = engine().time();
  }
  ASSERT_GE(leftAt, 0);
  EXPECT_FLOAT_EQ(bus->stopTime, 1.73f);
  EXPECT_NEAR(leftAt - stoppedAt, 1.73, 2.5 / 60);
  EXPECT_EQ(queue->pedsInStationList.size(), 2u);
  EXPECT_EQ(city->Station->CurrentPeopleCountInStation, 2);
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, balance + 10 * city->Bus->TicketCurrentProfit());
}

TEST_F(Station, BoardingCallsOnePassengerEveryFourHundredthsOfASecond) {
  SetSeats(10);
  for (int i = 0; i < 5; ++i) InStation();
  auto* manager = GameObject::Create("BusManager")->AddComponent<BusManager>();
  BusMovement* bus = Bus();
  bus->gameObject()->SetActive(true);
  Frames(1);
  bus->AskForPassengers(5);
  EXPECT_EQ(manager->PassengerServedThisSession, 1);  // the first at once
  Seconds(0.041);
  EXPECT_EQ(manager->PassengerServedThisSession, 2);
  Seconds(0.2);
  EXPECT_EQ(manager->PassengerServedThisSession, 5);
  EXPECT_TRUE(queue->pedsInStationList.empty());
}

// A cruising bus picks up a faster bus on the next frame, whether the level
// was bought or the tuning changed.
TEST_F(Station, ACruisingBusTakesUpANewBusSpeedOnTheNextFrame) {
  SetBusSpeed(10);
  auto* manager = GameObject::Create("BusManager")->AddComponent<BusManager>();
  BusMovement* bus = Bus();
  manager->BusPool = {bus->gameObject()};
  manager->SendBus();
  Frames(2);
  ASSERT_FLOAT_EQ(bus->routeSpeed(), 2);
  city->Bus->SpeedLevel += 1;
  const float upgraded = city->Bus->SpeedCurrentVal();
  ASSERT_GT(upgraded, 10);
  Frames(1);
  EXPECT_FLOAT_EQ(bus->routeSpeed(), upgraded / 5);
  SetBusSpeed(12);  // below the cap of 15
  Frames(1);
  EXPECT_FLOAT_EQ(bus->routeSpeed(), city->Bus->SpeedCurrentVal() / 5);
  EXPECT_NEAR(bus->routeSpeed(), 12.0f / 5, 1e-4);
}

TEST_F(Station, ATappedBusSpeedsUpWithItsHornAndEasesBackToCruise) {
  SetBusSpeed(10);
  auto* manager = GameObject::Create("BusManager")->AddComponent<BusManager>();
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 40;
  camObject->transform().SetRotation(engine::Quat::Euler(90, 0, 0));
  camObject->transform().SetPosition({0, 50, 0});
  BusMovement* bus = Bus();
  BusMovement* next = Bus();
  manager->BusPool = {bus->gameObject(), next->gameObject()};
  manager->SendBus();
  Frames(2);
  EXPECT_FLOAT_EQ(bus->routeSpeed(), 2);  // S / 5

  const Vec3 at = bus->transform().position();
  const engine::Vec3 screen = cam->WorldToScreenPoint(at);
  engine::InputFeed::PointerDown({screen.x, screen.y});
  Frames(1);
  engine::InputFeed::PointerUp({screen.x, screen.y});
  EXPECT_NEAR(bus->routeSpeed(), 6 - 10.0f / 3 / 60, 1e-4);  // 0.6 x S, eased once
  Frames(1);
  // Back to cruise after (6 - 2) / (10 / 3) = 1.2 s.
  double back = -1;
  for (int f = 0; f < 120 && back < 0; ++f) {
    Frames(1);
    if (bus->routeSpeed() <= 2.0f + 1e-5f) back = engine().time();
  }
  ASSERT_GT(back, 0);

  // At the station (empty) the bus stops 1 s, then sends the next bus
  // 25 / 10^1.15 = 1.77 s after it left.
  double leftAt = -1, nextAt = -1;
  for (int f = 0; f < 60 * 20 && nextAt < 0; ++f) {
    const bool wasStopped = bus->isStopped;
    Frames(1);
    if (wasStopped && !bus->isStopped) leftAt = engine().time();
    if (leftAt >= 0 && next->gameObject()->activeSelf()) nextAt = engine().time();
  }
  ASSERT_GT(nextAt, 0);
  EXPECT_NEAR(nextAt - leftAt, 25 / std::pow(10.0, 1.15), 1.5 / 60);

  // A tap on a stopped bus does nothing.
  while (!next->isStopped && engine().time() < 60) Frames(1);
  ASSERT_TRUE(next->isStopped);
  const engine::Vec3 s2 = cam->WorldToScreenPoint(next->transform().position());
  engine::InputFeed::PointerDown({s2.x, s2.y});
  Frames(1);
  engine::InputFeed::PointerUp({s2.x, s2.y});
  EXPECT_EQ(next->routeSpeed(), 0);
  EXPECT_TRUE(next->isStopped);
}

TEST_F(Station, ATappedPassengerRunsAndSlowsBackInTwoAndAHalfSeconds) {
  GameObject* camObject = GameObject::Create("Main Camera");
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 40;
  camObject->transform().SetRotation(engine::Quat::Euler(90, 0, 0));
  camObject->transform().SetPosition({0, 50, 0});
  area->transform().SetPosition({30, 0, 30});
  GameObject* p = Passenger({-30, 0, -30});
  p->SetActive(true);
  auto* nav = p->GetComponent<SimpleNav>();
  Frames(2);
  const float walk = nav->initialSpeed;
  EXPECT_FLOAT_EQ(walk, city->People->SpeedCurrentVal());
  const engine::Vec3 screen = cam->WorldToScreenPoint(p->transform().position() + Vec3{0, 0.9f, 0});
  engine::InputFeed::PointerDown({screen.x, screen.y});
  Frames(1);
  engine::InputFeed::PointerUp({screen.x, screen.y});
  EXPECT_TRUE(nav->isRunning);
  EXPECT_NEAR(nav->agent()->speed, 5 * walk - 4 * walk / 2.5f / 60, 1e-4);
  Seconds(2.5 + 1.5 / 60);
  EXPECT_FALSE(nav->isRunning);
  EXPECT_FLOAT_EQ(nav->agent()->speed, walk);

  // Sent to the bus it starts at 10x and walks again after 45/8 s.
  nav->wasInStation = true;
  p->SetActive(false);
  queue->pedsInStationList.emplace_back(nav);
  nav->SendThisToBus();
  EXPECT_FLOAT_EQ(nav->agent()->speed, 10 * walk);
  Seconds(45.0 / 8 - 0.1);
  EXPECT_TRUE(nav->isRunning);
  Seconds(0.2);
  EXPECT_FALSE(nav->isRunning);
}

TEST_F(Station, TheGoldenBusTakesAtMostTwoHundredAndNeverSwallowsARequest) {
  SetSeats(500);
  SetStationCapacity(500);
  for (int i = 0; i < 250; ++i) InStation();
  auto* manager = GameObject::Create("BusManager")->AddComponent<BusManager>();
  BusMovement* golden = Bus(true);
  BusMovement* pooled = Bus();
  manager->GoldenBus = golden->gameObject();
  manager->BusPool = {pooled->gameObject()};
  Frames(1);
  ASSERT_EQ(RewardEvents::OnGoldenBusQueued.Count(), 1u);
  RewardEvents::OnGoldenBusQueued.Invoke();
  EXPECT_EQ(manager->SendBus(), golden->gameObject());
  EXPECT_FALSE(manager->isGoldenBusInQueue);
  EXPECT_EQ(golden->BoardingCount(), 200);
  // Queued again while it is still out: a pool bus goes, the golden bus waits.
  manager->isGoldenBusInQueue = true;
  EXPECT_EQ(manager->SendBus(), pooled->gameObject());
  EXPECT_TRUE(manager->isGoldenBusInQueue);
  EXPECT_EQ(pooled->BoardingCount(), 250);
  // Every bus out: the request is dropped quietly.
  EXPECT_EQ(manager->SendBus(), nullptr);
  EXPECT_TRUE(warnings().empty());
}

// The danger-zone bonus: nothing without a gas tank; with one, the station's
// earnings over one bus trip, in single precision where the rule says so.
TEST_F(Station, TheSafetyBonusNeedsAGasTankAndPaysOneTripOfEarnings) {
  Frames(1);
  const double before = wallet->CurrentBalance;
  EXPECT_FALSE(SafetyBonus::Pay());
  EXPECT_EQ(wallet->CurrentBalance, before);
  city->GasTank2->IsUnlocked = true;
  EXPECT_TRUE(SafetyBonus::Pay());
  const float perSecond = city->People->DensityCurrentVal() / 60.0f;
  const float trips = 100.0f / city->Bus->SpeedCurrentVal();
  const double seats = std::min(city->Station->StationCapacityCurrentVal(), city->Bus->CapacityCurrentVal());
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance - before, city->Bus->TicketCurrentProfit() * static_cast<double>(perSecond) *
                                                        seats / static_cast<double>(trips));
}

// The whole city: every coin is a ticket, the flow keeps going, and the
// scene keeps its objects.
class CityLoop : public depot::testing::TestWorld {};

TEST_F(CityLoop, EveryCoinIsATicketAndTheSceneKeepsItsObjects) {
  RunStats::Reset();
  RegisterGameScenes();
  engine().LoadScene(build_index::City(0));
  Frames(1);
  auto objects = [this] {
    size_t n = 0;
    engine().ForEachObject([&n](GameObject& o) { n += o.GetComponent<SmileyPop>() ? 0 : 1; });
    return n;
  };
  const size_t before = objects();
  const double start = GameHandler::instance->CurrentBalance;
  Seconds(120);
  ASSERT_GT(RunStats::passengersServed, 10);
  EXPECT_GT(RunStats::busesSent, 5);
  const NewCityModel& city = *PersistData::instance->GameData->Cities[0];
  EXPECT_NEAR(GameHandler::instance->CurrentBalance,
              start + static_cast<double>(RunStats::passengersServed) * city.Bus->TicketCurrentProfit(), 1e-6);
  EXPECT_EQ(objects(), before);
  // No spawner ever re-used a passenger that waits in the station.
  for (auto& ref : QueueManager::instance->pedsInStationList) {
    ASSERT_TRUE(ref);
    EXPECT_FALSE(ref->gameObject()->activeSelf());
    EXPECT_TRUE(ref->wasInStation);
  }
}

// At the caps the buses, not the passenger pools, set the pace: after the
// first trips every bus leaves with all of its 500 seats taken.
TEST_F(CityLoop, AtTheCapsEveryBusLeavesFull) {
  RunStats::Reset();
  RegisterGameScenes();
  engine().LoadScene(build_index::City(0));
  Frames(1);
  NewCityModel& city = *PersistData::instance->GameData->Cities[0];
  city.Bus->SpeedLevel = city.Bus->CapacityLevel = 2000;  // the formulas cap them
  city.Station->StationCapacityLevel = 2000;
  city.People->DensityLevel = 5000;
  city.People->SpeedLevel = 500;
  ASSERT_EQ(city.Bus->CapacityCurrentVal(), 500);
  ASSERT_EQ(city.Station->StationCapacityCurrentVal(), 500);
  Seconds(120);
  const int64_t served = RunStats::passengersServed, buses = RunStats::busesSent;
  Seconds(300);
  const int64_t trips = RunStats::busesSent - buses;
  ASSERT_GE(trips, 5);
  // A trip under way at either end of the window may count only in part.
  EXPECT_GE(RunStats::passengersServed - served, 500 * (trips - 2));
}

}  // namespace
