#include "game/scenes/city_world.h"

#include <algorithm>
#include <random>
#include <string>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/nav_mesh_agent.h"
#include "engine/nav_surface.h"
#include "engine/particle_effect.h"
#include "engine/render/sprite_renderer.h"
#include "engine/route_animation.h"
#include "engine/sphere_collider.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/new_city_model.h"
#include "game/presentation/bus_appearance.h"
#include "game/presentation/people_smiley.h"
#include "game/presentation/queue_info_bar.h"
#include "game/presentation/smiley_pop.h"
#include "game/presentation/world_anchor.h"
#include "game/scenes/city_world_parts.h"
#include "game/simulation/active_city.h"
#include "game/simulation/box_volume.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/bus_movement.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/pan_zoom.h"
#include "game/simulation/people_spawner.h"
#include "game/simulation/queue_manager.h"
#include "game/simulation/simple_nav.h"

namespace {

using namespace city_world;
using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Kind = engine::ShapeRenderer::Kind;
using Pattern = engine::ShapeRenderer::Pattern;
namespace L = city_world::layout;
namespace kit = engine::kit;

// Pools sized for the capped upgrades. At the caps more passengers arrive
// than the buses carry away (a bus stands 1 + 0.073 x 500 s for its 500), so
// the crowd outside grows until the pools are in use whatever their size;
// what the pools must do is keep the station full for every bus. With 85 a
// spawn point every bus already leaves full, at the top and at the base
// walking speed; 120 (720 passengers) leaves a margin, and a bigger crowd
// would only stand in the plaza and cost every frame.
constexpr int kSpawnPoints = 6;
constexpr int kPoolPerSpawnPoint = 120;
// Buses on the route at once stay below three even at top speed with taps;
// the rest of the pool is the margin that keeps them coming.
constexpr int kBusPoolSize = 6;

// Route of a bus, in route seconds at playback speed 1 (S = 5): it enters
// from the east, stands at the station after 9.5 s and leaves to the west.
constexpr float kRouteStationTime = 9.5f;
constexpr float kRouteEndTime = 16.5f;

struct Spawn {
  Vec3 at;
};
// Each spawn point sees the whole waiting area along open street, so a
// passenger's walk in is a straight line and costs no path search.
const Spawn kSpawns[kSpawnPoints] = {
    {{-12, 0, 52}}, {{-10, 0, -40}}, {{-55, 0, 5.8f}}, {{-52, 0, -5.8f}}, {{30, 0, 50}}, {{-5.5f, 0, 52}},
};

constexpr Color C(unsigned hex) { return Color::Rgb(hex); }

void Obstacle(Vec3 center, Vec3 size) { engine::NavSurface::Get().AddObstacle(center, size); }

// ---------------------------------------------------------------- ground

// The ground reaches well beyond the map on every side.
constexpr float kGroundWidth = L::kMaxX - L::kMinX + 80, kGroundDepth = L::kMaxZ - L::kMinZ + 80;

// What every city's ground shows, in the city's colours: the main road
// along x with its lane marks and sidewalks, the avenue along z crossing it,
// the plaza before the station and its forecourt, the bus bay marked on the
// road and the park behind the station.
enum GroundTint : int { kRoad = 1, kSidewalk, kPlaza, kPark, kAccent };
// The avenue's two sides mirror each other; side is -1 (west) or 1 (east).
constexpr kit::Part AvenueSidewalk(float side) {
  return {.name = "AvenueSidewalk",
          .shape = {.kind = Kind::Plane,
                    .position = {L::kAvenueX + side * (L::kAvenueHalf + 1.2f), 0.016f, 8},
                    .size = {2.4f, 1, kGroundDepth},
                    .sortingOrder = -7},
          .tint = kSidewalk};
}
constexpr kit::Part AvenueZebra(float side) {
  return {.name = "Zebra",
          .shape = {.kind = Kind::Plane,
                    .position = {L::kAvenueX + side * (L::kAvenueHalf + 1.8f), 0.035f, 0},
                    .size = {2.6f, 1, 2 * L::kRoadHalf - 0.6f},
                    .color = C(0xF8F9FA),
                    .pattern = Pattern::Stripes,
                    .patternDensity = 1.6f,
                    .sortingOrder = -5,
                    .unlit = true},
          .patternTint = kRoad};
}
constexpr kit::Part kGroundPlan[] = {
    {.name = "MainRoad",
     .shape = {.kind = Kind::Plane,
               .position = {0, 0.01f, 0},
               .size = {kGroundWidth, 1, 2 * L::kRoadHalf},
               .sortingOrder = -8},
     .tint = kRoad},
    {.name = "LaneMarks",
     .shape = {.kind = Kind::Plane,
               .position = {0, 0.02f, 0},
               .size = {kGroundWidth, 1, 0.25f},
               .color = C(0xF8F9FA),
               .pattern = Pattern::Stripes,
               .patternDensity = 0.5f,
               .sortingOrder = -7,
               .unlit = true},
     .patternTint = kRoad},
    {.name = "Sidewalk",
     .shape = {.kind = Kind::Plane,
               .position = {0, 0.015f, -(L::kRoadHalf + L::kSidewalk / 2)},
               .size = {kGroundWidth, 1, L::kSidewalk},
               .sortingOrder = -8},
     .tint = kSidewalk},
    {.name = "Sidewalk",
     .shape = {.kind = Kind::Plane,
               .position = {0, 0.015f, L::kRoadHalf + L::kSidewalk / 2},
               .size = {kGroundWidth, 1, L::kSidewalk},
               .sortingOrder = -8},
     .tint = kSidewalk},
    {.name = "Avenue",
     .shape = {.kind = Kind::Plane,
               .position = {L::kAvenueX, 0.012f, 8},
               .size = {2 * L::kAvenueHalf, 1, kGroundDepth},
               .sortingOrder = -7},
     .tint = kRoad},
    AvenueSidewalk(-1),
    AvenueSidewalk(1),
    {.name = "Crossing",
     .shape = {.kind = Kind::Plane,
               .position = {L::kAvenueX, 0.03f, 0},
               .size = {2 * L::kAvenueHalf, 1, 2 * L::kRoadHalf},
               .sortingOrder = -6},
     .tint = kRoad},
    AvenueZebra(-1),
    AvenueZebra(1),
    {.name = "Plaza",
     .shape = {.kind = Kind::Plane,
               .position = {(L::kPlazaMinX + L::kPlazaMaxX) / 2, 0.02f, (L::kPlazaMinZ + L::kPlazaMaxZ) / 2 + 1},
               .size = {L::kPlazaMaxX - L::kPlazaMinX + 1, 1, L::kPlazaMaxZ - L::kPlazaMinZ + 2},
               .pattern = Pattern::RoofTiles,
               .patternDensity = 0.8f,
               .sortingOrder = -6},
     .tint = kPlaza,
     .patternTint = kPlaza,
     .patternShade = 0.92f},
    {.name = "Forecourt",
     .shape = {.kind = Kind::Plane, .position = {6, 0.02f, 7.6f}, .size = {20, 1, 2.4f}, .sortingOrder = -6},
     .tint = kPlaza},
    {.name = "BusBay",
     .shape = {.kind = Kind::Plane,
               .position = {L::kStopX, 0.04f, L::kBusLaneZ},
               .size = {13, 1, 3.4f},
               .pattern = Pattern::Stripes,
               .patternDensity = 0.7f,
               .sortingOrder = -5},
     .tint = kAccent,
     .shade = 1.1f,
     .patternTint = kAccent,
     .patternShade = 0.8f},
    {.name = "Park",
     .shape = {.kind = Kind::Plane, .position = {6, 0.01f, 30}, .size = {18, 1, 20}, .sortingOrder = -9},
     .tint = kPark},
};

void BuildGround(GameObject* root, const Palette& p) {
  const float w = kGroundWidth, d = kGroundDepth;
  GameObject* ground =
      Shape(root, "Ground",
            {.kind = Kind::Plane, .position = {0, 0, 8}, .size = {w, 1, d}, .color = p.ground, .sortingOrder = -10})
          ->gameObject();
  // Taps land on the ground: a finger near a passenger or a bus counts.
  ground->AddComponent<engine::BoxCollider>(Vec3{w, 0.2f, d}, Vec3{0, -0.1f, 0}, false);
  kit::BuildParts(root, kGroundPlan, {.tints = {p.road, p.sidewalk, p.plaza, p.park, p.accent}});
}

// ---------------------------------------------------------------- blocks

// A block of buildings between x0..x1, z0..z1. Every building is an obstacle
// for the walkers; the blocks keep clear of the lines from the spawn points
// to the waiting area.
void Block(GameObject* root, const Palette& p, std::mt19937& rng, float x0, float x1, float z0, float z1) {
  std::uniform_real_distribution<float> height(p.minHeight, p.maxHeight);
  std::uniform_real_distribution<float> unit(0, 1);
  const float lot = 7.0f;
  for (float x = x0; x + 3 <= x1; x += lot)
    for (float z = z0; z + 3 <= z1; z += lot) {
      const float w = std::min(lot - 1.2f, x1 - x), dd = std::min(lot - 1.2f, z1 - z);
      if (unit(rng) < 0.12f) {
        // A small green lot: trees, no obstacle.
        Shape(root, "Lot",
              {.kind = Kind::Plane,
               .position = {x + w / 2, 0.01f, z + dd / 2},
               .size = {w, 1, dd},
               .color = p.park,
               .sortingOrder = -9});
        Shape(root, "LotTree",
              {.kind = Kind::Sphere,
               .position = {x + w / 2, 2.2f, z + dd / 2},
               .size = {2.6f, 2.6f, 2.6f},
               .color = Shade(p.park, 0.8f)});
        continue;
      }
      const float h = height(rng);
      const Color facade = p.facades[rng() % 4];
      const Vec3 c{x + w / 2, h / 2, z + dd / 2};
      Shape(root, "Building",
            {.position = c,
             .size = {w, h, dd},
             .color = facade,
             .pattern = Pattern::Windows,
             .patternColor = C(0x34506B),
             .patternDensity = 0.7f});
      if (unit(rng) < 0.5f)
        Shape(root, "BuildingRoof",
              {.kind = Kind::Roof,
               .position = {c.x, h + 0.7f, c.z},
               .size = {w, 1.4f, dd},
               .color = p.roof,
               .pattern = Pattern::RoofTiles});
      else
        Shape(root, "BuildingTop",
              {.position = {c.x, h + 0.2f, c.z}, .size = {w - 0.6f, 0.4f, dd - 0.6f}, .color = Shade(facade, 0.85f)});
      Obstacle({c.x, 0, c.z}, {w, 2, dd});
    }
}

void BuildBlocks(GameObject* root, const Palette& p, int cityIndex) {
  std::mt19937 rng(static_cast<uint32_t>(1000 + cityIndex));
  GameObject* city = Empty(root, "Blocks");
  // South of the main road: both sides of the avenue.
  Block(city, p, rng, L::kMinX - 20, L::kAvenueX - L::kAvenueHalf - 3, L::kMinZ - 20,
        -L::kRoadHalf - L::kSidewalk - 1.5f);
  Block(city, p, rng, L::kAvenueX + L::kAvenueHalf + 6, L::kMaxX + 20, L::kMinZ - 20, -12.5f);
  // North-west: set back from the main road where the west walkers pass.
  Block(city, p, rng, L::kMinX - 20, -40, 13, L::kMaxZ + 20);
  Block(city, p, rng, -40, L::kAvenueX - L::kAvenueHalf - 3, 21, L::kMaxZ + 20);
  // North-east beyond the service yard, clear of the north-east walkers.
  Block(city, p, rng, 30, L::kMaxX + 20, 8, 34);
  Block(city, p, rng, 42, L::kMaxX + 20, 34, L::kMaxZ + 20);
  BuildLandmark(root, p, {9, 0, 36});
}

// ---------------------------------------------------------------- station

QueueManager* BuildStation(GameObject* root, const Palette& p, int buildingType) {
  GameObject* q = Empty(root, "QueueManager");
  auto* queue = q->AddComponent<QueueManager>();
  GameObject* busPoint = Empty(q, "BusPoint", {L::kStopX + 1, 0, L::kRoadHalf + 0.2f});
  GameObject* entrance = Empty(q, "entrancePosition", {L::kStationMinX - 0.6f, 0, 12.5f});
  GameObject* position = Empty(q, "StationPosition", {L::kStationMinX - 0.6f, 0, 12.5f});
  GameObject* exit = Empty(q, "StationExit", {L::kStopX + 1, 0, L::kStationMinZ - 0.9f});
  queue->BusPoint = busPoint;
  queue->entrancePosition = entrance;
  queue->StationPosition = position;
  queue->StationExit = exit;

  GameObject* stations = Empty(root, "Stations");
  const std::vector<GameObject*> variants = BuildStationVariants(stations, p);
  // The building of the owned type shows from the start; the upgrade
  // manager keeps it in step afterwards.
  variants[static_cast<size_t>(std::clamp(buildingType, 1, 6) - 1)]->SetActive(true);
  Obstacle({(L::kStationMinX + L::kStationMaxX) / 2, 0, (L::kStationMinZ + L::kStationMaxZ) / 2 + 0.6f},
           {L::kStationMaxX - L::kStationMinX - 1.5f, 2, L::kStationMaxZ - L::kStationMinZ - 1.2f});

  GameObject* enter = Empty(root, "StationEnter", {L::kStationMinX - 0.4f, 1, 12.5f});
  enter->tag = "StationEnter";
  enter->AddComponent<engine::BoxCollider>(Vec3{1.0f, 2, 1.6f}, Vec3{}, true);
  // A bus-stop sign on the curb.
  Shape(root, "BusStopSign",
        {.kind = Kind::Cylinder,
         .position = {L::kStopX + 4.5f, 1.4f, L::kRoadHalf + 0.6f},
         .size = {0.18f, 2.8f, 0.18f},
         .color = C(0x6C757D)});
  Shape(root, "BusStopPlate",
        {.kind = Kind::Cylinder,
         .position = {L::kStopX + 4.5f, 2.9f, L::kRoadHalf + 0.6f},
         .size = {0.9f, 0.12f, 0.9f},
         .color = p.accent,
         .unlit = true})
      ->transform()
      .localRotation = engine::Quat::Euler(90, 0, 0);
  BuildUpgradeBuildings(root, p);
  return queue;
}

// ---------------------------------------------------------------- people

std::vector<engine::Ref<GameObject>> BuildSmileys(GameObject* root) {
  std::vector<engine::Ref<GameObject>> out;
  struct Def {
    const char* name;
    Color face;
    const char* mark;
    Color markColor;
  } defs[] = {{"SmileyHappy_0", C(0xFFD23F), "heart", C(0xFF4D6D)},
              {"SmileyHappy_1", C(0xFFD23F), "star", C(0xFFFFFF)},
              {"SmileyAngry_0", C(0xFF6B35), "cross", C(0x3D0C02)},
              {"SmileyAngry_1", C(0xE63946), "bolt", C(0xFFE066)}};
  for (const Def& d : defs) {
    GameObject* s = Empty(root, d.name, {}, false);
    auto* face = s->AddComponent<engine::SpriteRenderer>();
    face->sprite = "circle";
    face->color = d.face;
    face->size = 1.3f;
    face->alwaysOnTop = true;
    auto* mark = s->AddComponent<engine::SpriteRenderer>();
    mark->sprite = d.mark;
    mark->color = d.markColor;
    mark->size = 0.75f;
    mark->alwaysOnTop = true;
    mark->sortingOrder = 1;
    s->AddComponent<SmileyPop>();
    out.emplace_back(s);
  }
  return out;
}

void BuildPeople(GameObject* root, BoxVolume* waitingArea, CrowdManager* crowd) {
  const std::vector<engine::Ref<GameObject>> smileys = BuildSmileys(root);
  std::vector<engine::Ref<GameObject>> happy(smileys.begin(), smileys.begin() + 2),
      angry(smileys.begin() + 2, smileys.end());
  const Color shirts[] = {C(0xE63946), C(0x457B9D), C(0x2A9D8F), C(0xF4A261),
                          C(0x8338EC), C(0xFFB703), C(0x06D6A0), C(0xEF476F)};
  const Color skins[] = {C(0xF1C27D), C(0xE0AC69), C(0x8D5524), C(0xFFDBAC), C(0xC68642)};
  std::mt19937 rng(77);
  GameObject* people = Empty(root, "People");
  for (int s = 0; s < kSpawnPoints; ++s) {
    GameObject* point = Empty(people, "SpawnPoint" + std::to_string(s), kSpawns[s].at);
    auto* spawner = point->AddComponent<PeopleSpawner>();
    crowd->Spawners.emplace_back(spawner);
    for (int i = 0; i < kPoolPerSpawnPoint; ++i) {
      // Created inactive, so nothing of the passenger runs before its first spawn.
      // At the root of the scene: every read of a world position walks the
      // chain of parents, and passengers read theirs many times a frame.
      GameObject* person = Empty(nullptr, "Passenger", kSpawns[s].at, false);
      auto* agent = person->AddComponent<engine::NavMeshAgent>();
      agent->speed = 2.4f;
      agent->acceleration = 60;
      agent->angularSpeed = 720;
      agent->stoppingDistance = 0.2f;
      person->AddComponent<engine::SphereCollider>(0.45f, Vec3{0, 0.9f, 0}, false);
      person->AddComponent<engine::Animator>();
      auto* nav = person->AddComponent<SimpleNav>();
      nav->WaitingArea = waitingArea;
      auto* smiley = person->AddComponent<PeopleSmiley>();
      smiley->happy = happy;
      smiley->angry = angry;
      AddShape(
          person,
          {.kind = Kind::Capsule, .position = {0, 0.7f, 0}, .size = {0.75f, 1.4f, 0.6f}, .color = shirts[rng() % 8]});
      AddShape(
          person,
          {.kind = Kind::Sphere, .position = {0, 1.62f, 0}, .size = {0.52f, 0.52f, 0.52f}, .color = skins[rng() % 5]});
      spawner->peoplePool.emplace_back(person);
    }
  }
}

// ---------------------------------------------------------------- buses

engine::GameObject* BuildBus(GameObject* parent, const std::string& name, bool golden, uint32_t seed) {
  GameObject* bus = Empty(parent, name, {}, false);
  bus->tag = "Bus";
  const engine::Quat west = engine::Quat::Euler(0, -90, 0);
  auto* route = bus->AddComponent<engine::RouteAnimation>();
  route->keys = {{0, {58, 0, L::kBusLaneZ}, west},
                 {kRouteStationTime - 2.5f, {L::kStopX + 14, 0, L::kBusLaneZ}, west},
                 {kRouteStationTime, {L::kStopX, 0, L::kBusLaneZ}, west},
                 {kRouteStationTime + 2.0f, {L::kStopX - 12, 0, L::kBusLaneZ}, west},
                 {kRouteEndTime, {-60, 0, L::kBusLaneZ}, west}};
  route->events = {{kRouteStationTime, "StopTheBus"}, {kRouteStationTime, "ReadyForPassengers"}};
  route->speed = 1;
  route->onEnd = [ref = engine::Ref<GameObject>(bus)] {
    if (GameObject* b = ref.Get()) b->SetActive(false);
  };
  // Wide enough to reach over the curb to the bus point.
  bus->AddComponent<engine::BoxCollider>(Vec3{6.5f, 3.5f, 10.0f}, Vec3{0, 1.7f, 0}, true);
  const std::vector<GameObject*> bodies = BuildBusBodies(bus, golden, seed);
  auto* movement = bus->AddComponent<BusMovement>();
  movement->route = route;
  movement->isGoldenBus = golden;
  for (GameObject* body : bodies) movement->bodyAnimations.emplace_back(body->GetComponent<engine::Animator>());
  GameObject* money = Empty(bus, "StationMoneyEffect", {0, 4.2f, 0});
  auto* fx = money->AddComponent<engine::ParticleEffect>();
  fx->color = C(0xFFD23F);
  fx->count = 10;
  fx->duration = 0.7f;
  fx->spread = 2.2f;
  fx->size = 0.45f;
  movement->StationMoneyEffect = fx;
  if (golden) {
    bodies.front()->SetActive(true);
  } else {
    auto* look = bus->AddComponent<BusAppearance>();
    for (size_t i = 0; i < bodies.size(); ++i) look->bodies[i] = bodies[i];
  }
  return bus;
}

// The seat count and bar over a bus, on the world-label canvas.
void SeatLabel(GameObject* canvas, engine::Canvas* cv, BusMovement* bus) {
  GameObject* anchor = GameObject::Create("SeatLabel", &canvas->transform());
  auto* rt = anchor->AddComponent<engine::RectTransform>();
  rt->Anchor({0, 0}, {0, 0});
  rt->sizeDelta = {190, 84};
  auto* follow = anchor->AddComponent<WorldAnchor>();
  follow->target = bus->gameObject();
  follow->worldOffset = {0, 5.2f, 0};
  follow->canvas = cv;
  GameObject* content = GameObject::Create("Content", &anchor->transform());
  content->AddComponent<engine::RectTransform>()->Fill();
  follow->content = content;
  GameObject* bg = GameObject::Create("Background", &content->transform());
  bg->AddComponent<engine::RectTransform>()->Fill();
  auto* bgi = bg->AddComponent<engine::Image>();
  bgi->sprite = "rounded";
  bgi->cornerRadius = 22;
  bgi->color = Color::Rgb(0x1D3557, 0.85f);
  GameObject* text = GameObject::Create("CurrentSeatingText", &content->transform());
  auto* trt = text->AddComponent<engine::RectTransform>();
  trt->Anchor({0, 0.35f}, {1, 1});
  trt->sizeDelta = {0, 0};
  auto* t = text->AddComponent<engine::Text>();
  t->fontSize = 40;
  t->bold = true;
  t->color = Color::White();
  bus->CurrentSeatingText = t;
  GameObject* track = GameObject::Create("BarTrack", &content->transform());
  auto* krt = track->AddComponent<engine::RectTransform>();
  krt->Anchor({0.08f, 0.12f}, {0.92f, 0.34f});
  krt->sizeDelta = {0, 0};
  auto* ki = track->AddComponent<engine::Image>();
  ki->sprite = "pill";
  ki->color = Color::Rgb(0xFFFFFF, 0.3f);
  GameObject* bar = GameObject::Create("Bar", &track->transform());
  bar->AddComponent<engine::RectTransform>()->Fill();
  auto* bi = bar->AddComponent<engine::Image>();
  bi->sprite = "pill";
  bi->color = C(0x06D6A0);
  bi->type = engine::Image::Type::Filled;
  bi->fillAmount = 0;
  bus->Bar = bi;
}

void StationBar(GameObject* canvas, engine::Canvas* cv, GameObject* target) {
  GameObject* anchor = GameObject::Create("QueueInfoBar", &canvas->transform());
  auto* rt = anchor->AddComponent<engine::RectTransform>();
  rt->Anchor({0, 0}, {0, 0});
  rt->sizeDelta = {260, 40};
  auto* follow = anchor->AddComponent<WorldAnchor>();
  follow->target = target;
  follow->worldOffset = {6, 10.5f, 13};
  follow->canvas = cv;
  auto* info = anchor->AddComponent<QueueInfoBar>();
  GameObject* track = GameObject::Create("Track", &anchor->transform());
  track->AddComponent<engine::RectTransform>()->Fill();
  auto* ti = track->AddComponent<engine::Image>();
  ti->sprite = "pill";
  ti->color = Color::Rgb(0x1D3557, 0.85f);
  GameObject* bar = GameObject::Create("Bar", &track->transform());
  bar->AddComponent<engine::RectTransform>()->Fill(6);
  auto* bi = bar->AddComponent<engine::Image>();
  bi->sprite = "pill";
  bi->color = C(0xFFD23F);
  bi->type = engine::Image::Type::Filled;
  bi->fillAmount = 0;
  info->bar = bi;
  GameObject* icon = GameObject::Create("Icon", &anchor->transform());
  auto* irt = icon->AddComponent<engine::RectTransform>();
  irt->Anchor({0, 0.5f}, {0, 0.5f});
  irt->sizeDelta = {56, 56};
  irt->SetAnchoredPosition({-8, 0});
  auto* ii = icon->AddComponent<engine::Image>();
  ii->sprite = "person";
  ii->color = Color::White();
}

// ---------------------------------------------------------------- camera

void BuildCamera(const Palette& p) {
  // The rig stands on the ground point at the centre of the view, so the
  // player's drags and pinches move and bound the view itself.
  // The bus at the stop stands left of the side buttons at every portrait
  // size: the tutorial asks for a tap on it.
  const Vec3 focus{7, 0, 9};
  GameObject* rig = GameObject::Create("CameraRig");
  rig->transform().SetPosition(focus);
  GameObject* camObject = GameObject::Create("Main Camera", &rig->transform());
  camObject->tag = "MainCamera";
  auto* cam = camObject->AddComponent<engine::Camera>();
  cam->orthographic = true;
  cam->orthographicSize = 25;
  cam->nearClipPlane = 1;
  cam->farClipPlane = 400;
  cam->backgroundColor = Shade(p.ground, 1.05f);
  // Looking down at the station from the south-west with a fixed tilt.
  const engine::Quat look = engine::Quat::Euler(48, 28, 0);
  camObject->transform().SetRotation(look);
  camObject->transform().SetPosition(focus - (look * Vec3::Forward()) * 120);

  rig->SetActive(false);  // configured before it wakes
  auto* pan = rig->AddComponent<PanZoom>();
  pan->cam = cam;
  pan->zoomOutMin = 12;      // close enough to watch one bus board
  pan->zoomOutMax = 31.25f;  // four fifths of it, the opening view, shows the station block
  pan->MinX = L::kMinX;
  pan->MaxX = L::kMaxX;
  pan->MinY = L::kMinZ;
  pan->MaxY = L::kMaxZ;
  rig->SetActive(true);
}

}  // namespace

void BuildCityWorld(int cityIndex) {
  const Palette& palette = PaletteOf(cityIndex);
  const NewCityModel* city = ActiveCity();
  const int buildingType = city ? city->Station->StationBuildingType : 1;

  engine::NavSurface::Get().Configure({.minX = L::kMinX,
                                       .minZ = L::kMinZ,
                                       .maxX = L::kMaxX,
                                       .maxZ = L::kMaxZ,
                                       .cellSize = 0.5f,
                                       .height = 0,
                                       .agentRadius = 0.35f});
  BuildCamera(palette);
  GameObject* world = Empty(nullptr, "World");
  BuildGround(world, palette);
  BuildBlocks(world, palette, cityIndex);
  QueueManager* queue = BuildStation(world, palette, buildingType);

  GameObject* area =
      Empty(world, "WaitingArea", {(L::kPlazaMinX + L::kPlazaMaxX) / 2, 0, (L::kPlazaMinZ + L::kPlazaMaxZ) / 2});
  auto* waiting = area->AddComponent<BoxVolume>();
  waiting->size = {L::kPlazaMaxX - L::kPlazaMinX - 1.2f, 1, L::kPlazaMaxZ - L::kPlazaMinZ - 1.5f};

  auto* crowd = GameObject::Create("CrowdManager")->AddComponent<CrowdManager>();
  BuildPeople(world, waiting, crowd);

  auto* buses = GameObject::Create("BusManager")->AddComponent<BusManager>();
  GameObject* fleet = Empty(world, "Buses");
  std::vector<BusMovement*> all;
  for (int i = 0; i < kBusPoolSize; ++i) {
    GameObject* bus = BuildBus(fleet, "Bus" + std::to_string(i), false, static_cast<uint32_t>(i * 7 + cityIndex));
    buses->BusPool.emplace_back(bus);
    all.push_back(bus->GetComponent<BusMovement>());
  }
  GameObject* golden = BuildBus(fleet, "GoldenBus", true, 0);
  buses->GoldenBus = golden;
  all.push_back(golden->GetComponent<BusMovement>());
  if (!all.empty()) all.front()->isTutorialBus = true;

  GameObject* labels = GameObject::Create("WorldLabels");
  labels->AddComponent<engine::RectTransform>();
  auto* cv = labels->AddComponent<engine::Canvas>();
  cv->sortingOrder = 1;
  for (BusMovement* bus : all) SeatLabel(labels, cv, bus);
  StationBar(labels, cv, queue->gameObject());
}
