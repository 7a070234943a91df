// The burger counter's scene description. World units: x across the counter,
// y up, z away from the cook (the camera) towards the street.
#include "game/scenes/burger_scene.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/layers.h"
#include "engine/localization/localized_text.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "game/minigames/burger_camera.h"
#include "game/minigames/burger_car_controller.h"
#include "game/minigames/burger_character.h"
#include "game/minigames/burger_items.h"
#include "game/minigames/burger_level_manager.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/customer_figure.h"
#include "game/minigames/hamburger_tutorial_controller.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/maker_items.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "game/minigames/tutorial_hand_pointer.h"
#include "game/minigames/walker_controller.h"
#include "game/scenes/minigame_scene_kit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using K = engine::ShapeRenderer::Kind;
using Ref = engine::Ref<GameObject>;

// --------------------------------------------------------------- palette
namespace palette {
constexpr Color kSky = Color::Rgb(0xbfe6ff);
constexpr Color kRoad = Color::Rgb(0x5d6470);
constexpr Color kLane = Color::Rgb(0xf6f1de);
constexpr Color kKerb = Color::Rgb(0xd5d0c6);
constexpr Color kSidewalk = Color::Rgb(0xe9e1d2);
constexpr Color kTileA = Color::Rgb(0xfdf3e1);
constexpr Color kTileB = Color::Rgb(0xf2dcc0);
constexpr Color kKitchen = Color::Rgb(0xcfe3ea);
constexpr Color kWood = Color::Rgb(0xc9773b);
constexpr Color kWoodTop = Color::Rgb(0xf0b45a);
constexpr Color kSteel = Color::Rgb(0xdfe6ee);
constexpr Color kSteelDark = Color::Rgb(0x9aa7b6);
constexpr Color kTray = Color::Rgb(0xe74c3c);
constexpr Color kBun = Color::Rgb(0xf0a64a);
constexpr Color kBunTop = Color::Rgb(0xf5b556);
constexpr Color kDietBun = Color::Rgb(0xc28a4e);
constexpr Color kMeat = Color::Rgb(0x5a2e1a);
constexpr Color kCheese = Color::Rgb(0xffd23f);
constexpr Color kOnion = Color::Rgb(0xf1d9f0);
constexpr Color kPickle = Color::Rgb(0x6aa84f);
constexpr Color kTomato = Color::Rgb(0xe8412c);
constexpr Color kLettuce = Color::Rgb(0x7bd34a);
constexpr Color kInk = Color::Rgb(0x2b2d42);
constexpr Color kGold = Color::Rgb(0xffc93c);
constexpr Color kOrange = Color::Rgb(0xff8a3d);
constexpr Color kGreen = Color::Rgb(0x2ecc71);
constexpr Color kNavy = Color::Rgb(0x1b3a6b);
}  // namespace palette

// ------------------------------------------------------------ world kit
using engine::kit::Empty;
using engine::kit::Shape;
using engine::kit::ShapeDef;

// --------------------------------------------------------------- layers
// A layer's look, drawn upright; `height` is how far the next layer sits above.
struct LayerLook {
  const char* name;
  Color color;
  K kind;
  Vec3 size;
  // Measured at scale 1 and often a little less than size.y, so that layers sink into each other:
  // the normal bottom bun is 0.32 thick, but the next layer sits at 0.3.
  float height;
};

// Template slots: 0 normal bottom, 1 diet bottom, 2 meat, 3 onion, 4 pickle,
// 5 tomato, 6 normal top, 7 diet top, 8 cheese, 9 lettuce.
const LayerLook kLayers[10] = {
    {"BreadNormalBot", palette::kBun, K::Cylinder, {1.5f, 0.32f, 1.5f}, 0.3f},
    {"BreadCarbonBot", palette::kDietBun, K::Cylinder, {1.5f, 0.32f, 1.5f}, 0.3f},
    {"Meat", palette::kMeat, K::Cylinder, {1.6f, 0.26f, 1.6f}, 0.24f},
    {"Onion", palette::kOnion, K::Cylinder, {1.42f, 0.1f, 1.42f}, 0.1f},
    {"Pickle", palette::kPickle, K::Cylinder, {1.3f, 0.1f, 1.3f}, 0.1f},
    {"Tomato", palette::kTomato, K::Cylinder, {1.46f, 0.14f, 1.46f}, 0.13f},
    {"BreadNormalTop", palette::kBunTop, K::Sphere, {1.55f, 0.8f, 1.55f}, 0.4f},
    {"BreadCarbonTop", palette::kDietBun, K::Sphere, {1.55f, 0.8f, 1.55f}, 0.4f},
    {"Cheese", palette::kCheese, K::Box, {1.45f, 0.08f, 1.45f}, 0.08f},
    {"Lettuce", palette::kLettuce, K::Cylinder, {1.75f, 0.1f, 1.75f}, 0.1f},
};

// A layer's drawing, shared by the templates, the bins and the order pictures.
void LayerShapes(GameObject* parent, int slot, float scale, int sortingOrder) {
  // The slot is not checked, so callers must pass 0 to 9.
  const LayerLook& l = kLayers[slot];
  // The sphere kind doubles as the mark of a top bun: it decides the centring, the seeds and the
  // segment count. Another layer drawn as a sphere would get seeds too.
  const bool top = l.kind == K::Sphere;
  // Flat layers are lifted by half their scaled thickness, so their underside rests at the
  // parent's origin: meat at scale 0.5 goes up by 0.26 * 0.5 * 0.5 = 0.065. A top bun stays
  // centred on the origin, so its lower half sinks into the layers below and only the dome shows.
  Vec3 at{0, top ? 0.0f : l.size.y * 0.5f * scale, 0};
  auto* s = Shape(parent, "Look",
                  {.kind = l.kind,
                   .position = at,
                   .size = l.size * scale,
                   .color = l.color,
                   .sortingOrder = sortingOrder,
                   .segments = top ? 14 : 18});
  // Turns the square slice so its corners point along the axes. Half its diagonal is about 1.03
  // against the meat's radius of 0.8, so the corners stick out from under the round layers.
  if (l.kind == K::Box) s->transform().SetLocalEulerAngles({0, 45, 0});
  if (top) {
    // Sesame seeds on the crown.
    for (int i = 0; i < 5; ++i) {
      // The remainder picks one of three columns, at -0.35, 0 and 0.35 before scaling. Seeds 0 to
      // 2 fill the row at z -0.25; seeds 3 and 4 take the first two columns of the row at 0.2.
      const float x = (static_cast<float>(i % 3) - 1.0f) * 0.35f * scale;
      const float z = (i < 3 ? -0.25f : 0.2f) * scale;
      // At 0.36 the seeds lie just below the crown's top at 0.4, and the sorting order one above
      // the bun's keeps them in front of it.
      Shape(parent, "Seed",
            {.kind = K::Sphere,
             .position = {x, 0.36f * scale, z},
             .size = Vec3{0.12f, 0.06f, 0.08f} * scale,
             .color = Color::Rgb(0xfff4d6),
             .sortingOrder = sortingOrder + 1,
             .segments = 6});
    }
  }
}

// The layer templates, held under an inactive root so that copies come out
// active. A layer object is turned so that its backward axis points down
// (the drop test casts along it); its drawing is turned back upright.
std::vector<Ref> BuildLayerTemplates(Vec3 trayTop) {
  // Stays at the origin, so the positions given to its children are world positions.
  GameObject* root = Empty(nullptr, "LayerTemplates");
  std::vector<Ref> templates;
  // The position in the returned list is the slot number, so this order has to stay that of
  // kLayers.
  for (int slot = 0; slot < 10; ++slot) {
    const LayerLook& l = kLayers[slot];
    // Each template waits at the tray top itself, not at a height that depends on other layers.
    GameObject* layer = Empty(root, l.name, trayTop);
    layer->transform().localRotation = Quat::Euler(-90, 0, 0);
    GameObject* look = Empty(layer, "Upright");
    // The opposite quarter turn cancels the parent's, so LayerShapes can place its shapes with y
    // up as it does for bins and pictures.
    look->transform().localRotation = Quat::Euler(90, 0, 0);
    LayerShapes(look, slot, 1.0f, 2);
    auto* stack = layer->AddComponent<BurgerItems>();
    // All the anchors of a layer share one point, a layer height above its origin. They are
    // separate objects, so each entry of items can be used on its own. For meat that point is 0.24
    // up.
    for (int a = 0; a < BurgerItems::kAnchorCount; ++a) {
      // Local +z is world up on a placed layer.
      GameObject* anchor = Empty(layer, "Anchor" + std::to_string(a), {0, 0, l.height});
      stack->items.emplace_back(anchor);
    }
    templates.emplace_back(layer);
  }
  // Only the root is switched off. A layer switched off itself would hand that state on to its
  // copies, as the customer template does further down.
  root->SetActive(false);
  return templates;
}

// Translates a recipe entry into a kLayers index, so the enum's own numbering need not match the
// table. A new ingredient needs a row in the table and a case here. With no default case, a
// compiler that checks switches over enums can report a forgotten one.
int SlotOf(BurgerItemsType t) {
  switch (t) {
    case BurgerItemsType::BreadNormalBot:
      return 0;
    case BurgerItemsType::BreadCarbonBot:
      return 1;
    case BurgerItemsType::Meat:
      return 2;
    case BurgerItemsType::Onion:
      return 3;
    case BurgerItemsType::Pickle:
      return 4;
    case BurgerItemsType::Tomato:
      return 5;
    case BurgerItemsType::BreadNormalTop:
      return 6;
    case BurgerItemsType::BreadCarbonTop:
      return 7;
    case BurgerItemsType::Cheese:
      return 8;
    case BurgerItemsType::Lettuce:
      return 9;
  }
  // Reached only for a value outside the listed cases; the normal bottom bun keeps the table index
  // in range.
  return 0;
}

// ----------------------------------------------------------------- world
// The road with its lane marks, the kerb and the sidewalk.
constexpr engine::kit::Part kStreet[] = {
    {.name = "Road",
     .shape =
         {.kind = K::Plane, .position = {0, 0, 17}, .size = {60, 0, 7}, .color = palette::kRoad, .sortingOrder = -3}},
    {.name = "Lane",
     .shape = {.kind = K::Plane,
               .position = {-24, 0.01f, 17},
               .size = {2, 0, 0.25f},
               .color = palette::kLane,
               .sortingOrder = -2,
               .unlit = true},
     .count = 13,
     .step = {4, 0, 0}},
    {.name = "Kerb", .shape = {.position = {0, 0.1f, 13.4f}, .size = {60, 0.2f, 0.4f}, .color = palette::kKerb}},
    {.name = "Sidewalk",
     .shape = {.kind = K::Plane,
               .position = {0, 0.02f, 11.5f},
               .size = {60, 0, 4},
               .color = palette::kSidewalk,
               .sortingOrder = -3}},
};
// One tree standing at x 0; BuildStreet repeats it with offsets of -9, -3, 3 and 9. The trunk ends
// at height 1.0 and the crown begins at 0.85, so the two overlap without a gap. At z 12.6 it is
// within the sidewalk, which runs from 9.5 to 13.5.
constexpr engine::kit::Part kSidewalkTree[] = {
    {.name = "Trunk",
     .shape = {.kind = K::Cylinder,
               .position = {0, 0.5f, 12.6f},
               .size = {0.25f, 1.0f, 0.25f},
               .color = Color::Rgb(0x8b5a2b),
               .segments = 8}},
    {.name = "Crown",
     .shape = {.kind = K::Sphere,
               .position = {0, 1.6f, 12.6f},
               .size = {1.5f, 1.5f, 1.5f},
               .color = Color::Rgb(0x4caf50),
               .shadow = true,
               .segments = 10}},
};

void BuildStreet() {
  GameObject* street = Empty(nullptr, "Street");
  engine::kit::BuildParts(street, kStreet);
  // Houses across the road.
  const unsigned walls[] = {0xf7c59f, 0xa9d6e5, 0xf4e285, 0xc3aed6, 0x9ad1b2, 0xf29e9e};
  for (int i = 0; i < 8; ++i) {
    // Centres run from -15 to 15.8. With walls 4.0 wide and steps of 4.4, neighbours stay 0.4
    // apart, and their 4.2-wide roofs 0.2 apart.
    const float x = -15.0f + static_cast<float>(i) * 4.4f;
    // Gives three heights in turn without random numbers, so the street looks the same each time:
    // i = 0, 1, 2 yields remainders 0, 2, 1 and heights 3.0, 5.4, 4.2.
    const float h = 3.0f + static_cast<float>((i * 5) % 3) * 1.2f;
    auto* house = Shape(street, "House",
                        {.kind = K::Box,
                         .position = {x, h * 0.5f, 23},
                         .size = {4.0f, h, 3},
                         .color = Color::Rgb(walls[i % 6]),
                         .shadow = true});
    house->pattern = engine::ShapeRenderer::Pattern::Windows;
    house->patternColor = Color::Rgb(0x3d5a80, 0.75f);
    // Lifted by half its own height of 1.0, so its base rests on top of the walls whatever h is.
    Shape(street, "Roof",
          {.kind = K::Roof,
           .position = {x, h + 0.5f, 23},
           .size = {4.2f, 1.0f, 3.2f},
           .color = Color::Rgb(i % 2 ? 0xc0503e : 0x5d6d7e)});
  }
  // Trees on the sidewalk.
  for (int i = 0; i < 4; ++i)
    engine::kit::BuildParts(street, kSidewalkTree, {.offset = {-9.0f + static_cast<float>(i) * 6.0f, 0, 0}});
}

// Builds two cars and two walkers, each a moving parent with several looks as children. The
// controller on the parent gets the looks as a list; none of them is hidden or chosen here.
void BuildTraffic() {
  const unsigned bodies[] = {0x3498db, 0xf39c12, 0xe74c3c, 0x9b59b6};
  // Lane 0 starts at x 50 and lane 1 at -50, both beyond the road, which ends at 30 on either
  // side. Their z of 15.8 and 18.2 lies 1.2 to each side of the lane marks at 17.
  for (int lane = 0; lane < 2; ++lane) {
    GameObject* car = Empty(nullptr, lane == 0 ? "CarLoopRight" : "CarLoopLeft",
                            {lane == 0 ? 50.0f : -50.0f, 0, lane == 0 ? 15.8f : 18.2f});
    auto* loop = car->AddComponent<BurgerCarController>();
    // Set for the car that starts at positive x; the walkers below follow the same rule. The flag
    // and the starting side have to change together.
    loop->right = lane == 0;
    for (int v = 0; v < 4; ++v) {
      GameObject* variant = Empty(car, "Car" + std::to_string(v));
      // Shifting by the lane gives the same variant a different colour in each lane: variant 3
      // takes the last colour in lane 0 and wraps round to the first in lane 1.
      const Color body = Color::Rgb(bodies[(v + lane) % 4]);
      const float len = v == 3 ? 4.4f : 3.0f;  // the last variant is a van
      Shape(variant, "Body",
            {.kind = K::Box, .position = {0, 0.55f, 0}, .size = {len, 0.7f, 1.5f}, .color = body, .shadow = true});
      // The van's cabin is longer and moved by 0.6, so it spans -0.9 to 2.1 and stays within the
      // body, which ends at 2.2. The side without a cabin reads as the bonnet.
      Shape(variant, "Cabin",
            {.kind = K::Box,
             .position = {v == 3 ? 0.6f : 0.0f, 1.15f, 0},
             .size = {v == 3 ? 3.0f : 1.7f, 0.6f, 1.4f},
             .color = Color::Rgb(0xd6eaf8)});
      // The remainder picks the end of the car and the quotient the side: w = 1 gives 0.35 * len
      // and z -0.7, w = 2 gives -0.35 * len and z 0.7. Tying x to len fits the wheels to the van
      // as well. The cylinders stand upright by default, so each is tipped by 90 degrees to roll
      // along x.
      for (int w = 0; w < 4; ++w)
        Shape(variant, "Wheel",
              {.kind = K::Cylinder,
               .position = {(w % 2 ? 0.35f : -0.35f) * len, 0.3f, w / 2 ? 0.7f : -0.7f},
               .size = {0.55f, 0.2f, 0.55f},
               .color = Color::Rgb(0x2c2c2c),
               .segments = 10})
            ->transform()
            .SetLocalEulerAngles({90, 0, 0});
      loop->Cars.emplace_back(variant);
    }
  }
  const unsigned shirts[] = {0x1abc9c, 0xe67e22, 0x34495e, 0xe84393};
  for (int i = 0; i < 2; ++i) {
    // The two start on opposite sides and on separate tracks, z 11 and 12, so they pass without
    // running through each other.
    GameObject* walker =
        Empty(nullptr, i == 0 ? "WalkerRight" : "WalkerLeft", {i == 0 ? 12.5f : -12.5f, 0, i == 0 ? 11.0f : 12.0f});
    auto* loop = walker->AddComponent<WalkerController>();
    loop->right = i == 0;
    // A yaw of 90 turns the forward axis to positive x and -90 to negative x, so each walker faces
    // the side the other starts from.
    walker->transform().SetLocalEulerAngles({0, i == 0 ? -90.0f : 90.0f, 0});
    for (int v = 0; v < 2; ++v) {
      GameObject* variant = Empty(walker, "Walker" + std::to_string(v));
      variant->AddComponent<engine::Animator>();
      // The shapes hang under a Body child that carries the figure component, while the animator
      // stays on the variant above it; the customers are put together in the same way.
      GameObject* body = Empty(variant, "Body");
      body->AddComponent<CustomerFigure>();
      // The index i * 2 + v runs from 0 to 3, so the four walker looks each wear a different
      // shirt.
      Shape(body, "Torso",
            {.kind = K::Capsule,
             .position = {0, 0.75f, 0},
             .size = {0.6f, 1.1f, 0.5f},
             .color = Color::Rgb(shirts[(i * 2 + v) % 4]),
             .shadow = true,
             .segments = 10});
      Shape(body, "Head",
            {.kind = K::Sphere,
             .position = {0, 1.55f, 0},
             .size = {0.5f, 0.5f, 0.5f},
             .color = Color::Rgb(v ? 0xf1c27d : 0xc68642),
             .segments = 10});
      loop->characters.emplace_back(variant);
    }
  }
}

// What the rest of the scene needs from the kitchen once it is built. BuildBurgerScene passes
// trayTop to the layer templates, gives the bins their drag depth and hands the two named bins to
// the tutorial. The pointers only refer to objects; the struct does not own them.
struct Kitchen {
  // World position of the plate's upper face, where a burger starts.
  Vec3 trayTop;
  std::vector<Ref> bins;
  GameObject* breadBin = nullptr;  // where the tutorial's hand points first
  GameObject* meatBin = nullptr;
};

// The kitchen floor, the till counter between the kitchen and the
// customers, and the awning over the shop front on its posts.
constexpr engine::kit::Part kShopFront[] = {
    {.name = "KitchenFloor",
     .shape = {.kind = K::Plane,
               .position = {0, 0, -1},
               .size = {20, 0, 12},
               .color = palette::kKitchen,
               .sortingOrder = -3}},
    {.name = "Counter",
     .shape = {.position = {0, 0.65f, 4.0f}, .size = {9, 1.3f, 0.9f}, .color = palette::kWood, .shadow = true}},
    {.name = "CounterTop",
     .shape = {.position = {0, 1.34f, 4.0f}, .size = {9.3f, 0.1f, 1.1f}, .color = palette::kWoodTop}},
    {.name = "Till", .shape = {.position = {-2.6f, 1.65f, 4.0f}, .size = {0.9f, 0.55f, 0.7f}, .color = palette::kNavy}},
    {.name = "TillScreen",
     .shape = {.position = {-2.6f, 2.05f, 4.1f},
               .size = {0.7f, 0.35f, 0.08f},
               .color = Color::Rgb(0x7fdbff),
               .unlit = true}},
    {.name = "Awning",
     .shape = {.position = {0, 4.4f, 9.6f},
               .size = {12, 0.12f, 2.4f},
               .color = Color::Rgb(0xff6b6b),
               .pattern = engine::ShapeRenderer::Pattern::Stripes,
               .patternColor = Color::Rgb(0xffffff, 0.9f),
               .patternDensity = 0.8f}},
    {.name = "Post",
     .shape = {.kind = K::Cylinder,
               .position = {-5.8f, 2.2f, 9.6f},
               .size = {0.2f, 4.4f, 0.2f},
               .color = Color::Rgb(0xffffff),
               .segments = 8}},
    {.name = "Post",
     .shape = {.kind = K::Cylinder,
               .position = {5.8f, 2.2f, 9.6f},
               .size = {0.2f, 4.4f, 0.2f},
               .color = Color::Rgb(0xffffff),
               .segments = 8}},
};

// Lays ten columns of 1.6 from x -8 to 8 and five rows of 1.2 from z 4.4 to 10.4. The colour test
// only asks whether the remainder is zero, so negative columns work too: ix = -5, iz = 0 leaves
// -1, which counts as odd and takes the first colour.
void BuildShop() {
  GameObject* shop = Empty(nullptr, "Shop");
  // The customers' floor, chequered, from the counter to the sidewalk.
  for (int ix = -5; ix < 5; ++ix)
    for (int iz = 0; iz < 5; ++iz)
      Shape(shop, "Tile",
            {.kind = K::Plane,
             .position = {static_cast<float>(ix) * 1.6f + 0.8f, 0.0f, 5.0f + static_cast<float>(iz) * 1.2f},
             .size = {1.6f, 0, 1.2f},
             .color = (ix + iz) % 2 ? palette::kTileA : palette::kTileB,
             .sortingOrder = -3});
  engine::kit::BuildParts(shop, kShopFront);
}

// The work table's top, its edge, and the tray with its plate.
constexpr engine::kit::Part kWorkTable[] = {
    {.shape = {.size = {7.6f, 1.0f, 2.8f}, .color = palette::kSteel, .shadow = true}, .onParent = true},
    {.name = "TableEdge",
     .shape = {.position = {0, 0.52f, -1.38f}, .size = {7.7f, 0.08f, 0.1f}, .color = palette::kSteelDark}},
    {.name = "Tray", .shape = {.position = {0, 0.53f, 0}, .size = {2.6f, 0.06f, 2.0f}, .color = palette::kTray}},
    {.name = "Plate",
     .shape = {.kind = K::Cylinder,
               .position = {0, 0.57f, 0},
               .size = {2.0f, 0.04f, 2.0f},
               .color = Color::Rgb(0xffffff),
               .segments = 24}},
};
// An ingredient bin's stand and tub.
constexpr engine::kit::Part kBin[] = {
    {.name = "Stand",
     .shape = {.position = {0, 0.45f, 0}, .size = {1.8f, 0.9f, 1.6f}, .color = palette::kSteelDark, .shadow = true}},
    {.name = "Tub", .shape = {.position = {0, 0.95f, 0}, .size = {1.7f, 0.12f, 1.5f}, .color = Color::Rgb(0xffffff)}},
};

// Builds the table and the bins and returns what others need to refer to. The bins are not ready
// for dragging yet: their mouseZ depends on the camera and is filled in by BuildBurgerScene.
Kitchen BuildKitchen() {
  Kitchen k;
  GameObject* kitchen = Empty(nullptr, "Kitchen");
  // The work table with the tray; the drop test looks for its layer.
  GameObject* table = Empty(kitchen, "BurgerTable", {0, 0.5f, 1.3f});
  // Looked up by name, so the name must match the one known to the engine's layers and used by the
  // drop test.
  table->layer = engine::LayerMask::NameToLayer("BurgerTable");
  engine::kit::BuildParts(table, kWorkTable);
  // The same size as the table top that kWorkTable draws on this object, so a change to one has to
  // be made in the other. The thin tray and plate lie above the collider.
  table->AddComponent<engine::BoxCollider>(Vec3{7.6f, 1.0f, 2.8f});
  // The table's centre at 0.5, plus the plate's 0.57, plus half the plate's thickness of 0.04,
  // makes 1.09. Moving the table or changing the plate means working this out again, or the layers
  // would float or sink.
  k.trayTop = {0, 1.09f, 1.3f};

  // Eight bins in two rows in front of the table: breads in the middle of
  // the near row where a thumb finds them first.
  struct BinDef {
    IngredientBin type;
    // The kLayers row drawn in the tub; both breads show their bottom half there.
    int slot;
    const char* name;
    Vec3 at;
  };
  const BinDef bins[] = {
      {IngredientBin::Lettuce, 9, "LettuceBin", {-2.85f, 0, -1.0f}},
      {IngredientBin::Tomato, 5, "TomatoBin", {-0.95f, 0, -1.0f}},
      {IngredientBin::Cheese, 8, "CheeseBin", {0.95f, 0, -1.0f}},
      {IngredientBin::Onion, 3, "OnionBin", {2.85f, 0, -1.0f}},
      {IngredientBin::Pickle, 4, "PickleBin", {-2.85f, 0, -2.9f}},
      {IngredientBin::Bread, 0, "BreadBin", {-0.95f, 0, -2.9f}},
      {IngredientBin::DietBread, 1, "DietBreadBin", {0.95f, 0, -2.9f}},
      {IngredientBin::Meat, 2, "MeatBin", {2.85f, 0, -2.9f}},
  };
  for (const BinDef& b : bins) {
    GameObject* bin = Empty(kitchen, b.name, b.at);
    // The type tells the component which ingredient this bin gives; the slot only affects the
    // pieces drawn in the tub, so the two must agree in the table above.
    auto* maker = bin->AddComponent<MakerItems>();
    maker->type = b.type;
    // Reaches from the floor to 1.4, so a touch on the stand, the tub or the pieces hits the bin.
    // The bins are 1.9 apart in both directions, which leaves gaps of 0.1 across and 0.2 in depth,
    // so a touch cannot belong to two of them.
    bin->AddComponent<engine::BoxCollider>(Vec3{1.8f, 1.4f, 1.7f}, Vec3{0, 0.7f, 0});
    engine::kit::BuildParts(bin, kBin);
    // Three of the ingredient in the tub show what the bin holds.
    for (int i = 0; i < 3; ++i) {
      // The pieces sit at x -0.42, 0 and 0.42, with the middle one pushed back. The first lies at
      // 1.02, just over the tub's top at 1.01, and each next one 0.05 higher: scaled meat is 0.67
      // wide, so neighbours overlap and would otherwise share the same height.
      GameObject* piece = Empty(
          bin, "Piece",
          {(static_cast<float>(i) - 1.0f) * 0.42f, 1.02f + static_cast<float>(i) * 0.05f, (i == 1 ? 0.15f : -0.12f)});
      LayerShapes(piece, b.slot, 0.42f, 1);
    }
    // Kept for all eight, since each one later needs the same drag depth.
    k.bins.emplace_back(bin);
    if (b.type == IngredientBin::Bread) k.breadBin = bin;
    if (b.type == IngredientBin::Meat) k.meatBin = bin;
  }
  return k;
}

// ------------------------------------------------------------- customer
// An order picture: a speech bubble with the recipe stacked in it.
GameObject* OrderPicture(GameObject* parent, const BurgerLevelProperties& recipe) {
  // The name carries the recipe's level number, which tells the pictures apart in the object tree.
  GameObject* picture = Empty(parent, "Order" + std::to_string(recipe.level));
  auto* back = picture->AddComponent<engine::SpriteRenderer>();
  back->sprite = "circle";
  back->size = 2.1f;
  back->color = Color::Rgb(0xffffff);
  // The bubble stays behind its contents: the layers are drawn with 6 and the seeds with 7.
  back->sortingOrder = 5;
  // Starts below the bubble's centre so that the stack grows up through the middle.
  float y = -0.45f;
  // The first entry is drawn lowest, so a recipe has to list its layers from bottom to top.
  for (BurgerItemsType t : recipe.type) {
    const int slot = SlotOf(t);
    GameObject* layer = Empty(picture, "Layer", {0, y, 0});
    LayerShapes(layer, slot, 0.5f, 6);
    // The height is halved because the layers are drawn at scale 0.5, and 0.02 is left as a thin
    // gap. After a normal bottom bun the step is 0.3 * 0.5 + 0.02 = 0.17, so the next layer starts
    // at -0.28.
    y += kLayers[slot].height * 0.5f + 0.02f;
  }
  return picture;
}

// A customer's look: its shirt (tint 1), skin (2) and hair (3) tell the
// five looks apart.
const auto kCustomerLook = minigame_kit::CustomerFigure(
    "Torso", "Hair", {.kind = K::Sphere, .position = {0, 2.45f, -0.06f}, .size = {0.74f, 0.42f, 0.7f}, .segments = 10});

// Builds the one customer from which the others are copied, with all its looks and one order
// picture per recipe. The levels must be filled in before this runs, as no picture is added
// afterwards.
GameObject* BuildCustomerTemplate(const std::vector<BurgerLevelProperties>& levels) {
  GameObject* customer = Empty(nullptr, "CharacterTemplate");
  // Faces positive x, the direction from the first move target at x -9 to the second at x 0.
  customer->transform().SetLocalEulerAngles({0, 90, 0});
  customer->AddComponent<engine::Animator>();
  auto* c = customer->AddComponent<BurgerCharacter>();
  GameObject* body = Empty(customer, "Body");
  body->AddComponent<CustomerFigure>();
  const unsigned shirts[] = {0x3498db, 0xe67e22, 0x16a085, 0x8e44ad, 0xe84393};
  const unsigned skinsTone[] = {0xf1c27d, 0xc68642, 0xffdbac, 0x8d5524, 0xe0ac69};
  // All five looks are built in the same place and listed in skins; choosing between them is left
  // to the component.
  for (int s = 0; s < 5; ++s) {
    GameObject* skin = Empty(body, "Skin" + std::to_string(s));
    // The tints go in the order shirt, skin, hair. The hair follows the index alone: looks 0, 2
    // and 4 are fair, 1 and 3 dark.
    engine::kit::BuildParts(
        skin, kCustomerLook,
        {.tints = {Color::Rgb(shirts[s]), Color::Rgb(skinsTone[s]), Color::Rgb(s % 2 ? 0x3b2314 : 0xf4d03f)}});
    c->skins.emplace_back(skin);
  }
  // An empty point in front of the body at chest height; it is a child of the customer and not of
  // a look, so it serves whichever look is shown.
  GameObject* hand = Empty(customer, "Hand", {0.55f, 1.45f, 0.55f});
  c->handTransform = hand;
  // The order bubble floats beside the head, facing the cook at the till.
  GameObject* bubble = Empty(customer, "OrderBubble", {-1.0f, 3.6f, 0.3f});
  // Added in the order of the levels, so LevelItems[i] is the picture for levels[i]. Sorting or
  // filtering one without the other would show the wrong order.
  for (const auto& recipe : levels) c->LevelItems.emplace_back(OrderPicture(bubble, recipe));
  // Switched off on the object itself, so each copy starts inactive and must be activated by
  // whoever makes it.
  customer->SetActive(false);
  return customer;
}

// ------------------------------------------------------------------- UI
engine::RectTransform* RectOf(GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

// For labels whose words come from a localization term; that is why the definitions passed in
// carry only the style and no text.
engine::Text* TermText(GameObject* o, const std::string& term, const engine::TextDef& def) {
  engine::Text* t = engine::AddText(o, def);
  o->AddComponent<engine::LocalizedText>()->SetTerm(term);
  return t;
}

// Builds the whole overlay and connects it to its controllers. The counter receives only the
// rounds panel; the countdown, the stars and the end panel go to a StarPanelController on the
// canvas. Siblings are created from back to front: shadow before face, dim star before bright one,
// end panel last.
void BuildUi(BurgerManager* counter) {
  GameObject* canvas = engine::CreateCanvas("BurgerCanvas");
  engine::Transform* root = &canvas->transform();

  // Top bar: orders left, the title, the star total.
  GameObject* bar = engine::CreateUiObject("TopBar", root, engine::RectDef::Band(-40, 130, 1, 36));
  const minigame_kit::CounterPill roundsPill =
      minigame_kit::BuildCounterPill(bar, "RoundsPanel", engine::RectDef::At({0, 0.5f}, {0, 0}, {310, 116}), "person");
  // The pill is anchored to the bar's left edge, so the pivot has to be its own left edge as well.
  // With a centred pivot, half of its 310 width would hang outside the bar.
  RectOf(roundsPill.pill)->pivot = {0, 0.5f};
  auto* rounds = bar->AddComponent<LeftPanelController>();
  rounds->text = roundsPill.label;
  // The counter has to exist before the UI is built, because this link is set from here.
  counter->leftPanel = rounds;

  const minigame_kit::CounterPill starPill =
      minigame_kit::BuildCounterPill(bar, "StarTotalPanel", engine::RectDef::At({1, 0.5f}, {0, 0}, {250, 116}), "star");
  // The mirror image of the left pill: anchored and pivoted at the right edge, it extends inwards.
  RectOf(starPill.pill)->pivot = {1, 0.5f};
  auto* total = starPill.pill->AddComponent<TotalStarPanelController>();
  total->text = starPill.label;

  GameObject* title =
      engine::CreateUiObject("Title", &bar->transform(), engine::RectDef::At({0.5f, 0.5f}, {20, 0}, {360, 104}));
  engine::AddImage(title, {.sprite = "rounded", .color = palette::kOrange, .cornerRadius = 55, .raycastTarget = false});
  TermText(engine::CreateUiObject("TitleText", &title->transform(), engine::RectDef::Stretch(10)), "ui_burger_counter",
           {.fontSize = 46, .bold = true, .autoSize = true, .shadow = true});

  // The countdown card slides in from the side, below the bar and never over
  // it, when a customer is served.
  GameObject* normalPos =
      engine::CreateUiObject("MiddlePanelNormalPos", root, engine::RectDef::At({0.5f, 1}, {0, -270}, {10, 10}));
  // Like the one before it, an empty marker that only supplies a position to the panel's
  // controller. It shares anchor and height with the normal position and differs only in x, so the
  // way between them is purely sideways.
  GameObject* upPos =
      engine::CreateUiObject("MiddlePanelUpPos", root, engine::RectDef::At({0.5f, 1}, {1300, -270}, {10, 10}));
  // Starts exactly on the up position, so the card is out of the way before the first customer is
  // served. The two sets of numbers must be kept equal.
  GameObject* middle =
      engine::CreateUiObject("MiddlePanel", root, engine::RectDef::At({0.5f, 1}, {1300, -270}, {760, 200}));
  engine::AddImage(
      engine::CreateUiObject("Shadow", &middle->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -10}, {20, 20}}),
      {.sprite = "shadow", .color = Color{1, 1, 1, 0.5f}, .cornerRadius = 60, .raycastTarget = false});
  engine::AddImage(engine::CreateUiObject("Face", &middle->transform(), engine::RectDef::Stretch()),
                   {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 50, .raycastTarget = false});
  // Two stars: the right one drains over the first half of the countdown.
  auto starImage = [&](const char* name, float x) {
    // Each star is two pictures in the same place: a faint one that stays and a bright one that
    // can be drained, leaving the faint shape visible. Only the bright one is returned, since only
    // its fillAmount changes.
    GameObject* back = engine::CreateUiObject(std::string(name) + "Back", &middle->transform(),
                                              engine::RectDef::At({0, 0.5f}, {x, 18}, {96, 96}));
    engine::AddImage(back, {.sprite = "star", .color = Color::Rgb(0x000000, 0.18f), .raycastTarget = false});
    GameObject* o =
        engine::CreateUiObject(name, &middle->transform(), engine::RectDef::At({0, 0.5f}, {x, 18}, {96, 96}));
    return engine::AddImage(o, {.sprite = "star",
                                .raycastTarget = false,
                                .type = engine::Image::Type::Filled,
                                .fillMethod = engine::Image::FillMethod::Vertical,
                                .fillAmount = 1});
  };
  engine::Image* leftStar = starImage("LeftStar", 90);
  engine::Image* rightStar = starImage("RightStar", 200);
  GameObject* sliderObject =
      engine::CreateUiObject("TimeSlider", &middle->transform(), engine::RectDef::At({0, 0.5f}, {270, -50}, {450, 44}));
  // Anchored and pivoted at its left edge, the slider runs from x 270 to 720 on a card 760 wide.
  RectOf(sliderObject)->pivot = {0, 0.5f};
  engine::AddImage(sliderObject, {.sprite = "pill", .color = Color::Rgb(0xe3ddd0), .raycastTarget = false});
  GameObject* fill = engine::CreateUiObject("TimeSliderFill", &sliderObject->transform(), engine::RectDef::Stretch(6));
  engine::AddImage(fill, {.sprite = "pill", .color = palette::kGreen, .raycastTarget = false});
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  // It only displays the time, so the player must not be able to drag it.
  slider->interactable = false;
  slider->fillRect = RectOf(fill);
  // Starts full, and sets that without telling listeners, as no countdown has begun.
  slider->SetValueWithoutNotify(1);
  GameObject* clock =
      engine::CreateUiObject("ClockIcon", &middle->transform(), engine::RectDef::At({0, 0.5f}, {300, 38}, {64, 64}));
  engine::AddImage(clock, {.sprite = "clock", .color = palette::kOrange, .raycastTarget = false});
  // The text is a starting value; the controller gets this label as timeLeft to show the
  // countdown.
  engine::Text* timeLeft = engine::AddText(
      engine::CreateUiObject("TimeLeft", &middle->transform(), engine::RectDef::At({0, 0.5f}, {470, 38}, {240, 90})),
      {.text = "20", .fontSize = 72, .color = palette::kInk, .bold = true});

  // An empty marker, 200 above the middle of the screen.
  GameObject* spawn =
      engine::CreateUiObject("StarSpawn", root, engine::RectDef::At({0.5f, 0.5f}, {0, 200}, {110, 110}));
  // Sits on the canvas and not on the sliding card, because it also refers to things outside the
  // card: the two position markers, the star's start and target, and the end panel.
  auto* panel = canvas->AddComponent<StarPanelController>();
  panel->middlePanel = RectOf(middle);
  panel->middlePanelNormalPos = RectOf(normalPos);
  panel->middlePanelUpPos = RectOf(upPos);
  panel->slider = slider;
  panel->timeLeft = timeLeft;
  panel->leftStarChild = leftStar;
  panel->rightStarChild = rightStar;
  panel->starSpawnTransform = RectOf(spawn);
  // The target is the star icon inside the total's pill, not the pill itself, whose pivot is at
  // its right edge.
  panel->starTargetTransform = RectOf(starPill.icon);

  // The hint under the bar, for the first orders of a new cook.
  GameObject* hint = engine::CreateUiObject("DragHint", root, engine::RectDef::Band(60, 90, 0, 120));
  // Not a raycast target, so the strip does not take touches meant for the counter behind it.
  engine::AddImage(hint, {.sprite = "pill", .color = Color::Rgb(0x10233f, 0.6f), .raycastTarget = false});
  TermText(engine::CreateUiObject("DragHintText", &hint->transform(), engine::RectDef::Stretch(8)), "mg_burger_hint",
           {.fontSize = 40, .autoSize = true});

  // The end of the visit.
  GameObject* end = engine::CreateUiObject("EndGamePanel", root, engine::RectDef::Stretch());
  // Unlike the decorative pictures, this backdrop and the card leave raycastTarget alone, so
  // touches land on them and not on the counter underneath.
  engine::AddImage(end, {.sprite = "rect", .color = Color::Rgb(0x0a1424, 0.6f)});
  GameObject* card =
      engine::CreateUiObject("EndCard", &end->transform(), engine::RectDef::At({0.5f, 0.5f}, {0, 0}, {820, 620}));
  engine::AddImage(card, {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 64});
  GameObject* ribbon = engine::CreateUiObject("EndRibbon", &card->transform(), engine::RectDef::Band(-20, 150, 1, -30));
  RectOf(ribbon)->pivot = {0.5f, 1};
  engine::AddImage(ribbon, {.sprite = "rounded", .color = palette::kGold, .cornerRadius = 60});
  TermText(engine::CreateUiObject("EndTitle", &ribbon->transform(), engine::RectDef::Stretch(10)), "mg_well_done",
           {.fontSize = 72, .bold = true, .shadow = true});
  GameObject* bigStar =
      engine::CreateUiObject("EndStar", &card->transform(), engine::RectDef::At({0.5f, 0.5f}, {0, 10}, {220, 220}));
  engine::AddImage(bigStar, {.sprite = "star", .raycastTarget = false});
  TermText(engine::CreateUiObject("EndText", &card->transform(), engine::RectDef::Band(50, 110, 0, 40)),
           "mg_back_to_city", {.fontSize = 46, .color = palette::kInk});
  // The controller holds the outermost object, so switching it shows or hides the backdrop, the
  // card and the texts together.
  panel->EndGamePanel = end;
}

}  // namespace

// Creates the objects in the order in which they depend on each other. The camera comes first
// because the drag depth is measured from it, the kitchen before the layer templates that need the
// tray top, the levels before the customer that pictures them, and the counter before the UI that
// links to it.
void BuildBurgerScene(engine::Scene&) {
  GameObject* camObject = minigame_kit::OpenScene({.fieldOfView = 50,
                                                   .nearClipPlane = 0.5f,
                                                   .background = palette::kSky,
                                                   .position = {0, 12.5f, -11.0f},
                                                   .lookAt = {0, 1.2f, 4.2f}});
  camObject->AddComponent<BurgerCamera>();

  BuildStreet();
  BuildTraffic();
  BuildShop();
  Kitchen kitchen = BuildKitchen();

  GameObject* managers = GameObject::Create("BurgerManager");
  auto* table = managers->AddComponent<BurgerLevelManager>();
  // Has to be filled before BuildCustomerTemplate reads it below.
  table->Levels = BurgerLevelManager::DefaultLevels();
  auto* counter = managers->AddComponent<BurgerManager>();
  // Entries are found by slot number, in the order described at kLayers.
  counter->items = BuildLayerTemplates(kitchen.trayTop);
  // From the left end to the middle of the shop, forward to the till at z 5.2, then away to the
  // right end. The counter refers to these points by index, so their order is part of the route.
  const Vec3 walk[] = {{-9, 0, 8.5f}, {0, 0, 8.5f}, {0, 0, 5.2f}, {9, 0, 8.5f}};
  for (int i = 0; i < 4; ++i)
    counter->characterMoveTargets.emplace_back(Empty(nullptr, "MoveTarget" + std::to_string(i), walk[i]));

  // The dragged copy is held a little above the table, at this depth from the camera.
  const Vec3 held = kitchen.trayTop + Vec3{0, 1.2f, -0.6f};
  // Depth along the camera's forward axis, not the straight distance to the point. The camera
  // looks along about (0, -0.60, 0.80) and the held point is (0, -10.21, 11.7) away from it, which
  // gives roughly 15.5. Moving the camera or the tray changes the result, so it is worked out and
  // not written as a number.
  const float mouseZ = Vec3::Dot(held - camObject->transform().position(), camObject->transform().forward());
  // One value serves all the bins, because it describes where the dragged copy is held and not
  // where the bin stands.
  for (auto& bin : kitchen.bins) bin->GetComponent<MakerItems>()->mouseZ = mouseZ;

  GameObject* tutorial = GameObject::Create("HamburgerTutorial");
  GameObject* hand = Empty(tutorial, "TutorialHand");
  // The tag is separate from the object's name, though both read the same here; renaming the
  // object does not change it.
  hand->tag = "TutorialHand";
  auto* handAnim = hand->AddComponent<engine::Animator>();
  (void)handAnim;
  auto* pointer = hand->AddComponent<TutorialHandPointer>();
  // Direct links to the two bins, so the hand can follow them if they are placed elsewhere.
  pointer->breadBin = kitchen.breadBin;
  pointer->meatBin = kitchen.meatBin;
  auto* handSprite = hand->AddComponent<engine::SpriteRenderer>();
  handSprite->sprite = "hand";
  handSprite->size = 1.4f;
  // Keeps the hand visible where the table or a bin would otherwise cover it.
  handSprite->alwaysOnTop = true;
  // Added last, when the hand, its tag and its pointer are already in place.
  tutorial->AddComponent<HamburgerTutorialController>();

  // Copied only after it is complete, so that the copy below has all looks and pictures.
  GameObject* customerTemplate = BuildCustomerTemplate(table->Levels);
  counter->characterTemplate = customerTemplate;
  // The first customer is already on its way when the counter opens.
  GameObject* first = engine::Instantiate(customerTemplate);
  first->name = "Character";
  // The copy inherits the template's inactive state, so it would not appear without this.
  first->SetActive(true);

  BuildUi(counter);
}
