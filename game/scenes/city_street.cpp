#include "game/scenes/city_street.h"

#include <array>
#include <random>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/nav_mesh_agent.h"
#include "engine/render/shape_renderer.h"
#include "engine/sphere_collider.h"
#include "game/presentation/discrete_rotation.h"
#include "game/presentation/look_at.h"
#include "game/presentation/random_rotation_on_start.h"
#include "game/presentation/random_scale.h"
#include "game/presentation/sine_wave_scale.h"
#include "game/scenes/city_world_parts.h"
#include "game/simulation/car_path.h"
#include "game/simulation/courier.h"
#include "game/simulation/moving_object.h"
#include "game/simulation/node_script.h"
#include "game/simulation/pedestrian_movement.h"
#include "game/simulation/traffic_cars_spawner.h"

namespace {

using namespace city_world;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Kind = engine::ShapeRenderer::Kind;
namespace kit = engine::kit;
namespace L = city_world::layout;

constexpr Color C(unsigned hex) { return Color::Rgb(hex); }

// Lanes: traffic keeps right. The buses own the main road's north lane, so
// the looping traffic drives east in the south lane and comes back far
// south, off the map; the avenue has a lane each way.
constexpr float kEastLaneZ = -L::kBusLaneZ;
constexpr float kNorthLaneX = L::kAvenueX + L::kAvenueHalf / 2;
constexpr float kSouthLaneX = L::kAvenueX - L::kAvenueHalf / 2;
// The loop's turning points lie beyond the map's bounds (the camera never
// shows them), on the ground that stretches around the map.
constexpr float kLoopWestX = L::kMinX - 33, kLoopEastX = L::kMaxX + 33, kLoopSouthZ = L::kMinZ - 34;
constexpr float kLoopSpeed = 14;
constexpr float kCornerReach = 6;
// Eastbound cars stop before the west zebra of the avenue crossing.
constexpr float kStopLineX = L::kAvenueX - L::kAvenueHalf - 3.6f;
constexpr float kBrakeFromX = kStopLineX - 9;
constexpr float kPullAwayToX = L::kAvenueX + L::kAvenueHalf + 6;
constexpr float kCrossingStop = 2.5f;
constexpr int kLoopCars = 3;

// Avenue runs: from beyond the map's south edge to beyond its north edge.
constexpr float kAvenueSouthZ = L::kMinZ - 40, kAvenueNorthZ = L::kMaxZ + 36;
constexpr float kAvenueSpeed = 11;
constexpr int kAvenueCarsEachWay = 3;

// ---------------------------------------------------------------- cars

// A chunky car facing +z: body, cabin with glass, lights and four wheels,
// painted in its one tint.
constexpr Color kCarGlass = C(0x9FD3E6);
constexpr kit::ShapeDef CarLight(float x, float z, Color color) {
  return {.position = {x, 0.6f, z}, .size = {0.36f, 0.2f, 0.06f}, .color = color, .unlit = true};
}
constexpr kit::ShapeDef CarWheel(float x, float z) {
  return {.kind = Kind::Cylinder,
          .position = {x, 0.38f, z},
          .size = {0.76f, 0.34f, 0.76f},
          .color = C(0x2B2D42),
          .rotation = {0, 0, 90}};
}
constexpr kit::Part kCarBody[] = {
    {.shape = {.position = {0, 0.55f, 0}, .size = {1.9f, 0.75f, 4.2f}, .shadow = true}, .tint = 1, .onParent = true},
    {.shape = {.position = {0, 0.22f, 0}, .size = {1.95f, 0.22f, 4.3f}}, .tint = 1, .shade = 0.72f, .onParent = true},
    {.shape = {.position = {0, 1.2f, -0.25f}, .size = {1.6f, 0.6f, 2.2f}}, .tint = 1, .shade = 1.12f, .onParent = true},
    {.shape = {.position = {0, 1.2f, 0.87f}, .size = {1.5f, 0.5f, 0.06f}, .color = kCarGlass, .unlit = true},
     .onParent = true},
    {.shape = {.position = {0, 1.2f, -1.37f}, .size = {1.5f, 0.5f, 0.06f}, .color = kCarGlass, .unlit = true},
     .onParent = true},
    {.shape = CarLight(-0.62f, 2.12f, C(0xFFF3B0)), .onParent = true},
    {.shape = CarLight(-0.62f, -2.12f, C(0xE63946)), .onParent = true},
    {.shape = CarLight(0.62f, 2.12f, C(0xFFF3B0)), .onParent = true},
    {.shape = CarLight(0.62f, -2.12f, C(0xE63946)), .onParent = true},
};
constexpr kit::Part kTaxiSign[] = {
    {.shape = {.position = {0, 1.62f, -0.25f}, .size = {0.7f, 0.22f, 0.4f}, .color = C(0xFFF3B0), .unlit = true},
     .onParent = true},
};
constexpr kit::Part kCarWheels[] = {
    {.name = "Wheel", .shape = CarWheel(-0.95f, -1.35f)},
    {.name = "Wheel", .shape = CarWheel(-0.95f, 1.35f)},
    {.name = "Wheel", .shape = CarWheel(0.95f, -1.35f)},
    {.name = "Wheel", .shape = CarWheel(0.95f, 1.35f)},
};

void CarBody(GameObject* car, Color paint, bool taxi) {
  kit::BuildParts(car, kCarBody, {.tints = {paint}});
  if (taxi) kit::BuildParts(car, kTaxiSign);
  kit::BuildParts(car, kCarWheels);
}

Color CarPaint(const Palette& p, int i) {
  // Mostly the everyday colours of traffic, with the city's own accents.
  const std::array<Color, 6> paints = {C(0xE63946), C(0x457B9D), C(0xF1FAEE), p.accent, Shade(p.facades[i % 4], 0.9f),
                                       C(0x2A9D8F)};
  return paints[static_cast<size_t>(i) % paints.size()];
}

struct LoopNode {
  Vec3 at;
  bool curve = false, stop = false;
};

// The main road loop, in driving order.
const std::array<LoopNode, 7> kLoop = {{
    {{kLoopWestX, 0, kEastLaneZ}, true},
    {{kBrakeFromX, 0, kEastLaneZ}},
    {{kStopLineX, 0, kEastLaneZ}, false, true},
    {{kPullAwayToX, 0, kEastLaneZ}},
    {{kLoopEastX, 0, kEastLaneZ}, true},
    {{kLoopEastX, 0, kLoopSouthZ}, true},
    {{kLoopWestX, 0, kLoopSouthZ}, true},
}};

// One car on the loop, its node list starting at `first` so that the cars
// are spread around the ring; the first node never is the stop or the
// stretch out of it, which are measured from the node before them.
void LoopCar(GameObject* parent, const Palette& p, int index, size_t first) {
  GameObject* car = Empty(parent, "TrafficCar" + std::to_string(index), {}, false);
  CarBody(car, CarPaint(p, index), index == 1);
  auto* path = car->AddComponent<CarPath>();
  path->NodeParent = Empty(parent, car->name + "Nodes");
  for (size_t i = 0; i < kLoop.size(); ++i) {
    const LoopNode& def = kLoop[(first + i) % kLoop.size()];
    NodeScript* node = path->AddNode();
    node->transform().SetPosition(def.at);
    node->Speed = kLoopSpeed;
    node->CurvePoint = def.curve;
    node->StopPoint = def.stop;
    node->SmoothStopping = def.stop;
    node->StopTime = kCrossingStop;
    node->EntryDistance = kCornerReach;
    node->ExitDistance = kCornerReach;
    node->OnValidate();
  }
  car->SetActive(true);
  // On its path from the first step, instead of driving back to it.
  if (!path->points.empty()) car->transform().SetPosition(path->points.front());
}

void AvenueCars(GameObject* parent, const Palette& p) {
  GameObject* spawnerObject = Empty(parent, "AvenueTraffic");
  auto* spawner = spawnerObject->AddComponent<TrafficCarsSpawner>();
  spawner->minInterval = 3;
  spawner->maxInterval = 8;
  const float run = kAvenueNorthZ - kAvenueSouthZ;
  for (int i = 0; i < 2 * kAvenueCarsEachWay; ++i) {
    const bool north = i % 2 == 0;
    GameObject* car = Empty(parent, "AvenueCar" + std::to_string(i),
                            {north ? kNorthLaneX : kSouthLaneX, 0, north ? kAvenueSouthZ : kAvenueNorthZ}, false);
    car->transform().localRotation = engine::Quat::Euler(0, north ? 0.0f : 180.0f, 0);
    CarBody(car, CarPaint(p, i + 3), i == 3);
    auto* mover = car->AddComponent<MovingObject>();
    mover->moveDirection = Vec3::Forward();
    mover->speed = kAvenueSpeed;
    mover->ActiveDuration = run / kAvenueSpeed;
    spawner->Cars.emplace_back(car);
  }
}

// ---------------------------------------------------------------- people

// A person: a body in a shirt's colour (tint 1) and a head (tint 2).
constexpr kit::Part kPerson[] = {
    {.shape = {.kind = Kind::Capsule, .position = {0, 0.72f, 0}, .size = {0.8f, 1.45f, 0.62f}, .shadow = true},
     .tint = 1,
     .onParent = true},
    {.shape = {.kind = Kind::Sphere, .position = {0, 1.66f, 0}, .size = {0.54f, 0.54f, 0.54f}},
     .tint = 2,
     .onParent = true},
};

GameObject* Person(GameObject* parent, const std::string& name, Vec3 at, Color shirt, Color skin) {
  GameObject* person = Empty(parent, name, at);
  kit::BuildParts(person, kPerson, {.tints = {shirt, skin}});
  return person;
}

// The courier walks along the forecourt, from the service yard east of the
// station to the pavement by the bus stop, with his reward bag.
void AddCourier(GameObject* parent, const Palette& p) {
  GameObject* points = Empty(parent, "CourierPoints");
  GameObject* start = Empty(points, "StartPos", {L::kStationMaxX + 7, 0, 10});
  GameObject* end = Empty(points, "EndPos", {L::kStationMinX + 5, 0, L::kRoadHalf + L::kSidewalk - 0.4f});
  // Inactive while it is put together, so its components wake up complete.
  GameObject* courier = Person(parent, "Captan", start->transform().position(), C(0xF77F00), C(0xE0AC69));
  courier->SetActive(false);
  AddShape(courier,
           {.kind = Kind::Cylinder, .position = {0, 1.98f, 0}, .size = {0.58f, 0.16f, 0.58f}, .color = p.accent});
  Shape(courier, "Bag", {.position = {0.5f, 0.95f, -0.1f}, .size = {0.5f, 0.55f, 0.3f}, .color = C(0x8D5524)});
  auto* agent = courier->AddComponent<engine::NavMeshAgent>();
  agent->speed = 3;
  agent->acceleration = 20;
  agent->angularSpeed = 540;
  agent->stoppingDistance = 0.1f;
  courier->AddComponent<engine::Animator>();
  auto* walker = courier->AddComponent<Courier>();
  walker->StartPos = start;
  walker->EndPos = end;
  courier->SetActive(true);
}

// A few walkers of the old line queue, on the pavements: they head for the
// station and go in when there is room.
void Walkers(GameObject* parent) {
  const Vec3 starts[] = {{-30, 0, -(L::kRoadHalf + 1.2f)}, {24, 0, L::kRoadHalf + 1.2f}, {kNorthLaneX + 4.5f, 0, -20}};
  const Color shirts[] = {C(0x6A4C93), C(0x1982C4), C(0x8AC926)};
  for (size_t i = 0; i < std::size(starts); ++i) {
    GameObject* walker = Person(parent, "Pedestrian", starts[i], shirts[i], C(0xC68642));
    walker->SetActive(false);
    auto* agent = walker->AddComponent<engine::NavMeshAgent>();
    agent->speed = 2;
    agent->angularSpeed = 720;
    agent->stoppingDistance = 0.2f;
    walker->AddComponent<engine::SphereCollider>(0.45f, Vec3{0, 0.9f, 0}, false);
    walker->AddComponent<engine::Animator>();
    walker->AddComponent<PedestrianMovement>();
    walker->SetActive(true);
  }
}

// ---------------------------------------------------------------- props

// A street tree's trunk and crown, in the park's colour (tint 1); one object,
// so it scales and turns as one.
constexpr kit::Part kStreetTree[] = {
    {.shape = {.kind = Kind::Cylinder, .position = {0, 0.8f, 0}, .size = {0.3f, 1.6f, 0.3f}, .color = C(0x7F5539)},
     .onParent = true},
    {.shape = {.kind = Kind::Cone, .position = {0, 2.4f, 0}, .size = {1.8f, 2.4f, 1.8f}, .shadow = true},
     .tint = 1,
     .shade = 0.85f,
     .onParent = true},
};

void StreetTrees(GameObject* parent, const Palette& p) {
  // Along the south pavement, clear of the avenue and its zebra crossings.
  const float z = -(L::kRoadHalf + L::kSidewalk - 0.5f);
  for (float x = -52; x <= 56; x += 9) {
    if (x > L::kAvenueX - L::kAvenueHalf - 6 && x < L::kAvenueX + L::kAvenueHalf + 6) continue;
    GameObject* tree = Empty(parent, "StreetTree", {x, 0, z});
    kit::BuildParts(tree, kStreetTree, {.tints = {p.park}});
    auto* scale = tree->AddComponent<RandomScale>();
    scale->minScaleFactor = 0.8f;
    scale->maxScaleFactor = 1.25f;
    tree->AddComponent<RandomRotationOnStart>()->yAngle = 180;
  }
}

// The fountain's basin, in the sidewalk's stone (tint 1), and its water.
constexpr kit::Part kFountainBasin[] = {
    {.shape = {.kind = Kind::Cylinder, .position = {0, 0.3f, 0}, .size = {4, 0.6f, 4}},
     .tint = 1,
     .shade = 0.9f,
     .onParent = true},
    {.shape = {.kind = Kind::Cylinder,
               .position = {0, 0.62f, 0},
               .size = {3.4f, 0.06f, 3.4f},
               .color = C(0x48CAE4),
               .unlit = true},
     .onParent = true},
};

// The park behind the station: a fountain whose jet pulses, and a clock on
// a post whose hand ticks round, with a sign turned toward the viewer.
void ParkProps(GameObject* parent, const Palette& p) {
  const Vec3 fountainAt{2, 0, 27};
  GameObject* fountain = Empty(parent, "Fountain", fountainAt);
  kit::BuildParts(fountain, kFountainBasin, {.tints = {p.sidewalk}});
  GameObject* jet = Shape(fountain, "Jet",
                          {.kind = Kind::Cylinder,
                           .position = {0, 1.3f, 0},
                           .size = {0.5f, 1.4f, 0.5f},
                           .color = C(0xCAF0F8),
                           .unlit = true})
                        ->gameObject();
  auto* pulse = jet->AddComponent<SineWaveScale>();
  pulse->X = false;
  pulse->Z = false;
  pulse->speed = 3;
  pulse->scaleFactor = 0.25f;

  GameObject* clock = Empty(parent, "ParkClock", {11, 0, 25});
  AddShape(clock,
           {.kind = Kind::Cylinder, .position = {0, 1.6f, 0}, .size = {0.22f, 3.2f, 0.22f}, .color = C(0x343A40)});
  engine::ShapeRenderer* face = Shape(clock, "ClockFace",
                                      {.kind = Kind::Cylinder,
                                       .position = {0, 3.5f, 0},
                                       .size = {1.3f, 0.14f, 1.3f},
                                       .color = C(0xF8F9FA),
                                       .unlit = true});
  face->transform().localRotation = engine::Quat::Euler(90, 0, 0);
  // The hand turns about its own z axis, which faces out of the clock.
  GameObject* hand = Empty(clock, "ClockHand", {0, 3.5f, -0.1f});
  AddShape(hand, {.position = {0, 0.25f, 0}, .size = {0.08f, 0.5f, 0.04f}, .color = C(0x212529), .unlit = true});
  hand->AddComponent<DiscreteRotation>()->AnglePerRotation = -6;

  GameObject* sign = Empty(parent, "ParkSign", {-2.5f, 2.6f, 22});
  AddShape(sign, {.kind = Kind::Quad, .size = {2.2f, 0.9f, 1}, .color = p.accent, .unlit = true});
  sign->AddComponent<LookAt>();
  AddShape(Empty(parent, "ParkSignPost", {-2.5f, 0, 22}),
           {.kind = Kind::Cylinder, .position = {0, 1.05f, 0}, .size = {0.14f, 2.1f, 0.14f}, .color = C(0x495057)});
}

}  // namespace

void AddStreetLife(int cityIndex) {
  const Palette& palette = PaletteOf(cityIndex);
  GameObject* street = Empty(nullptr, "StreetLife");
  GameObject* traffic = Empty(street, "Traffic");
  // Spread round the ring: at the west turn, the east turn and the far south-west.
  constexpr std::array<size_t, kLoopCars> firstNodes = {0, 4, 6};
  for (int i = 0; i < kLoopCars; ++i) LoopCar(traffic, palette, i, firstNodes[static_cast<size_t>(i)]);
  AvenueCars(traffic, palette);
  AddCourier(street, palette);
  Walkers(street);
  GameObject* props = Empty(street, "StreetProps");
  StreetTrees(props, palette);
  ParkProps(props, palette);
}
