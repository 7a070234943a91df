#pragma once
// The parts of a city's world, built by city_world.cpp: the look of each
// city, the station building variants, the buses and
// the buildings the upgrades show.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/shape_renderer.h"
#include "engine/scene_kit.h"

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

// The city's builders use the engine's scene kit.
using engine::kit::AddShape;
using engine::kit::Empty;
using engine::kit::Shade;
using engine::kit::Shape;
using engine::kit::ShapeDef;

// The six station buildings "StationBuilding1" ... "StationBuilding6", each
// a Building_Station with its "EnterPoint" and "ExitPoint"; all inactive.
// Returns them in type order.
std::vector<engine::GameObject*> BuildStationVariants(engine::GameObject* parent, const Palette& palette);
// The seven buildings of the upgrades, inactive: "GasTank1Concrete",
// "GasTank1Built", "GasTank2Concrete", "GasTank2Built", "BankConcrete",
// "BankBuilt", "FoodStall", "Billboard", "Trees", "Decorations", their
// effects and "StationUpgradeParticle".
void BuildUpgradeBuildings(engine::GameObject* parent, const Palette& palette);
// The landmark of the city.
void BuildLandmark(engine::GameObject* parent, const Palette& palette, engine::Vec3 at);
// The eight bodies of a bus under `bus` (SmallBus ... sekiz), each with an
// Animator; `golden` builds the golden bus's single body. All inactive;
// returns them in that order.
std::vector<engine::GameObject*> BuildBusBodies(engine::GameObject* bus, bool golden, uint32_t seed);
const char* BusAppearanceName(int index);

}  // namespace city_world
