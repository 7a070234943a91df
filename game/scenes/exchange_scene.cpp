// The exchange desk's scene description. World units: x across the counter,
// y up, z towards the clerk (the camera); customers stand on the far side.
#include "game/scenes/exchange_scene.h"

#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/engine.h"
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
#include "game/minigames/customer_figure.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_tutorial_controller.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "game/scenes/minigame_scene_kit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Quat;
using engine::Vec2;
using engine::Vec3;
using K = engine::ShapeRenderer::Kind;
using Ref = engine::Ref<GameObject>;

namespace palette {
constexpr Color kSky = Color::Rgb(0xcdeefd);
constexpr Color kFloor = Color::Rgb(0xf3e6d3);
constexpr Color kFloorB = Color::Rgb(0xe7d3b8);
constexpr Color kWall = Color::Rgb(0xa8d8ea);
constexpr Color kWood = Color::Rgb(0xb86b3a);
constexpr Color kWoodTop = Color::Rgb(0xeeb062);
constexpr Color kMat = Color::Rgb(0x2e9e6a);
constexpr Color kMachine = Color::Rgb(0x3d5a80);
constexpr Color kMachineTop = Color::Rgb(0x98c1d9);
constexpr Color kDrawer = Color::Rgb(0x8d99ae);
constexpr Color kInk = Color::Rgb(0x2b2d42);
constexpr Color kGold = Color::Rgb(0xffc93c);
constexpr Color kOrange = Color::Rgb(0xff8a3d);
constexpr Color kGreen = Color::Rgb(0x2ecc71);
}  // namespace palette

using engine::kit::Empty;
using engine::kit::Shape;
using engine::kit::ShapeDef;
namespace kit = engine::kit;

// Face values of the five slots; 100 + 50 + 1 pays the tutorial's 151.
constexpr int32_t kFaceValues[ExchangeManager::kDenominations] = {1, 5, 10, 50, 100};
// Per currency, a bright colour per slot: dollars green, euros blue, pounds red.
constexpr unsigned kNoteColors[ExchangeManager::kCurrencies][ExchangeManager::kDenominations] = {
    {0xb8e994, 0x78e08f, 0x38ada9, 0x079992, 0x0a6847},
    {0xa9def9, 0x74b9ff, 0x4a69bd, 0x6c5ce7, 0x1e3799},
    {0xffcccc, 0xff9f9f, 0xff6b6b, 0xe55039, 0xb71540},
};

// A flat note: wider for larger values, with one pip per slot so that the
// values read apart at a glance.
void NoteShapes(GameObject* parent, int currency, int slot, int sortingOrder) {
  // From 0.9 for slot 0 to 1.22 for slot 4. The pips and the seal are placed from this width, so
  // they keep their distance from the edges.
  const float w = 0.9f + 0.08f * static_cast<float>(slot);
  Shape(parent, "Paper",
        {.kind = K::Box,
         .size = {w, 0.03f, 0.48f},
         .color = Color::Rgb(kNoteColors[currency][slot]),
         .sortingOrder = sortingOrder});
  // Slot 0 has one pip and slot 4 five. On the widest note the pips run from x = -0.47 to 0.05 and
  // so end before the seal, which starts at about 0.16. They draw one order above the paper
  // because they lie almost in its plane.
  for (int p = 0; p <= slot; ++p)
    Shape(parent, "Pip",
          {.kind = K::Box,
           .position = {-w * 0.5f + 0.14f + 0.13f * static_cast<float>(p), 0.025f, -0.14f},
           .size = {0.08f, 0.01f, 0.08f},
           .color = Color::Rgb(0xffffff),
           .sortingOrder = sortingOrder + 1,
           .unlit = true});
  Shape(parent, "Seal",
        {.kind = K::Cylinder,
         .position = {w * 0.22f, 0.025f, 0.04f},
         .size = {0.22f, 0.01f, 0.22f},
         .color = Color::Rgb(0xffffff, 0.85f),
         .sortingOrder = sortingOrder + 1,
         .segments = 12});
}

// The note templates, under an inactive root so that copies come out active.
// A note is held turned by (-90, 90, 0) on the table; its drawing is turned
// back so that it lies flat there.
std::vector<Ref> BuildNoteTemplates(GameObject* root, int currency) {
  // The index in the result is the slot, the same one kFaceValues and the drawer's slots use.
  // Reordering one of them would make a slot hand out a different value from the one it shows.
  std::vector<Ref> notes;
  static const char* const kNames[] = {"Dollar", "Euro", "Sterlin"};
  for (int slot = 0; slot < ExchangeManager::kDenominations; ++slot) {
    GameObject* note = Empty(root, std::string(kNames[currency]) + std::to_string(kFaceValues[slot]));
    note->AddComponent<ExchangeMoney>()->amount = kFaceValues[slot];
    GameObject* look = Empty(note, "Look");
    // The inverse goes on a child because the note's own rotation is set when it is held. The held
    // turn followed by its inverse cancels out, which leaves the drawing flat.
    look->transform().localRotation = Quat::Euler(-90, 90, 0).Inverse();
    // Order 4 puts loose notes above the mat's 1 and the drawer stacks' 2, and below the glass at
    // 8.
    NoteShapes(look, currency, slot, 4);
    notes.emplace_back(note);
  }
  return notes;
}

// Hands the objects made by BuildDesk to the code that wires them up. The pointers own nothing.
struct Desk {
  GameObject* table = nullptr;
  GameObject* machine = nullptr;
  // Above the machine's slot, where the office's first machine position goes.
  GameObject* intake = nullptr;
  // Inside the machine's case, which spans y from 1.05 to 2.15, so a note there is hidden from
  // view.
  GameObject* counting = nullptr;
  // Low inside the case and further back; the office's third machine position.
  GameObject* storage = nullptr;
  GameObject* drawer = nullptr;
};

// The back wall with its door, its window and the rates board, one flag
// colour per currency.
constexpr kit::ShapeDef RateFlag(int currency, unsigned color) {
  // The flags stand at x = 0.8, 1.9 and 3.0, each 0.9 wide, so 0.2 remains between neighbours.
  // Their middle at z = -7 puts them in front of the wall, whose face is at -7.05.
  return {.position = {0.8f + 1.1f * static_cast<float>(currency), 3.4f, -7.0f},
          .size = {0.9f, 0.6f, 0.1f},
          .color = Color::Rgb(color),
          .unlit = true};
}
// The flag colours repeat one note colour from each currency's row in kNoteColors, so a flag can
// be matched to its notes. They are copied by hand and do not follow a change in that table.
constexpr kit::Part kRoomWalls[] = {
    {.name = "BackWall",
     .shape = {.position = {0, 2.5f, -7.2f},
               .size = {18, 5, 0.3f},
               .color = palette::kWall,
               .pattern = engine::ShapeRenderer::Pattern::Stripes,
               .patternColor = Color::Rgb(0xffffff, 0.35f)}},
    {.name = "Door",
     .shape = {.position = {5.5f, 1.5f, -7.0f}, .size = {2.0f, 3.0f, 0.2f}, .color = Color::Rgb(0x6d4c41)}},
    {.name = "Window",
     .shape =
         {.position = {-3.0f, 2.8f, -7.0f}, .size = {4.0f, 1.8f, 0.2f}, .color = Color::Rgb(0xe0fbfc), .unlit = true}},
    {.name = "RateFlag", .shape = RateFlag(0, 0x38ada9)},
    {.name = "RateFlag", .shape = RateFlag(1, 0x4a69bd)},
    {.name = "RateFlag", .shape = RateFlag(2, 0xe55039)},
};

// The glass has sorting order 8 so that it blends over the notes and the mat behind or below it.
// The top covers y from 1.0 to 1.08, directly on the counter.
constexpr kit::Part kCounter[] = {
    {.name = "Counter",
     .shape = {.position = {0, 0.5f, -1.3f}, .size = {8.5f, 1.0f, 1.8f}, .color = palette::kWood, .shadow = true}},
    {.name = "CounterTop",
     .shape = {.position = {0, 1.04f, -1.3f}, .size = {8.8f, 0.08f, 2.0f}, .color = palette::kWoodTop}},
    {.name = "Glass",
     .shape = {.position = {0, 2.1f, -2.2f},
               .size = {8.8f, 2.0f, 0.05f},
               .color = Color::Rgb(0xffffff, 0.18f),
               .sortingOrder = 8,
               .unlit = true}},
};

// The counting machine's case, its slot and its screen.
constexpr kit::Part kMachine[] = {
    {.name = "Body", .shape = {.size = {1.6f, 1.1f, 1.2f}, .color = palette::kMachine, .shadow = true}},
    {.name = "Top", .shape = {.position = {0, 0.58f, 0}, .size = {1.5f, 0.06f, 1.1f}, .color = palette::kMachineTop}},
    {.name = "Slot", .shape = {.position = {0, 0.62f, 0.1f}, .size = {1.1f, 0.03f, 0.18f}, .color = palette::kInk}},
    {.name = "Screen",
     .shape =
         {.position = {0, 0.15f, 0.62f}, .size = {1.2f, 0.5f, 0.04f}, .color = Color::Rgb(0x7fffd4), .unlit = true}},
};

void BuildRoom() {
  GameObject* room = Empty(nullptr, "Room");
  // Twelve by eight tiles of 1.5 cover x from -9 to 9, the width of the back wall. ix + iz can be
  // negative, in which case % 2 gives -1 instead of 1; testing for non-zero treats both alike and
  // keeps the chequered pattern unbroken.
  for (int ix = -6; ix < 6; ++ix)
    for (int iz = 0; iz < 8; ++iz)
      Shape(room, "Tile",
            {.kind = K::Plane,
             .position = {static_cast<float>(ix) * 1.5f + 0.75f, 0, -7.0f + static_cast<float>(iz) * 1.5f},
             .size = {1.5f, 0, 1.5f},
             .color = (ix + iz) % 2 ? palette::kFloor : palette::kFloorB,
             .sortingOrder = -3});
  engine::kit::BuildParts(room, kRoomWalls);
}

Desk BuildDesk() {
  Desk d;
  GameObject* desk = Empty(nullptr, "Desk");
  engine::kit::BuildParts(desk, kCounter);

  // The money mat: the customer's notes land here and the pay-back goes here.
  d.table = Empty(desk, "MoneyTable", {0.0f, 1.14f, -1.5f});
  Shape(d.table, "Mat",
        {.kind = K::Box,
         .position = {0, -0.02f, 0},
         .size = {2.2f, 0.04f, 1.2f},
         .color = palette::kMat,
         .sortingOrder = 1});

  // The counting machine on the clerk's left; drops are tested against its layer.
  d.machine = Empty(desk, "ExchangeMachine", {2.3f, 1.6f, -0.9f});
  // The layer is looked up by name, so the text has to match the engine's layer table exactly.
  d.machine->layer = engine::LayerMask::NameToLayer("Exchange Machine");
  // Larger than the visible case of 1.6 by 1.1 by 1.2, which leaves a margin of 0.1 at the sides
  // for a drop that just misses.
  d.machine->AddComponent<engine::BoxCollider>(Vec3{1.8f, 1.2f, 1.4f});
  engine::kit::BuildParts(d.machine, kMachine);
  // Three markers for the positions a note takes at the machine. They hang on the desk, not on the
  // machine, so they keep their place if the machine itself is moved or scaled.
  d.intake = Empty(desk, "MoneyOnMachine", {2.3f, 2.3f, -0.9f});
  d.counting = Empty(desk, "MoneyOnMachine2", {2.3f, 2.0f, -0.7f});
  d.storage = Empty(desk, "MoneyOnMachine3", {2.3f, 1.2f, -1.3f});

  // The cash drawer on the clerk's right slides out towards the clerk.
  d.drawer = Empty(desk, "Drawer", {-1.35f, 0.7f, -1.3f});
  Shape(d.drawer, "Tray", {.kind = K::Box, .size = {3.3f, 0.2f, 1.3f}, .color = palette::kDrawer, .shadow = true});
  Shape(d.drawer, "Front",
        {.kind = K::Box, .position = {0, 0, 0.68f}, .size = {3.4f, 0.3f, 0.08f}, .color = Color::Rgb(0x5c677d)});
  return d;
}

// Returns the slots, from the smallest note's to the largest's.
std::vector<GameObject*> BuildDrawerSlots(GameObject* drawer, float mouseZ, ExchangeDrawer* cash) {
  std::vector<GameObject*> slots;
  for (int slot = 0; slot < ExchangeManager::kDenominations; ++slot) {
    // Local x falls from 1.32 to -1.32 in steps of 0.66. The camera looks towards -z, so this
    // order appears from left to right on the screen, smallest note first. Five steps of 0.66 fill
    // the tray's width of 3.3.
    GameObject* s =
        Empty(drawer, "DrawerSlot" + std::to_string(slot), {1.32f - 0.66f * static_cast<float>(slot), 0.12f, 0});
    auto* money = s->AddComponent<ExchangeDrawerMoney>();
    money->index = slot;
    // Each slot gets the same depth because the slots lie in one row across the view.
    money->mouseZ = mouseZ;
    // 0.64 wide at a spacing of 0.66, so neighbouring slots don't overlap and a touch hits one
    // slot at most.
    s->AddComponent<engine::BoxCollider>(Vec3{0.64f, 0.5f, 1.2f});
    Shape(s, "Divider",
          {.kind = K::Box, .position = {0.33f, 0.02f, 0}, .size = {0.03f, 0.1f, 1.2f}, .color = Color::Rgb(0x5c677d)});
    GameObject* contents = Empty(s, "Contents");
    // Added in slot order, so the index into the drawer's contents equals the slot's index.
    cash->contents.emplace_back(contents);
    // One look per currency is added to `colors` in the same order as the rows of kNoteColors:
    // dollars, euros, pounds. The dollar look starts active and the other two are built but
    // hidden.
    for (int c = 0; c < ExchangeManager::kCurrencies; ++c) {
      GameObject* look = Empty(contents, "Look" + std::to_string(c));
      // Turned by 90 degrees so that the notes lie lengthwise along the slot, which is deeper than
      // it is wide.
      look->transform().SetLocalEulerAngles({0, 90, 0});
      for (int n = 0; n < 3; ++n) {
        // Three notes, each raised by 0.03, the thickness of the paper, so they rest on one
        // another.
        GameObject* stack = Empty(look, "Stacked", {0, 0.03f * static_cast<float>(n), 0});
        GameObject* small = Empty(stack, "Small");
        // Fits the largest note into the slot: its length of 1.22 becomes 1.1 in a depth of 1.2,
        // and its width of 0.48 becomes 0.53 within 0.64.
        small->transform().localScale = {0.9f, 1, 1.1f};
        NoteShapes(small, c, slot, 2);
      }
      look->SetActive(c == 0);
      money->colors.emplace_back(look);
    }
    slots.push_back(s);
  }
  return slots;
}

// A customer's look: its coat (tint 1), skin (2) and hat (3) tell the five
// looks apart.
const auto kCustomerLook = minigame_kit::CustomerFigure(
    "Coat", "Hat", {.kind = K::Cylinder, .position = {0, 2.62f, 0}, .size = {0.6f, 0.22f, 0.6f}, .segments = 12});

// Builds one customer carrying all five looks, so each copy has the full set and a look can be
// chosen by index from `skins`.
GameObject* BuildCustomerTemplate() {
  GameObject* customer = Empty(nullptr, "CharacterTemplate");
  customer->AddComponent<engine::Animator>();
  auto* c = customer->AddComponent<ExchangeCharacter>();
  GameObject* body = Empty(customer, "Body");
  body->AddComponent<CustomerFigure>();
  const unsigned coats[] = {0x9b59b6, 0xe67e22, 0x16a085, 0x2980b9, 0xc0392b};
  const unsigned tones[] = {0xf1c27d, 0xc68642, 0xffdbac, 0x8d5524, 0xe0ac69};
  for (int s = 0; s < 5; ++s) {
    GameObject* skin = Empty(body, "Skin" + std::to_string(s));
    // The order of the tints is fixed by the figure's parts: coat, skin, hat. Hats alternate
    // between two colours, so neighbouring looks differ there as well.
    engine::kit::BuildParts(
        skin, kCustomerLook,
        {.tints = {Color::Rgb(coats[s]), Color::Rgb(tones[s]), Color::Rgb(s % 2 ? 0x2c3e50 : 0xf39c12)}});
    c->skins.emplace_back(skin);
  }
  c->handTransform = Empty(customer, "Hand", {0.45f, 1.25f, 0.6f});
  c->moveSpeedMultiplier = 1.0f;
  c->rotateSpeedMultiplier = 0.4f;
  // The template must not act as a customer itself. A copy comes out inactive too and has to be
  // activated after it has been placed.
  customer->SetActive(false);
  return customer;
}

// ------------------------------------------------------------------- UI
engine::RectTransform* RectOf(GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

// For text that comes from the localization table: `def` carries the style and no text. The Text
// is added before the LocalizedText, which works on the text of the same object.
engine::Text* TermText(GameObject* o, const std::string& term, const engine::TextDef& def) {
  engine::Text* t = engine::AddText(o, def);
  o->AddComponent<engine::LocalizedText>()->SetTerm(term);
  return t;
}

// Creates the canvas and fills in the references that the desk, the office and the panel
// controllers need, so both arguments must already exist. The star pill has to be built before the
// countdown panel is wired, since its icon is the target for the stars.
void BuildUi(ExchangeManager* desk, ExchangeOffice* office) {
  GameObject* canvas = engine::CreateCanvas("ExchangeCanvas");
  engine::Transform* root = &canvas->transform();

  GameObject* bar = engine::CreateUiObject("TopBar", root, engine::RectDef::Band(-40, 130, 1, 36));
  const minigame_kit::CounterPill roundsPill =
      minigame_kit::BuildCounterPill(bar, "RoundsPanel", engine::RectDef::At({0, 0.5f}, {0, 0}, {310, 116}), "person");
  // The pill is anchored to the bar's left end. With the pivot at its own left edge it starts
  // there; with a centred pivot half of its 310 would lie outside the bar.
  RectOf(roundsPill.pill)->pivot = {0, 0.5f};
  auto* rounds = bar->AddComponent<LeftPanelController>();
  rounds->text = roundsPill.label;
  desk->leftPanel = rounds;

  const minigame_kit::CounterPill starPill =
      minigame_kit::BuildCounterPill(bar, "StarTotalPanel", engine::RectDef::At({1, 0.5f}, {0, 0}, {250, 116}), "star");
  // The mirror image of the rounds pill: anchor and pivot are both on the right, so the pill ends
  // at the bar's edge.
  RectOf(starPill.pill)->pivot = {1, 0.5f};
  starPill.pill->AddComponent<TotalStarPanelController>()->text = starPill.label;

  GameObject* badge =
      engine::CreateUiObject("Title", &bar->transform(), engine::RectDef::At({0.5f, 0.5f}, {20, 0}, {360, 104}));
  engine::AddImage(badge, {.sprite = "rounded", .color = palette::kGreen, .cornerRadius = 55, .raycastTarget = false});
  TermText(engine::CreateUiObject("TitleText", &badge->transform(), engine::RectDef::Stretch(10)), "ui_exchange_desk",
           {.fontSize = 46, .bold = true, .autoSize = true, .shadow = true});

  // The machine's display, large enough to read the amount to pay.
  GameObject* display =
      engine::CreateUiObject("MachineDisplay", root, engine::RectDef::At({0.5f, 1}, {0, -480}, {760, 120}));
  engine::AddImage(
      display, {.sprite = "rounded", .color = Color::Rgb(0x0b2545, 0.92f), .cornerRadius = 36, .raycastTarget = false});
  // Starts empty and belongs to the office, which writes the amount to it.
  office->text = engine::AddText(
      engine::CreateUiObject("MachineText", &display->transform(), engine::RectDef::Stretch(14)),
      {.text = "", .fontSize = 76, .color = Color::Rgb(0x7fffd4), .bold = true, .wrap = false, .autoSize = true});

  // Countdown card.
  GameObject* normalPos =
      engine::CreateUiObject("MiddlePanelNormalPos", root, engine::RectDef::At({0.5f, 1}, {0, -270}, {10, 10}));
  GameObject* upPos =
      engine::CreateUiObject("MiddlePanelUpPos", root, engine::RectDef::At({0.5f, 1}, {1300, -270}, {10, 10}));
  // Starts at the same offset as MiddlePanelUpPos, which despite its name lies to the side: 1300
  // to the right at the same height. If one of the two offsets changes, the other has to follow,
  // or the panel would begin somewhere other than its parked position.
  GameObject* middle =
      engine::CreateUiObject("MiddlePanel", root, engine::RectDef::At({0.5f, 1}, {1300, -270}, {760, 200}));
  engine::AddImage(engine::CreateUiObject("Face", &middle->transform(), engine::RectDef::Stretch()),
                   {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 50, .raycastTarget = false});
  // Two stars on the same spot: a faint one behind and a filled one in front, which is returned.
  // Lowering the front one's fillAmount empties it from one end and uncovers the faint one.
  auto starImage = [&](const char* name, float x) {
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
  // With the pivot on the left edge the bar runs from 270 to 720 inside the card, which is 760
  // wide.
  RectOf(sliderObject)->pivot = {0, 0.5f};
  engine::AddImage(sliderObject, {.sprite = "pill", .color = Color::Rgb(0xe3ddd0), .raycastTarget = false});
  GameObject* fill = engine::CreateUiObject("TimeSliderFill", &sliderObject->transform(), engine::RectDef::Stretch(6));
  engine::AddImage(fill, {.sprite = "pill", .color = palette::kGreen, .raycastTarget = false});
  auto* slider = sliderObject->AddComponent<engine::Slider>();
  // The slider just displays the time; the player cannot drag it.
  slider->interactable = false;
  slider->fillRect = RectOf(fill);
  // Starts full, and without notifying listeners, since nothing has changed for them yet. The fill
  // is assigned first so that the value has something to size.
  slider->SetValueWithoutNotify(1);
  engine::AddImage(
      engine::CreateUiObject("ClockIcon", &middle->transform(), engine::RectDef::At({0, 0.5f}, {300, 38}, {64, 64})),
      {.sprite = "clock", .color = palette::kOrange, .raycastTarget = false});
  engine::Text* timeLeft = engine::AddText(
      engine::CreateUiObject("TimeLeft", &middle->transform(), engine::RectDef::At({0, 0.5f}, {470, 38}, {240, 90})),
      {.text = "45", .fontSize = 72, .color = palette::kInk, .bold = true});

  GameObject* spawn =
      engine::CreateUiObject("StarSpawn", root, engine::RectDef::At({0.5f, 0.5f}, {0, 200}, {110, 110}));
  // Sits on the canvas, not on the moving card, so it stays in place while it moves the card
  // between the two markers.
  auto* panel = canvas->AddComponent<StarPanelController>();
  panel->middlePanel = RectOf(middle);
  panel->middlePanelNormalPos = RectOf(normalPos);
  panel->middlePanelUpPos = RectOf(upPos);
  panel->slider = slider;
  panel->timeLeft = timeLeft;
  panel->leftStarChild = leftStar;
  panel->rightStarChild = rightStar;
  panel->starSpawnTransform = RectOf(spawn);
  panel->starTargetTransform = RectOf(starPill.icon);

  // The drawer's face values, in the slots' order, under the drawer.
  GameObject* legend = engine::CreateUiObject("DrawerLegend", root, engine::RectDef::At({1, 0}, {-40, 250}, {600, 90}));
  RectOf(legend)->pivot = {1, 0};
  engine::AddImage(legend, {.sprite = "pill", .color = Color::Rgb(0x10233f, 0.7f), .raycastTarget = false});
  // The anchors 0.1, 0.3, 0.5, 0.7 and 0.9 split the pill into five equal columns of 120 for
  // labels 110 wide. The steps assume five denominations; another count needs other numbers. Left
  // to right matches the slots as the clerk sees them.
  for (int slot = 0; slot < ExchangeManager::kDenominations; ++slot)
    engine::AddText(
        engine::CreateUiObject("Face" + std::to_string(slot), &legend->transform(),
                               engine::RectDef::At({0.1f + 0.2f * static_cast<float>(slot), 0.5f}, {0, 0}, {110, 80})),
        {.text = std::to_string(kFaceValues[slot]), .fontSize = 50, .bold = true, .wrap = false, .shadow = true});

  GameObject* hint = engine::CreateUiObject("DragHint", root, engine::RectDef::Band(60, 90, 0, 120));
  engine::AddImage(hint, {.sprite = "pill", .color = Color::Rgb(0x10233f, 0.6f), .raycastTarget = false});
  TermText(engine::CreateUiObject("DragHintText", &hint->transform(), engine::RectDef::Stretch(8)), "mg_exchange_hint",
           {.fontSize = 40, .autoSize = true});

  // Covers the whole screen. Its backdrop leaves raycastTarget at the default, whereas the
  // decorative images above turn it off so that they don't catch touches meant for the desk.
  GameObject* end = engine::CreateUiObject("EndGamePanel", root, engine::RectDef::Stretch());
  engine::AddImage(end, {.sprite = "rect", .color = Color::Rgb(0x0a1424, 0.6f)});
  GameObject* card =
      engine::CreateUiObject("EndCard", &end->transform(), engine::RectDef::At({0.5f, 0.5f}, {0, 0}, {820, 620}));
  engine::AddImage(card, {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 64});
  GameObject* ribbon = engine::CreateUiObject("EndRibbon", &card->transform(), engine::RectDef::Band(-20, 150, 1, -30));
  RectOf(ribbon)->pivot = {0.5f, 1};
  engine::AddImage(ribbon, {.sprite = "rounded", .color = palette::kGold, .cornerRadius = 60});
  TermText(engine::CreateUiObject("EndTitle", &ribbon->transform(), engine::RectDef::Stretch(10)), "mg_well_done",
           {.fontSize = 72, .bold = true, .shadow = true});
  engine::AddImage(
      engine::CreateUiObject("EndStar", &card->transform(), engine::RectDef::At({0.5f, 0.5f}, {0, 10}, {220, 220})),
      {.sprite = "star", .raycastTarget = false});
  TermText(engine::CreateUiObject("EndText", &card->transform(), engine::RectDef::Band(50, 110, 0, 40)),
           "mg_back_to_city", {.fontSize = 46, .color = palette::kInk});
  panel->EndGamePanel = end;
}

// Distance along the camera's view direction, not the straight line to the point. For the drawer's
// point (-2.85, 1.7, 0) seen from (0, 9.5, 7.5) it is about 10.7, while the straight line measures
// about 11.2; shifting the point sideways leaves the result as it is.
float DepthFrom(const GameObject* cam, Vec3 at) {
  return Vec3::Dot(at - cam->transform().position(), cam->transform().forward());
}

}  // namespace

void BuildExchangeScene(engine::Scene&) {
  // The camera comes first because the drawer's slots need its final position and direction for
  // their depth.
  GameObject* camObject = minigame_kit::OpenScene({.fieldOfView = 56,
                                                   .nearClipPlane = 0.5f,
                                                   .background = palette::kSky,
                                                   .position = {0, 9.5f, 7.5f},
                                                   .lookAt = {0, 1.9f, -2.4f}});

  BuildRoom();
  Desk desk = BuildDesk();

  GameObject* managers = GameObject::Create("ExchangeManager");
  managers->AddComponent<ExchangeEasyController>();
  auto* manager = managers->AddComponent<ExchangeManager>();
  GameObject* templates = Empty(nullptr, "NoteTemplates");
  // The numbers select the row of kNoteColors and the name prefix, so they must agree with the
  // list each result is stored in.
  manager->Dollar = BuildNoteTemplates(templates, 0);
  manager->Euro = BuildNoteTemplates(templates, 1);
  manager->Sterling = BuildNoteTemplates(templates, 2);
  templates->SetActive(false);

  auto* drawer = desk.drawer->AddComponent<ExchangeDrawer>();
  // Read while the drawer is still in its closed place, as world coordinates. The open position is
  // derived from it, so moving the drawer in BuildDesk moves both.
  drawer->closePos = desk.drawer->transform().position();
  drawer->openPos = drawer->closePos + Vec3{0, 0, 1.9f};
  manager->drawer = desk.drawer;
  const std::vector<GameObject*> slots =
      BuildDrawerSlots(desk.drawer, DepthFrom(camObject, drawer->openPos + Vec3{-1.5f, 1.0f, -0.6f}), drawer);

  auto* office = managers->AddComponent<ExchangeOffice>();
  // The four points form the customer's way in x: in from 8, past the door point at 0.8, to the
  // counter at 0.2 and out at -9. The walk target at z = -3 is 0.8 behind the counter's far edge.
  office->characterSpawnTransform = Empty(nullptr, "CharacterSpawn", {8.0f, 0, -4.6f});
  office->characterOnDoorTransform = Empty(nullptr, "CharacterOnDoor", {0.8f, 0, -4.6f});
  // At height 0 the customer faces the clerk once it has turned.
  office->characterWalkTargetTransform = Empty(nullptr, "CharacterWalkTarget", {0.2f, 0, -3.0f});
  office->characterWalkExitLastTransform = Empty(nullptr, "CharacterWalkExit", {-9.0f, 0, -4.6f});
  office->moneyTableTransform = desk.table;
  // Intake, counting and storage go to the three machine positions in that order; swapping two
  // would send a note through the case in the wrong sequence.
  office->moneyTransformOnMachine = desk.intake;
  office->moneyTransformOnMachine2 = desk.counting;
  office->moneyTransformOnMachine3 = desk.storage;

  GameObject* tutorial = GameObject::Create("ExchangeTutorial");
  GameObject* hand = Empty(tutorial, "TutorialHand", {0.2f, 2.2f, -1.2f});
  hand->tag = "TutorialHand";
  hand->AddComponent<engine::Animator>();
  auto* handSprite = hand->AddComponent<engine::SpriteRenderer>();
  handSprite->sprite = "hand";
  handSprite->size = 1.4f;
  handSprite->alwaysOnTop = true;
  auto* guide = tutorial->AddComponent<ExchangeTutorialController>();
  // The hand's stops in order: the money on the table, then the slots for 100, 50 and 1, then the
  // table again for the pay-back. The indices rely on BuildDrawerSlots returning the smallest
  // value first.
  guide->pointTargets = {Ref(desk.table), Ref(slots[4]), Ref(slots[3]), Ref(slots[0]), Ref(desk.table)};

  GameObject* customerTemplate = BuildCustomerTemplate();
  office->characterTemplate = customerTemplate;
  GameObject* first = engine::Instantiate(customerTemplate);
  first->name = "Character";
  // The copy is moved to the spawn point while still inactive, so it is never active at the
  // template's position.
  first->transform().SetPosition(office->characterSpawnTransform->transform().position());
  first->SetActive(true);
  office->startCharacter = first;

  // Comes last because it writes into the manager and the office, which have to be there by then.
  BuildUi(manager, office);
}
