/*
 * Builds the shape-based parts of a city: the landmark, six station variants, the upgrade
 * buildings and the bus bodies, coloured from a table with one palette per city. Fixed objects are
 * constant tables of parts, which BuildProp hands to the scene kit with four palette colours as
 * tints. The station and bus parts depend on a type or a length, so functions return them as
 * vectors. Apart from the landmark, what the public builders create under the given parent starts
 * inactive and appears once its object is activated. Most tables are built around a local origin
 * on the ground, while the station, tree and decoration tables use the shared layout's coordinates
 * and hang on objects placed at zero.
 */
#include <array>
#include <random>
#include <span>
#include <vector>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/layers.h"
#include "engine/particle_effect.h"
#include "game/scenes/city_world_parts.h"
#include "game/simulation/building_station.h"

namespace city_world {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;
using Kind = engine::ShapeRenderer::Kind;
using Pattern = engine::ShapeRenderer::Pattern;
namespace kit = engine::kit;

// Being constexpr, it lets the part tables below be built at compile time from hex literals.
constexpr Color C(unsigned hex) { return Color::Rgb(hex); }

// With the half width below, the first slab covers x from -5.3 to -1.1 and the second from 0.3 to
// 4.5, which leaves 1.4 between them.
constexpr float kTank1X = -3.2f, kTank2X = 2.4f, kTankZ = -10.0f;
// Half of the 4.2 that both tank tables use as their slab's side. The danger zones take their east
// edge from it, so the three numbers have to change together.
constexpr float kTankHalf = 2.1f;   // half the slab
// Centred on z = -10, the zone reaches from -12.6 to -7.4, which is 0.4 short of the pavement's
// edge at -(4.5 + 2.5) = -7.
constexpr float kZoneDepth = 5.2f;  // from the pavement to the block behind

// The position in the array is the city index that PaletteOf takes. The entries have no field
// names, so the values must follow Palette's order: ground, park, road, sidewalk, plaza, accent,
// roof, four facades, lowest and highest skyline, landmark and its colour. Two swapped colours
// would still compile.
const std::array<Palette, 9> kPalettes = {{
    // rio: warm sand, tropical greens, the statue on its hill
    {C(0xE9D8A6),
     C(0x7CC46A),
     C(0x5B6473),
     C(0xF2E3C6),
     C(0xF7EBD3),
     C(0x2A9D8F),
     C(0xE76F51),
     {C(0xF4A261), C(0xFFD6A5), C(0x90E0EF), C(0xFFADAD)},
     3,
     9,
     Landmark::Statue,
     C(0xF1F1F1)},
    // london: brick and slate
    {C(0xB7C4A7),
     C(0x6FAF5E),
     C(0x4A4E5A),
     C(0xD9D4CC),
     C(0xE8E2D8),
     C(0xD62828),
     C(0x505A6B),
     {C(0xB5654A), C(0xC9B79C), C(0x8D99AE), C(0xE0C097)},
     4,
     10,
     Landmark::ClockTower,
     C(0xC9A227)},
    // tokyo: neon pastel, red tower
    {C(0xD9DEE8),
     C(0x88C070),
     C(0x3F4452),
     C(0xEDEFF5),
     C(0xF4F5FA),
     C(0xFF4D6D),
     C(0x3A506B),
     {C(0xA0C4FF), C(0xFFC6FF), C(0xCAFFBF), C(0xFDFFB6)},
     5,
     14,
     Landmark::RedTower,
     C(0xE63946)},
    // washington: white stone, lawns
    {C(0xC8D6AF),
     C(0x7FB069),
     C(0x4D5360),
     C(0xE9E6DF),
     C(0xF3F0E8),
     C(0x1D3557),
     C(0x457B9D),
     {C(0xF1FAEE), C(0xD8E2DC), C(0xA8DADC), C(0xE5D1B8)},
     3,
     8,
     Landmark::Obelisk,
     C(0xF8F8F2)},
    // kiev: blue and yellow, golden domes
    {C(0xCFE0C3),
     C(0x74B567),
     C(0x4B5563),
     C(0xE6E8EA),
     C(0xF2F4F5),
     C(0x0057B7),
     C(0x2B6CB0),
     {C(0xFFE066), C(0xBDE0FE), C(0xF8F9FA), C(0xCDB4DB)},
     3,
     9,
     Landmark::GoldenDomes,
     C(0xFFC300)},
    // athens: white and aegean blue
    {C(0xEADFC8),
     C(0x9BC36B),
     C(0x5A5F6B),
     C(0xF5EFE4),
     C(0xFBF7EF),
     C(0x0077B6),
     C(0x00B4D8),
     {C(0xFFFFFF), C(0xF1E9DA), C(0xCAF0F8), C(0xFFE5B4)},
     2,
     6,
     Landmark::Temple,
     C(0xF2EBDD)},
    // pisa: terracotta and marble
    {C(0xD8D3B0),
     C(0x8CC152),
     C(0x555B66),
     C(0xEFE6D6),
     C(0xF7F0E4),
     C(0xC1121F),
     C(0xB5542B),
     {C(0xE9C46A), C(0xF4E1C1), C(0xE07A5F), C(0xF2CC8F)},
     3,
     7,
     Landmark::LeaningTower,
     C(0xF5F1E6)},
    // paris: cream stone, zinc roofs
    {C(0xCBD5C0),
     C(0x80B86B),
     C(0x4F5563),
     C(0xE7E2DA),
     C(0xF1EDE6),
     C(0x7B2CBF),
     C(0x6C7A89),
     {C(0xF0E6D2), C(0xE9D8C4), C(0xD7C4A3), C(0xFAF3E0)},
     5,
     8,
     Landmark::IronTower,
     C(0x8D6E63)},
    // beijing: red lacquer and gold
    {C(0xD6CFB4),
     C(0x7DB35E),
     C(0x4B4F5C),
     C(0xE8E1D3),
     C(0xF3ECDD),
     C(0xD00000),
     C(0xB08900),
     {C(0xE85D04), C(0xFFBA08), C(0xF4D58D), C(0xE5989B)},
     4,
     12,
     Landmark::Pagoda,
     C(0xC1121F)},
}};

}  // namespace

// Returns a reference into the static table, so callers may keep it without owning anything.
const Palette& PaletteOf(int cityIndex) {
  // Indices outside 0 to 8 fall back to the first palette; both -1 and 9 give entry 0. The check
  // comes before the cast to size_t, which would turn a negative index into a huge one.
  if (cityIndex < 0 || cityIndex >= static_cast<int>(kPalettes.size())) cityIndex = 0;
  return kPalettes[static_cast<size_t>(cityIndex)];
}

namespace {

// Takes a world position and sets it after parenting, whereas Empty is given a position relative
// to its parent.
GameObject* Point(GameObject* parent, const std::string& name, Vec3 world) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  o->transform().SetPosition(world);
  return o;
}

// The object is created inactive and playOnEnable is set, so activating it is what starts the
// burst. It hangs on the parent handed in, not on a building, so it can be switched independently
// of the building it belongs to.
GameObject* Effect(GameObject* parent, const std::string& name, Vec3 at, Color color, int count = 24) {
  GameObject* o = Empty(parent, name, at, false);
  auto* fx = o->AddComponent<engine::ParticleEffect>();
  fx->playOnEnable = true;
  fx->color = color;
  fx->count = count;
  fx->spread = 3.5f;
  fx->size = 0.5f;
  fx->duration = 1.2f;
  return o;
}

// ---------------------------------------------------------------- props
// Each prop is a table of parts; a part takes its colour from the city's
// palette through one of these tints.
enum Tint : int { kOwn = 0, kAccent, kRoof, kPark, kLandmark };

// Tints count from 1: a part with tint 1 takes the first colour of this list and tint 0 keeps the
// part's own. The list therefore has to stay in the order of the Tint enum, accent, roof, park,
// landmark. The offset moves the whole prop within its parent.
void BuildProp(GameObject* parent, std::span<const kit::Part> parts, const Palette& p, Vec3 offset = {}) {
  kit::BuildParts(parent, parts, {.offset = offset, .tints = {p.accent, p.roof, p.park, p.landmarkColor}});
}

// A lot being built on: a slab in warning stripes.
constexpr kit::ShapeDef BuildingSlab(float side) {
  // Positions are the middle of a shape, so half the height of 0.4 puts the slab's underside on
  // the ground.
  return {.position = {0, 0.2f, 0},
          .size = {side, 0.4f, side},
          .color = C(0xB8B8B8),
          .pattern = Pattern::Stripes,
          .patternColor = C(0xF2C14E),
          .patternDensity = 0.6f};
}

// The slab has the side of the finished tank's, so swapping one for the other leaves the footprint
// unchanged. The cone stands at 1.4 with a half width of 0.3 and so stays within the slab's edge
// at 2.1.
constexpr kit::Part kTankConcrete[] = {
    {.name = "Slab", .shape = BuildingSlab(4.2f)},
    {.name = "Cone",
     .shape = {.kind = Kind::Cone, .position = {1.4f, 0.8f, 1.4f}, .size = {0.6f, 0.9f, 0.6f}, .color = C(0xF77F00)}},
};
// The band is 3.1 wide around a tank of 3.0, so its surface lies 0.05 outside the tank's instead
// of coinciding with it. It has no colour of its own because the accent tint supplies one.
constexpr kit::Part kTankBuilt[] = {
    {.name = "Slab", .shape = {.position = {0, 0.2f, 0}, .size = {4.2f, 0.4f, 4.2f}, .color = C(0x9E9E9E)}},
    {.name = "Tank",
     .shape = {.kind = Kind::Capsule, .position = {0, 1.9f, 0}, .size = {3.0f, 3.2f, 3.0f}, .color = C(0xF1F3F5)}},
    {.name = "Band",
     .shape = {.kind = Kind::Cylinder, .position = {0, 1.9f, 0}, .size = {3.1f, 0.5f, 3.1f}},
     .tint = kAccent},
};

// Side 6 is also the side of the finished bank's steps, so both stages cover the same ground.
constexpr kit::Part kBankConcrete[] = {
    {.name = "Slab", .shape = BuildingSlab(6)},
    {.name = "Scaffold", .shape = {.position = {-2, 1.5f, -2}, .size = {0.3f, 3, 0.3f}, .color = C(0xF77F00)}},
};
// The parts stack without gaps: steps up to 0.6, body from 0.6 to 4.2, pediment from 4.2. The four
// columns start at x = -1.8 and step by 1.2 to 1.8, which centres the row. With their middle at z
// = -2.1 and a radius of 0.25 they end at -1.85, just in front of the body's face at -1.8.
constexpr kit::Part kBankBuilt[] = {
    {.name = "Steps", .shape = {.position = {0, 0.3f, 0}, .size = {6, 0.6f, 6}, .color = C(0xE9ECEF)}},
    {.name = "Body",
     .shape = {.position = {0, 2.4f, 0.4f},
               .size = {5, 3.6f, 4.4f},
               .color = C(0xF8F9FA),
               .pattern = Pattern::Windows,
               .patternDensity = 0.5f}},
    {.name = "Column",
     .shape =
         {.kind = Kind::Cylinder, .position = {-1.8f, 2.2f, -2.1f}, .size = {0.5f, 3.2f, 0.5f}, .color = C(0xFFFFFF)},
     .count = 4,
     .step = {1.2f, 0, 0}},
    {.name = "Pediment",
     .shape = {.kind = Kind::Roof, .position = {0, 4.8f, 0}, .size = {5.6f, 1.2f, 5.0f}, .color = C(0xDEE2E6)}},
    {.name = "Coin",
     .shape = {.kind = Kind::Cylinder,
               .position = {0, 6.2f, 0},
               .size = {1.4f, 0.25f, 1.4f},
               .color = C(0xFFD23F),
               .unlit = true}},
};

// The awning covers z from -1.5 to 0.9 while the counter covers -0.9 to 0.9, so it overhangs the
// front by 0.6. The poles stand under that overhang and end at 2.3, inside the awning's thickness.
constexpr kit::Part kFoodStall[] = {
    {.name = "Counter", .shape = {.position = {0, 0.6f, 0}, .size = {3.2f, 1.2f, 1.8f}, .color = C(0xFFFFFF)}},
    {.name = "Awning",
     .shape = {.position = {0, 2.3f, -0.3f},
               .size = {3.6f, 0.25f, 2.4f},
               .color = C(0xE63946),
               .pattern = Pattern::Stripes,
               .patternColor = C(0xFFFFFF),
               .patternDensity = 1.2f}},
    {.name = "Pole",
     .shape = {.kind = Kind::Cylinder,
               .position = {-1.5f, 1.5f, -1.2f},
               .size = {0.12f, 1.6f, 0.12f},
               .color = C(0x6C757D)}},
    {.name = "Pole2",
     .shape =
         {.kind = Kind::Cylinder, .position = {1.5f, 1.5f, -1.2f}, .size = {0.12f, 1.6f, 0.12f}, .color = C(0x6C757D)}},
    {.name = "Burger",
     .shape = {.kind = Kind::Sphere, .position = {0, 3.0f, 0}, .size = {1.1f, 0.7f, 1.1f}, .color = C(0xF4A261)}},
};

// The poster lies at z = -0.25, 0.05 in front of the panel's face at -0.2, so the two don't share
// a plane. Its stripes use the accent at 0.7 of its brightness, which sets them off from the panel
// in the plain accent.
constexpr kit::Part kBillboard[] = {
    {.name = "Post",
     .shape = {.kind = Kind::Cylinder, .position = {-2.5f, 2.5f, 0}, .size = {0.4f, 5, 0.4f}, .color = C(0x6C757D)}},
    {.name = "Post2",
     .shape = {.kind = Kind::Cylinder, .position = {2.5f, 2.5f, 0}, .size = {0.4f, 5, 0.4f}, .color = C(0x6C757D)}},
    {.name = "Panel", .shape = {.position = {0, 5.5f, 0}, .size = {7.5f, 3.2f, 0.4f}}, .tint = kAccent},
    {.name = "Poster",
     .shape = {.kind = Kind::Quad,
               .position = {0, 5.5f, -0.25f},
               .size = {6.8f, 2.6f, 1},
               .color = C(0xFFD23F),
               .pattern = Pattern::Stripes,
               .patternDensity = 0.5f,
               .unlit = true},
     .patternTint = kAccent,
     .patternShade = 0.7f},
};

// The crown reaches down to 1.2 and the trunk up to 1.6, so the overlap hides the trunk's end.
constexpr kit::Part kParkTree[] = {
    {.name = "Trunk",
     .shape = {.kind = Kind::Cylinder, .position = {0, 0.8f, 0}, .size = {0.4f, 1.6f, 0.4f}, .color = C(0x8D5524)}},
    {.name = "Crown",
     .shape = {.kind = Kind::Sphere, .position = {0, 2.4f, 0}, .size = {2.4f, 2.4f, 2.4f}},
     .tint = kPark,
     .shade = 0.8f},
};
// Offsets on the "Trees" object, which sits at its parent's origin, so they read as layout
// coordinates. Five stand behind the station, whose lot ends at z = 18. The other five line the
// north pavement, which runs from 4.5 to 7; a trunk of radius 0.2 at 4.8 starts at 4.6 and keeps
// off the road.
constexpr Vec3 kParkTreeSpots[] = {{-1, 0, 21},    {3, 0, 22},     {7, 0, 21},     {11, 0, 22},   {15, 0, 21},
                                   {-21, 0, 4.8f}, {-26, 0, 4.8f}, {-31, 0, 4.8f}, {24, 0, 5.6f}, {30, 0, 5.6f}};

// Depends on x alone, so the two beds line up at the plaza's south edge.
constexpr kit::ShapeDef FlowerBed(float x) {
  return {.position = {x, 0.3f, 7.6f},
          .size = {0.9f, 0.6f, 1.6f},
          .color = C(0xFF70A6),
          .pattern = Pattern::RoofTiles,
          .patternColor = C(0xFFD6E0)};
}
// Positions are layout coordinates within the plaza, so the object holding them has to stay at
// zero. The beds end at x = -7.35 and start again at -4.15, which leaves a way in 3.2 wide between
// them. The water's top at 0.76 is slightly above the basin's at 0.7, or the basin would cover it.
constexpr kit::Part kDecorations[] = {
    {.name = "Fountain",
     .shape =
         {.kind = Kind::Cylinder, .position = {-5.8f, 0.35f, 16.8f}, .size = {2.6f, 0.7f, 2.6f}, .color = C(0xDEE2E6)}},
    {.name = "Water",
     .shape = {.kind = Kind::Cylinder,
               .position = {-5.8f, 0.72f, 16.8f},
               .size = {2.1f, 0.08f, 2.1f},
               .color = C(0x4CC9F0),
               .unlit = true}},
    {.name = "Jet",
     .shape = {.kind = Kind::Cone, .position = {-5.8f, 1.3f, 16.8f}, .size = {0.5f, 1.2f, 0.5f}, .color = C(0xA9DEF9)}},
    {.name = "FlowerBed", .shape = FlowerBed(-7.8f)},
    {.name = "FlowerBed", .shape = FlowerBed(-3.7f)},
    {.name = "Bench", .shape = {.position = {-8.2f, 0.4f, 12}, .size = {0.7f, 0.4f, 2.2f}, .color = C(0x9C6644)}},
};

// ------------------------------------------------------------- landmarks
// Parts drawn in the landmark's colour.
constexpr kit::Part LandmarkPart(const char* name, Kind kind, Vec3 position, Vec3 size, float shade = 1) {
  // The shape's colour is left at its default because the landmark tint replaces it. A shade below
  // 1 darkens that tint for a single part.
  return {.name = name, .shape = {.kind = kind, .position = position, .size = size}, .tint = kLandmark, .shade = shade};
}

// Each part starts where the one below ends or slightly inside it: hill to 8, pedestal to 9.2,
// body from 8.9, head from 13. Changing one height means moving what stands above it.
constexpr kit::Part kStatue[] = {
    {.name = "Hill",
     .shape = {.kind = Kind::Cone, .position = {0, 4, 0}, .size = {18, 8, 18}},
     .tint = kPark,
     .shade = 0.85f},
    {.name = "Pedestal", .shape = {.position = {0, 8.6f, 0}, .size = {1.4f, 1.2f, 1.4f}, .color = C(0xCED4DA)}},
    LandmarkPart("Body", Kind::Capsule, {0, 11, 0}, {1.2f, 4.2f, 1.2f}),
    LandmarkPart("Arms", Kind::Box, {0, 12.2f, 0}, {6, 0.6f, 0.6f}),
    LandmarkPart("Head", Kind::Sphere, {0, 13.4f, 0}, {0.8f, 0.8f, 0.8f}),
};
// The clock box is 3.6 wide on a tower of 3.2 and so stands out by 0.2 on each side. Its face at z
// = -1.85 is 0.05 in front of the box, on the south side, and the spire starts at the box's top,
// 16.3.
constexpr kit::Part kClockTower[] = {
    {.name = "Tower",
     .shape = {.position = {0, 8, 0},
               .size = {3.2f, 16, 3.2f},
               .color = C(0xD4B483),
               .pattern = Pattern::Windows,
               .patternDensity = 0.6f}},
    LandmarkPart("Clock", Kind::Box, {0, 14.5f, 0}, {3.6f, 3.6f, 3.6f}),
    {.name = "Face",
     .shape = {.kind = Kind::Quad,
               .position = {0, 14.5f, -1.85f},
               .size = {2.4f, 2.4f, 1},
               .color = C(0xFFFFFF),
               .unlit = true}},
    {.name = "Spire",
     .shape = {.kind = Kind::Cone, .position = {0, 19, 0}, .size = {3.6f, 5.4f, 3.6f}, .color = C(0x3D5A80)}},
};
// The mast starts at 10, inside the base cone that ends in a point at 12. The deck at that height
// is 3.4 wide and covers the joint, where the mast is 2.2 wide.
constexpr kit::Part kRedTower[] = {
    LandmarkPart("Base", Kind::Cone, {0, 6, 0}, {7, 12, 7}),
    {.name = "Deck",
     .shape = {.kind = Kind::Cylinder, .position = {0, 10, 0}, .size = {3.4f, 1.2f, 3.4f}, .color = C(0xFFFFFF)}},
    LandmarkPart("Mast", Kind::Cone, {0, 15, 0}, {2.2f, 10, 2.2f}),
    {.name = "Deck2",
     .shape = {.kind = Kind::Cylinder, .position = {0, 16, 0}, .size = {1.8f, 0.8f, 1.8f}, .color = C(0xFFFFFF)}},
};
// The tip starts at 17.9, 0.1 inside the shaft, so no gap shows at the edge.
constexpr kit::Part kObelisk[] = {
    LandmarkPart("Shaft", Kind::Box, {0, 9, 0}, {2.2f, 18, 2.2f}),
    LandmarkPart("Tip", Kind::Cone, {0, 18.8f, 0}, {2.2f, 1.8f, 2.2f}),
    {.name = "Pool", .shape = {.position = {0, 0.1f, -7}, .size = {4, 0.2f, 8}, .color = C(0x48CAE4), .unlit = true}},
};
// The church's roof is at 7, where the drum and the four small domes begin. The small domes reach
// 2.6 + 0.8 = 3.4 from the middle and so stay within the roof's edge at 3.5.
constexpr kit::Part kGoldenDomes[] = {
    {.name = "Church",
     .shape = {.position = {0, 3.5f, 0},
               .size = {7, 7, 7},
               .color = C(0xF8F9FA),
               .pattern = Pattern::Windows,
               .patternDensity = 0.4f}},
    {.name = "Drum",
     .shape = {.kind = Kind::Cylinder, .position = {0, 8.5f, 0}, .size = {3, 3, 3}, .color = C(0x8ECAE6)}},
    LandmarkPart("Dome", Kind::Sphere, {0, 10.6f, 0}, {3.6f, 3.6f, 3.6f}),
    LandmarkPart("Spike", Kind::Cone, {0, 13.2f, 0}, {1, 2.2f, 1}),
    LandmarkPart("SmallDome", Kind::Sphere, {-2.6f, 7.8f, -2.6f}, {1.6f, 1.6f, 1.6f}),
    LandmarkPart("SmallDome", Kind::Sphere, {2.6f, 7.8f, -2.6f}, {1.6f, 1.6f, 1.6f}),
    LandmarkPart("SmallDome", Kind::Sphere, {-2.6f, 7.8f, 2.6f}, {1.6f, 1.6f, 1.6f}),
    LandmarkPart("SmallDome", Kind::Sphere, {2.6f, 7.8f, 2.6f}, {1.6f, 1.6f, 1.6f}),
};
// The temple's columns stand in pairs, front and back, from west to east.
constexpr auto kTemple = [] {
  // Holds 1 rock, 1 floor, 12 columns and 1 roof. The size has to match what is filled in below,
  // because a slot left over would go to the scene kit as a default part.
  std::array<kit::Part, 15> parts{};
  parts[0] = {.name = "Rock",
              .shape = {.kind = Kind::Cylinder, .position = {0, 1.5f, 0}, .size = {16, 3, 12}, .color = C(0xCDB891)}};
  parts[1] = LandmarkPart("Floor", Kind::Box, {0, 3.3f, 0}, {10, 0.6f, 6});
  // Column pairs fill slots 2 to 13: i = 5 with j = 1 gives 2 + 10 + 1 = 13. The x positions run
  // from -4.2 to -4.2 + 1.68 * 5 = 4.2, so the rows are centred on the floor.
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 2; ++j)
      parts[2 + 2 * i + j] =
          LandmarkPart("Column", Kind::Cylinder, {-4.2f + 1.68f * i, 5.2f, j ? 2.4f : -2.4f}, {0.6f, 3.2f, 0.6f});
  // The columns end at 6.8 and the roof starts at 6.7, so they reach slightly into it.
  parts[14] = LandmarkPart("Roof", Kind::Roof, {0, 7.4f, 0}, {10.4f, 1.4f, 6.4f}, 0.95f);
  return parts;
}();
// On the "Tower" object, which leans.
constexpr kit::Part kLeaningTower[] = {
    {.name = "Storey",
     .shape = {.kind = Kind::Cylinder,
               .position = {0, 1.3f, 0},
               .size = {4.0f, 2.2f, 4.0f},
               .pattern = Pattern::Windows,
               .patternColor = C(0xB0A99F),
               .patternDensity = 0.7f},
     .tint = kLandmark,
     .count = 6,
     .step = {0, 2.4f, 0}},
    LandmarkPart("Bell", Kind::Cylinder, {0, 15.4f, 0}, {3.0f, 1.8f, 3.0f}),
};
// Kept apart from the tower's table because it goes on the upright landmark object; on the leaning
// one the lawn would tilt too. The height of 0.02 lifts it off the ground plane.
constexpr kit::Part kLeaningTowerLawn[] = {
    {.name = "Lawn",
     .shape = {.kind = Kind::Plane, .position = {0, 0.02f, 0}, .size = {14, 1, 14}, .sortingOrder = -9},
     .tint = kPark},
};
// A cone narrows to a point, so each one starts below the tip of the one beneath: the legs end at
// 8 and the middle starts at 7.5, the middle ends at 15.5 and the top starts at 14.5.
constexpr kit::Part kIronTower[] = {
    LandmarkPart("Legs", Kind::Cone, {0, 4, 0}, {9, 8, 9}),
    LandmarkPart("Deck", Kind::Box, {0, 7.5f, 0}, {4.6f, 0.6f, 4.6f}, 0.8f),
    LandmarkPart("Middle", Kind::Cone, {0, 11.5f, 0}, {4, 8, 4}),
    LandmarkPart("Top", Kind::Cone, {0, 18, 0}, {1.6f, 7, 1.6f}),
};
// Five storeys, each under its eave, smaller as they go up.
constexpr auto kPagoda = [] {
  // Two parts for each of the five storeys and one finial.
  std::array<kit::Part, 11> parts{};
  for (int i = 0; i < 5; ++i) {
    // The eave's width s goes 7.0, 5.9, 4.8, 3.7, 2.6 and the storey's middle y goes from 1.2 to
    // 10.4. The storey itself is 0.7 of s, so the first is 4.9 wide under an eave of 7.
    const float s = 7.0f - 1.1f * i, y = 1.2f + 2.3f * i;
    parts[2 * i] = {.name = "Storey",
                    .shape = {.position = {0, y, 0}, .size = {s * 0.7f, 1.8f, s * 0.7f}, .color = C(0xF1DCA7)}};
    // A storey reaches 0.9 above y and the eave starts 0.85 above it, so they overlap by 0.05. The
    // next storey starts at y + 1.4, inside this eave.
    parts[2 * i + 1] = LandmarkPart("Eave", Kind::Roof, {0, y + 1.3f, 0}, {s, 0.9f, s});
  }
  parts[10] = {
      .name = "Finial",
      .shape = {.kind = Kind::Cone, .position = {0, 13.5f, 0}, .size = {0.8f, 2.4f, 0.8f}, .color = C(0xFFC300)}};
  return parts;
}();

// A station building's parts: a hall with a canopy over the bus side,
// signage and a clock; bigger types grow wider, taller and richer.
std::vector<kit::Part> StationParts(int type, const Palette& p) {
  using namespace layout;
  const float w = kStationMaxX - kStationMinX;         // 18
  const float cx = (kStationMinX + kStationMaxX) / 2;  // 6
  // The hall is 1.2 shallower than the lot and moved back by half of that. It covers z from 9.7 to
  // 18, flush with the lot's back edge, and leaves the front strip free for the platform.
  const float cz = (kStationMinZ + kStationMaxZ) / 2 + 0.6f;
  const float depth = kStationMaxZ - kStationMinZ - 1.2f;
  // From 4.1 for type 1 to 8.6 for type 6. The roof, the sign and the extras are placed from it,
  // so they rise along with the hall.
  const float height = 3.2f + 0.9f * static_cast<float>(type);
  // Types 1 to 4 take facades 1, 2, 3 and 0; the remainder keeps the index within the four
  // colours. Types 5 and 6 are white in each city.
  const Color wall = type >= 5 ? C(0xF8F9FA) : p.facades[type % 4];
  const Color trim = p.accent;
  // The seven parts every type has. The plinth is 0.3 high, hence the 0.3 in the heights that
  // follow. Odd types get a pitched roof and even ones a flat box. The pillars stand at x = 1.5,
  // 5.5, 9.5 and 13.5, centred under the canopy's middle at 7.5, and SignBus lies 0.03 in front of
  // the sign's face.
  std::vector<kit::Part> parts = {
      {.name = "Plinth",
       .shape = {.position = {cx, 0.15f, cz},
                 .size = {w + 0.6f, 0.3f, depth + 0.6f},
                 .color = Shade(p.sidewalk, 0.85f)}},
      {.name = "Hall",
       .shape = {.position = {cx, 0.3f + height / 2, cz},
                 .size = {w - 1.5f, height, depth},
                 .color = wall,
                 .pattern = Pattern::Windows,
                 .patternColor = C(0x6CB4EE),
                 .patternDensity = 0.55f}},
      {.name = "Roof",
       .shape = {.kind = type % 2 ? Kind::Roof : Kind::Box,
                 .position = {cx, 0.3f + height + 0.6f, cz},
                 .size = {w - 1.0f, 1.2f, depth + 0.4f},
                 .color = p.roof,
                 .pattern = Pattern::RoofTiles}},
      // The canopy over the platform on the road side.
      {.name = "Canopy",
       .shape = {.position = {cx + 1.5f, 3.3f, kStationMinZ - 0.2f},
                 .size = {w - 4, 0.35f, 2.6f},
                 .color = trim,
                 .pattern = Pattern::Stripes,
                 .patternColor = C(0xFFFFFF),
                 .patternDensity = 0.8f}},
      {.name = "Pillar",
       .shape = {.kind = Kind::Cylinder,
                 .position = {cx - 4.5f, 1.65f, kStationMinZ - 1.2f},
                 .size = {0.35f, 3.3f, 0.35f},
                 .color = Shade(trim, 0.8f)},
       .count = 4,
       .step = {4.0f, 0, 0}},
      {.name = "Sign",
       .shape = {.position = {cx, 0.3f + height + 1.6f, kStationMinZ + 0.8f},
                 .size = {6, 1.3f, 0.3f},
                 .color = C(0xFFD23F),
                 .unlit = true}},
      {.name = "SignBus",
       .shape = {.kind = Kind::Quad,
                 .position = {cx, 0.3f + height + 1.6f, kStationMinZ + 0.62f},
                 .size = {4.5f, 0.7f, 1},
                 .color = C(0x1D3557),
                 .unlit = true}},
  };
  // The extras add up because each test is "at least": type 3 has the clock tower, and type 6 has
  // it along with the dome, the wing and the flags.
  if (type >= 3) {
    // The tower's middle is fixed at 2 above the hall while its height grows with the type, so
    // half of the growth goes downwards. For type 3 it is 7 high, with 1.5 of it sunk in the hall
    // and 5.5 above.
    parts.push_back({.name = "ClockTower",
                     .shape = {.position = {kStationMaxX - 2.5f, 0.3f + height + 2.0f, cz + 1},
                               .size = {2.4f, 4.0f + type, 2.4f},
                               .color = Shade(wall, 0.92f),
                               .pattern = Pattern::Windows,
                               .patternDensity = 0.5f}});
    parts.push_back({.name = "ClockTowerTop",
                     .shape = {.kind = Kind::Cone,
                               .position = {kStationMaxX - 2.5f, 0.3f + height + 4.6f + type * 0.5f + 1.5f, cz + 1},
                               .size = {3.0f, 2.4f, 3.0f},
                               .color = p.roof}});
  }
  // The sphere is 3.2 high with its middle 0.9 above the hall, so its lowest 0.7 is inside the
  // hall. Type 6 gets it in gold, types 4 and 5 in a lighter roof colour.
  if (type >= 4)
    parts.push_back({.name = "Dome",
                     .shape = {.kind = Kind::Sphere,
                               .position = {cx - 3, 0.3f + height + 0.9f, cz},
                               .size = {5, 3.2f, 5},
                               .color = type >= 6 ? C(0xFFC300) : Shade(p.roof, 1.15f)}});
  // Stands on the plinth, since a middle at 0.4 of the height is half of its own 0.8. It covers x
  // from -2.75 to 0.75 and so shows 0.5 beyond the hall's west wall at -2.25; its back is flush
  // with the hall's.
  if (type >= 5)
    parts.push_back({.name = "Wing",
                     .shape = {.position = {kStationMinX + 2.0f, 0.3f + height * 0.4f, cz + 1},
                               .size = {3.5f, height * 0.8f, depth - 2},
                               .color = Shade(wall, 0.9f),
                               .pattern = Pattern::Windows,
                               .patternDensity = 0.6f}});
  // Three flags at x = 1, 6 and 11, set 0.5 behind the hall's front edge.
  if (type >= 6)
    parts.push_back({.name = "Flag",
                     .shape = {.position = {cx - 5, 0.3f + height + 3.5f, cz - depth / 2 + 0.5f},
                               .size = {0.9f, 0.6f, 0.1f},
                               .color = trim,
                               .unlit = true},
                     .count = 3,
                     .step = {5.0f, 0, 0}});
  return parts;
}

GameObject* StationVariant(GameObject* parent, int type, const Palette& p) {
  using namespace layout;
  // Placed at zero because StationParts works in layout coordinates.
  GameObject* b = Empty(parent, "StationBuilding" + std::to_string(type), {}, false);
  kit::BuildParts(b, StationParts(type, p));
  auto* station = b->AddComponent<Building_Station>();
  // 0.6 west of the lot, which is on the plaza where passengers wait.
  station->EnterPoint = Point(b, "EnterPoint", {kStationMinX - 0.6f, 0, 12.5f});
  // At x = 8 and z = 7.6, under the canopy and 1 east of where a bus stands.
  station->ExitPoint = Point(b, "ExitPoint", {kStopX + 1.0f, 0, kStationMinZ - 0.9f});
  return b;
}

// A bus body's parts; the bus drives along its own +z axis.
std::vector<kit::Part> BusBodyParts(bool golden, float length, float height, Color livery) {
  const float width = 2.5f;
  // Measured from the bus's middle to an axle. For a length of 5.5 it is 1.65; the wheel's radius
  // of 0.5 then leaves 0.6 of hull beyond the wheel at either end.
  const float axle = length / 2 - 1.1f;
  // The hull starts at 0.55, just above the wheels' middle. Stripe and windshield stand out from
  // it by 0.02 and 0.05, since surfaces in the same plane would flicker. The windshield is at +z,
  // the end that leads.
  std::vector<kit::Part> parts = {
      {.name = "Hull",
       .shape = {.position = {0, 0.55f + height / 2, 0},
                 .size = {width, height, length},
                 .color = livery,
                 .pattern = Pattern::Windows,
                 .patternColor = C(0x1D3557),
                 .patternDensity = 0.9f}},
      {.name = "Roof",
       .shape = {.position = {0, 0.6f + height, 0},
                 .size = {width - 0.2f, 0.2f, length - 0.4f},
                 .color = golden ? C(0xFFE066) : C(0xF8F9FA)}},
      {.name = "Windshield",
       .shape = {.position = {0, 0.55f + height * 0.62f, length / 2 + 0.02f},
                 .size = {width - 0.3f, height * 0.45f, 0.06f},
                 .color = C(0x8ECAE6),
                 .unlit = true}},
      {.name = "Stripe",
       .shape = {.position = {0, 0.85f, 0},
                 .size = {width + 0.04f, 0.25f, length - 0.3f},
                 .color = golden ? C(0xFFFFFF) : Shade(livery, 0.7f)}},
  };
  // The lowest bit of w picks the side and w / 2 the axle, so 0 and 1 are the rear pair and 2 and
  // 3 the front pair. The turn by 90 degrees about z lays the cylinder's axis across the bus, and
  // the middle at 0.5 equals the radius, so the wheels touch the ground.
  for (int w = 0; w < 4; ++w) {
    const float x = w % 2 ? width / 2 : -width / 2, z = w / 2 ? axle : -axle;
    parts.push_back({.name = "Wheel",
                     .shape = {.kind = Kind::Cylinder,
                               .position = {x, 0.5f, z},
                               .size = {1.0f, 0.35f, 1.0f},
                               .color = C(0x212529),
                               .rotation = {0, 0, 90}}});
  }
  if (golden)
    parts.push_back({.name = "Crown",
                     .shape = {.kind = Kind::Cone,
                               .position = {0, 0.9f + height + 0.5f, 0},
                               .size = {1.2f, 1.0f, 1.2f},
                               .color = C(0xFFF3B0),
                               .unlit = true}});
  return parts;
}

}  // namespace

std::vector<GameObject*> BuildStationVariants(GameObject* parent, const Palette& palette) {
  std::vector<GameObject*> variants;
  // Types count from 1, so type t is found at index t - 1 of the result.
  for (int type = 1; type <= 6; ++type) variants.push_back(StationVariant(parent, type, palette));
  return variants;
}

void BuildUpgradeBuildings(GameObject* parent, const Palette& p) {
  // The two gas tanks stand on the lot south of the main road, beside the
  // walk the passengers from the south come in along. A built tank brings
  // its danger zone: a "DangerZone" volume with its ground marking, from the
  // tank's east side to `zoneWestX`. Out of the ray casts' way, so a tap in
  // it lands on the passenger or the ground as anywhere else.
  auto tank = [&](const std::string& name, Vec3 at, float zoneWestX) {
    // The unfinished and the built tank are siblings on the same spot. Activating one without
    // deactivating the other would draw two slabs in the same space.
    BuildProp(Empty(parent, name + "Concrete", at, false), kTankConcrete, p);
    GameObject* built = Empty(parent, name + "Built", at, false);
    BuildProp(built, kTankBuilt, p);
    const float zoneEastX = at.x + kTankHalf, width = zoneEastX - zoneWestX;
    // The zone is a child of the built tank and not inactive itself, so it comes and goes with
    // that tank. Its position is relative to it, hence the subtraction: for the first tank the
    // edges are -9.8 and -1.1, the middle is -5.45 and the offset -5.45 + 3.2 = -2.25.
    GameObject* zone = Empty(built, "DangerZone", {(zoneWestX + zoneEastX) / 2 - at.x, 0, 0});
    zone->tag = "DangerZone";
    zone->layer = engine::LayerMask::kIgnoreRaycast;
    // The middle at 0.8 is half the height of 1.6, so the volume stands on the ground.
    zone->AddComponent<engine::BoxCollider>(Vec3{width, 1.6f, kZoneDepth}, Vec3{0, 0.8f, 0}, true);
    // Has the collider's width and depth, so the ground shown is the ground covered. Both must
    // change together.
    Shape(zone, "Marking",
          {.kind = Kind::Plane,
           .position = {0, 0.04f, 0},
           .size = {width, 1, kZoneDepth},
           .color = Color::Rgb(0xFFD23F, 0.45f),
           .pattern = Pattern::Stripes,
           .patternColor = Color::Rgb(0x2B2D42, 0.35f),
           .patternDensity = 0.8f,
           .sortingOrder = -4,
           .unlit = true});
    Effect(parent, name + "Effect", at + Vec3{0, 2, 0}, C(0xFFD166));
  };
  // Between the avenue's kerb and the block to the south; the first tank's
  // zone covers the walk, the second's its own ground up to the first.
  tank("GasTank1", {kTank1X, 0, kTankZ}, -9.8f);
  // Starts at x = -1.1, exactly where the first tank's zone ends, so the two zones meet without
  // overlapping.
  tank("GasTank2", {kTank2X, 0, kTankZ}, kTank1X + kTankHalf);
  // The bank stands east of the park behind the station, high enough in the
  // view to be seen over the station's roof and clear of the screen's side
  // buttons: its collect button has to be within reach.
  {
    const Vec3 at{15.0f, 0, 24.0f};
    BuildProp(Empty(parent, "BankConcrete", at, false), kBankConcrete, p);
    BuildProp(Empty(parent, "BankBuilt", at, false), kBankBuilt, p);
    Effect(parent, "BankEffect", at + Vec3{0, 3, 0}, C(0xFFD23F), 30);
  }
  {
    // The food stall at the plaza's north end.
    const Vec3 at{-6.0f, 0, 20.5f};
    BuildProp(Empty(parent, "FoodStall", at, false), kFoodStall, p);
    Effect(parent, "FoodStallEffect", at + Vec3{0, 2, 0}, C(0xF4A261));
  }
  {
    // The billboard across the road from the station.
    const Vec3 at{6.0f, 0, -9.5f};
    // x = 6 is the middle of the station's lot, which runs from -3 to 15.
    BuildProp(Empty(parent, "Billboard", at, false), kBillboard, p);
    Effect(parent, "BillboardEffect", at + Vec3{0, 5, 0}, C(0x90E0EF));
  }
  {
    // Trees along the park in front of the station's back.
    GameObject* trees = Empty(parent, "Trees", {}, false);
    // All ten trees hang on one object, so a single activation shows them together.
    for (const Vec3& spot : kParkTreeSpots) BuildProp(trees, kParkTree, p, spot);
    Effect(parent, "TreesEffect", {6, 2, 21}, C(0x95D5B2));
  }
  {
    // Flower beds, benches and a fountain on the plaza.
    BuildProp(Empty(parent, "Decorations", {}, false), kDecorations, p);
    Effect(parent, "DecorationsEffect", {-5.8f, 2, 12}, C(0xFF70A6));
  }
  Effect(parent, "StationUpgradeParticle", {6, 5, 13}, C(0xFFD23F), 40);
}

// Unlike the upgrade buildings, the landmark is active from the start. The switch has no default,
// so an enumerator without a case would leave an empty "Landmark" object.
void BuildLandmark(GameObject* parent, const Palette& p, Vec3 at) {
  GameObject* l = Empty(parent, "Landmark", at);
  switch (p.landmark) {
    case Landmark::Statue:
      return BuildProp(l, kStatue, p);
    case Landmark::ClockTower:
      return BuildProp(l, kClockTower, p);
    case Landmark::RedTower:
      return BuildProp(l, kRedTower, p);
    case Landmark::Obelisk:
      return BuildProp(l, kObelisk, p);
    case Landmark::GoldenDomes:
      return BuildProp(l, kGoldenDomes, p);
    case Landmark::Temple:
      return BuildProp(l, kTemple, p);
    case Landmark::LeaningTower: {
      GameObject* tower = Empty(l, "Tower", {0, 0, 0});
      // The tower turns about its foot because the object's origin is on the ground. Its top at
      // about 16.3 moves sideways by 16.3 * sin(5.5°), roughly 1.6.
      tower->transform().localRotation = engine::Quat::Euler(0, 0, 5.5f);
      BuildProp(tower, kLeaningTower, p);
      return BuildProp(l, kLeaningTowerLawn, p);
    }
    case Landmark::IronTower:
      return BuildProp(l, kIronTower, p);
    case Landmark::Pagoda:
      return BuildProp(l, kPagoda, p);
  }
}

std::vector<GameObject*> BuildBusBodies(GameObject* bus, bool golden, uint32_t seed) {
  // The standard fixes mt19937's sequence, and a plain remainder is used instead of a
  // distribution, whose results may differ between libraries. A seed therefore gives the same
  // livery everywhere.
  std::mt19937 rng(seed);
  const Color liveries[] = {C(0xFFB703), C(0x219EBC), C(0xE63946), C(0x2A9D8F), C(0x8338EC), C(0xFB8500)};
  // Drawn once before the loop, so the eight bodies of a bus share one colour. A golden bus makes
  // no draw and its seed has no effect.
  const Color livery = golden ? C(0xFFC300) : liveries[rng() % 6];
  std::vector<GameObject*> bodies;
  for (int i = 0; i < (golden ? 1 : 8); ++i) {
    // Longer and, from the fourth body on, double-deckers and articulated.
    const char* name = golden ? "GoldenBody" : BusAppearanceName(i);
    GameObject* body = Empty(bus, name, {}, false);
    body->AddComponent<engine::Animator>()->SetBool("isDriving", true);
    // Lengths go from 5.5 for the first body to 5.5 + 0.75 * 7 = 10.75 for the eighth.
    const float length = golden ? 9.5f : 5.5f + 0.75f * static_cast<float>(i);
    // Indices 3, 5 and 7 get the tall body; 4 and 6 stay low and are just longer.
    const float height = (!golden && i >= 3 && i % 2 == 1) ? 3.6f : 2.3f;
    kit::BuildParts(body, BusBodyParts(golden, length, height, livery));
    bodies.push_back(body);
  }
  return bodies;
}

// BuildBusBodies names its bodies through this function, so a name and the body at the same index
// belong together. The pointer refers to static text and must not be freed.
const char* BusAppearanceName(int i) {
  static const char* const kNames[8] = {"SmallBus", "MidBus", "LargeBus", "dort", "bes", "alti", "yedi", "sekiz"};
  // Out-of-range indices are clamped: -3 gives the first name and 9 the last.
  return kNames[i < 0 ? 0 : (i > 7 ? 7 : i)];
}

}  // namespace city_world
