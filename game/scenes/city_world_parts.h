#pragma once
// The parts of a city's world, built by city_world.cpp: the look of each
// city, small shape helpers, the station building variants, the buses and
// the buildings the upgrades show.
#include <cstdint>
#include <string>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/shape_renderer.h"

namespace city_world {

// What tells the cities apart at a glance.
enum class Landmark { Statue, ClockTower, RedTower, Obelisk, GoldenDomes, Temple, LeaningTower, IronTower, Pagoda };

struct Palette {
  engine::Color ground, park, road, sidewalk, plaza, accent, roof;
  engine::Color facades[4];
  float minHeight, maxHeight;  // skyline
  Landmark landmark;
  engine::Color landmarkColor;
};
const Palette& PaletteOf(int cityIndex);

// The layout every city shares (world units, x east, z north, y up).
namespace layout {
constexpr float kMinX = -62, kMaxX = 62, kMinZ = -46, kMaxZ = 62;
constexpr float kRoadHalf = 4.5f;  // the main road runs along x at z = 0
constexpr float kSidewalk = 2.5f;
constexpr float kAvenueX = -13;  // the avenue runs along z
constexpr float kAvenueHalf = 4;
constexpr float kBusLaneZ = 2.2f;  // buses drive west in the north lane
constexpr float kStopX = 7;        // where a bus stands at the station
// The station's lot and the plaza (waiting area) west of it.
constexpr float kStationMinX = -3, kStationMaxX = 15, kStationMinZ = 8.5f, kStationMaxZ = 18;
constexpr float kPlazaMinX = -8.5f, kPlazaMaxX = -3, kPlazaMinZ = 7, kPlazaMaxZ = 18;
}  // namespace layout

struct ShapeDef {
  engine::ShapeRenderer::Kind kind = engine::ShapeRenderer::Kind::Box;
  engine::Vec3 position;  // local
  engine::Vec3 size = engine::Vec3::One();
  engine::Color color = engine::Color::White();
  float yaw = 0;
  engine::ShapeRenderer::Pattern pattern = engine::ShapeRenderer::Pattern::None;
  engine::Color patternColor = engine::Color::Rgb(0x2c3e50, 0.55f);
  float patternDensity = 1;
  int sortingOrder = 0;
  bool unlit = false;
};
// A child object carrying one shape.
engine::GameObject* Shape(engine::GameObject* parent, const std::string& name, const ShapeDef& def);
// An extra shape on an existing object (no object of its own).
engine::ShapeRenderer* AddShape(engine::GameObject* object, const ShapeDef& def);
engine::GameObject* Group(engine::GameObject* parent, const std::string& name, engine::Vec3 position = {},
                          bool active = true);
engine::Color Shade(engine::Color c, float factor);

// The six station buildings "StationBuilding1" ... "StationBuilding6", each
// a Building_Station with its "EnterPoint" and "ExitPoint"; all inactive.
void BuildStationVariants(engine::GameObject* parent, const Palette& palette);
// The seven buildings of the upgrades, inactive: "GasTank1Concrete",
// "GasTank1Built", "GasTank2Concrete", "GasTank2Built", "BankConcrete",
// "BankBuilt", "FoodStall", "Billboard", "Trees", "Decorations", their
// effects and "StationUpgradeParticle".
void BuildUpgradeBuildings(engine::GameObject* parent, const Palette& palette);
// The landmark of the city.
void BuildLandmark(engine::GameObject* parent, const Palette& palette, engine::Vec3 at);
// The eight bodies of a bus under `bus` (SmallBus ... sekiz), each with an
// Animator; `golden` builds the golden bus's single body.
void BuildBusBodies(engine::GameObject* bus, bool golden, uint32_t seed);
const char* BusAppearanceName(int index);

}  // namespace city_world
