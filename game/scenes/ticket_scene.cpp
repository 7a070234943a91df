// The ticket desk's scene description. World units: x along the desk, y up,
// z from the clerk (the camera) into the hall where the line stands.
#include "game/scenes/ticket_scene.h"

#include <array>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_kit.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"
#include "game/minigames/answer_flash.h"
#include "game/minigames/customer_figure.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/ticket_character.h"
#include "game/minigames/ticket_door.h"
#include "game/minigames/ticket_flick.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_place_controller.h"
#include "game/minigames/ticket_stamp.h"
#include "game/minigames/ticket_ticket_controller.h"
#include "game/minigames/ticket_tutorial_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "game/scenes/minigame_scene_kit.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::RectDef;
using engine::Vec2;
using engine::Vec3;
using K = engine::ShapeRenderer::Kind;

namespace look {
// The camera's background colour. The table of wall parts further down is called kHall too; only
// the look:: prefix tells the two apart, and without it the name means the table.
constexpr Color kHall = Color::Rgb(0xd8ecf7);
constexpr Color kFloorA = Color::Rgb(0xf4efe6);
constexpr Color kFloorB = Color::Rgb(0xe2d8c8);
constexpr Color kWall = Color::Rgb(0xa8d5e2);
constexpr Color kDesk = Color::Rgb(0x2f6690);
constexpr Color kDeskTop = Color::Rgb(0xf6f7f9);
constexpr Color kPaper = Color::Rgb(0xfffdf4);
constexpr Color kInk = Color::Rgb(0x23303f);
constexpr Color kAccent = Color::Rgb(0xff8c42);
// Green and red stand for accept and reject on the paper's marks and in the swipe hint.
// BuildFeedback writes the same two colours out as floats, so a change here has to be made there
// as well.
constexpr Color kGood = Color::Rgb(0x2fbf71);
constexpr Color kBad = Color::Rgb(0xe5484d);
constexpr Color kCard = Color::Rgb(0xfffaf0);
}  // namespace look

// A colour per city index, the same on the booking and the ticket.
constexpr unsigned kCityColors[TicketTicketController::kCityCount] = {0x4263eb, 0xe03131, 0xf59f00, 0x37b24d,
                                                                      0x12b886, 0x7048e8, 0xd6336c};
// A vehicle is a pictogram; a company a coloured disc with its name.
const char* const kVehicleSprites[] = {"bus", "bolt", "arrow"};
// Indexed by company, in step with kCompanyNames: entry 4 is the grey disc of GREYLINE. Reordering
// one list without the other would put a name beside the wrong colour.
constexpr unsigned kCompanyColors[6] = {0x1c7ed6, 0xf76707, 0x0ca678, 0xae3ec9, 0x495057, 0xc92a2a};
// Fill copies this list into both ticket controllers, so the booking and the handed-over ticket
// name a company alike.
const std::vector<std::string> kCompanyNames = {"BLUE LINE", "SUNWAY", "GREEN GO", "VIOLA", "GREYLINE", "RED ARROW"};

// Builds one loose shape at a position relative to its parent. It returns the renderer, so a
// caller that needs the object itself goes through gameObject(), as BuildDoor does for its leaves.
engine::ShapeRenderer* Shape(GameObject* parent, const std::string& name, K kind, Vec3 at, Vec3 size, Color color,
                             bool shadow = false) {
  return engine::kit::Shape(parent, name,
                            {.kind = kind, .position = at, .size = size, .color = color, .shadow = shadow});
}

// An object without a parent, so the position and angles are in world space. Most calls use it
// bare, as a marker to move things to; the door and the stamp hang their parts on it.
GameObject* Anchor(const std::string& name, Vec3 at, Vec3 euler = {}) {
  GameObject* o = GameObject::Create(name);
  o->transform().SetPosition(at);
  o->transform().SetEulerAngles(euler);
  return o;
}

// Callers use the result straight away without a check, so pass only objects that have a
// RectTransform, such as those from CreateUiObject.
engine::RectTransform* RectOf(GameObject* o) { return o->GetComponent<engine::RectTransform>(); }

// A label whose words come from a localization term. That is why the callers leave the text out of
// def and give only its style.
engine::Text* Term(GameObject* o, const std::string& term, const engine::TextDef& def) {
  engine::Text* t = engine::AddText(o, def);
  o->AddComponent<engine::LocalizedText>()->SetTerm(term);
  return t;
}

// ------------------------------------------------------------------ hall
// The walls, the departures board over the line and the rope posts that
// guide it, in pairs from the desk back.
constexpr auto kHall = [] {
  constexpr Color kBoardRow = Color::Rgb(0x8ce99a);
  // Eighteen is six fixed parts plus six pairs of posts. The loop below writes from index 6 on, so
  // a new fixed part needs both a larger array and a higher starting index, or the first post
  // would overwrite it.
  std::array<engine::kit::Part, 18> parts = {{
      {.name = "BackWall",
       .shape = {.position = {0, 3, 17.5f},
                 .size = {22, 6, 0.4f},
                 .color = look::kWall,
                 .pattern = engine::ShapeRenderer::Pattern::Windows,
                 .patternColor = Color::Rgb(0xffffff, 0.6f)}},
      {.name = "SideWall", .shape = {.position = {10.5f, 3, 8}, .size = {0.4f, 6, 19}, .color = look::kWall}},
      {.name = "Board", .shape = {.position = {3.5f, 4.6f, 17.2f}, .size = {5, 1.4f, 0.2f}, .color = look::kInk}},
      {.name = "BoardRow",
       .shape = {.position = {3.5f, 5.0f, 17.05f}, .size = {4.4f, 0.18f, 0.05f}, .color = kBoardRow, .unlit = true}},
      {.name = "BoardRow",
       .shape = {.position = {3.5f, 5.0f - 0.4f, 17.05f},
                 .size = {4.4f, 0.18f, 0.05f},
                 .color = Color::Rgb(0xffd43b),
                 .unlit = true}},
      {.name = "BoardRow",
       .shape = {.position = {3.5f, 5.0f - 2 * 0.4f, 17.05f},
                 .size = {4.4f, 0.18f, 0.05f},
                 .color = kBoardRow,
                 .unlit = true}},
  }};
  // Each pair takes two neighbouring slots, left post first. For i = 2 and side = 1 the slot is 6
  // + 4 + 1 = 11, and the post stands at x 1.1, z 2.6 + 4.4 = 7.0. The last pair is at z 13.6, so
  // the posts run beside nearly the whole line of places set up in BuildTicketScene.
  for (int i = 0; i < 6; ++i)
    for (int side = 0; side < 2; ++side)
      parts[6 + 2 * i + side] = {.name = "Post",
                                 .shape = {.kind = K::Cylinder,
                                           .position = {side ? 1.1f : -1.1f, 0.5f, 2.6f + static_cast<float>(i) * 2.2f},
                                           .size = {0.16f, 1.0f, 0.16f},
                                           .color = Color::Rgb(0xc9a227)}};
  return parts;
}();

// The body reaches up to y 1.2 and the top covers 1.2 to 1.3. The TableTicket anchor and the
// stamp's lower position are set by that surface, so raising the desk means raising them too.
constexpr engine::kit::Part kDesk[] = {
    {.name = "DeskBody",
     .shape = {.position = {0, 0.6f, 0.6f}, .size = {8, 1.2f, 1.4f}, .color = look::kDesk, .shadow = true}},
    {.name = "DeskTop", .shape = {.position = {0, 1.25f, 0.6f}, .size = {8.3f, 0.1f, 1.6f}, .color = look::kDeskTop}},
    {.name = "Glass",
     .shape =
         {.position = {0, 2.2f, 1.3f}, .size = {8, 1.8f, 0.05f}, .color = Color::Rgb(0xe7f5ff, 0.25f), .unlit = true}},
    {.name = "Sign", .shape = {.position = {-2.8f, 3.3f, 1.3f}, .size = {1.8f, 0.5f, 0.08f}, .color = look::kAccent}},
};

void BuildHall() {
  GameObject* hall = GameObject::Create("Hall");
  // The tiles cover x from -10 to 10 and z from -2.2 to 17.6, just past the back wall's face. The
  // indexes start below zero, where % can give -1; that still counts as true, so the chequered
  // pattern carries on unbroken across zero.
  for (int ix = -4; ix < 4; ++ix)
    for (int iz = -1; iz < 8; ++iz)
      Shape(hall, "Tile", K::Plane, {static_cast<float>(ix) * 2.5f + 1.25f, 0, static_cast<float>(iz) * 2.2f + 1.1f},
            {2.5f, 0, 2.2f}, (ix + iz) % 2 ? look::kFloorA : look::kFloorB);
  engine::kit::BuildParts(hall, kHall);
}

void BuildDesk() {
  GameObject* desk = GameObject::Create("Desk");
  engine::kit::BuildParts(desk, kDesk);
}

// A sliding door in the left side of the hall. Its parts are placed relative to the door object,
// and the leaves slide along z because the customers walk through it along x.
void BuildDoor() {
  GameObject* door = Anchor("TicketDoor", {-9.8f, 0, 12});
  auto* d = door->AddComponent<TicketDoor>();
  Shape(door, "Frame", K::Box, {0, 3.1f, 0}, {0.3f, 0.2f, 3.2f}, look::kInk);
  GameObject* l =
      Shape(door, "LeftLeaf", K::Box, {0, 1.5f, -0.75f}, {0.12f, 3, 1.5f}, Color::Rgb(0x99e9f2, 0.7f))->gameObject();
  GameObject* r =
      Shape(door, "RightLeaf", K::Box, {0, 1.5f, 0.75f}, {0.12f, 3, 1.5f}, Color::Rgb(0x99e9f2, 0.7f))->gameObject();
  d->left = l;
  d->right = r;
  // The first entry repeats the position the leaf was built at, with the two leaves meeting at z
  // 0. The second moves the leaf 1.45 outwards, which leaves a gap of 2.9 between them. If a leaf
  // is moved above, its first entry must follow.
  d->leftPositions = {{0, 1.5f, -0.75f}, {0, 1.5f, -2.2f}};
  d->rightPositions = {{0, 1.5f, 0.75f}, {0, 1.5f, 2.2f}};
  // The box reaches 0.75 to either side of the door along x and fills the closed doorway along z.
  // A straight walk from the Entrance anchor to OutMid passes through it near z 12.16.
  auto* trigger = door->AddComponent<engine::BoxCollider>(Vec3{1.5f, 3, 3}, Vec3{0, 1.5f, 0});
  // A trigger reports customers who enter it without standing in their way.
  trigger->isTrigger = true;
}

// ------------------------------------------------------------- customers
// A customer's look: its coat (tint 1), skin (2) and hair (3); some wear a
// hat (tint 1 of its own table).
constexpr engine::kit::Part kCustomerLook[] = {
    {.name = "Legs",
     .shape = {.kind = K::Capsule,
               .position = {0, 0.45f, 0},
               .size = {0.66f, 0.9f, 0.48f},
               .color = Color::Rgb(0x343a40),
               .shadow = true,
               .segments = 10}},
    {.name = "Coat", .shape = {.kind = K::Capsule, .position = {0, 1.35f, 0}, .size = {0.92f, 1.2f, 0.62f}}, .tint = 1},
    {.name = "Head", .shape = {.kind = K::Sphere, .position = {0, 2.22f, 0}, .size = {0.7f, 0.72f, 0.7f}}, .tint = 2},
    {.name = "Hair",
     .shape = {.kind = K::Sphere, .position = {0, 2.42f, -0.06f}, .size = {0.72f, 0.4f, 0.68f}, .segments = 10},
     .tint = 3},
};
// The hat's underside is at y 2.47, below the top of the hair at 2.62, so it sits down on the head
// with no gap.
constexpr engine::kit::Part kCustomerHat[] = {
    {.name = "Hat", .shape = {.kind = K::Cylinder, .position = {0, 2.62f, 0}, .size = {0.6f, 0.3f, 0.6f}}, .tint = 1},
};

// Builds one hidden customer that carries all twelve looks, for TicketPlaceController to use as
// its characterTemplate. The looks hang under Body, while the hand hangs directly under the
// customer and so does not move with the body.
GameObject* BuildCustomerTemplate() {
  GameObject* customer = GameObject::Create("CustomerTemplate");
  customer->AddComponent<engine::Animator>();
  auto* c = customer->AddComponent<TicketCharacter>();
  GameObject* body = GameObject::Create("Body", &customer->transform());
  body->AddComponent<CustomerFigure>();
  // One coat for each look. The loop below and the hat's wrap-around both count on twelve entries
  // here.
  const unsigned coats[] = {0x1971c2, 0xe8590c, 0x2b8a3e, 0x862e9c, 0xc2255c, 0x0b7285,
                            0xf08c00, 0x5f3dc4, 0x364fc7, 0xa61e4d, 0x087f5b, 0x495057};
  const unsigned skin[] = {0xf1c27d, 0xc68642, 0xffdbac, 0x8d5524, 0xe0ac69, 0xf7d1b0};
  const unsigned hair[] = {0x3b2314, 0xf4d03f, 0x1e1e1e, 0xb5651d};
  // Skin repeats every six looks and hair every four, so no two of the twelve share the same pair.
  // Look 9, for example, takes skin 3 and hair 1, and as a multiple of three it also gets a hat in
  // the colour of coat (9 + 5) % 12 = 2.
  for (int s = 0; s < 12; ++s) {
    GameObject* skinObject = GameObject::Create("Skin" + std::to_string(s), &body->transform());
    engine::kit::BuildParts(skinObject, kCustomerLook,
                            {.tints = {Color::Rgb(coats[s]), Color::Rgb(skin[s % 6]), Color::Rgb(hair[s % 4])}});
    if (s % 3 == 0)  // a hat on every third look tells them apart at a glance
      engine::kit::BuildParts(skinObject, kCustomerHat, {.tints = {Color::Rgb(coats[(s + 5) % 12])}});
    // The looks all stand on the same spot and none is hidden here; the character receives them as
    // a list, in build order.
    c->skins.emplace_back(skinObject);
  }
  // An empty marker at the customer's right, in front of the body and at chest height.
  GameObject* hand = GameObject::Create("Hand", &customer->transform());
  hand->transform().localPosition = {0.55f, 1.4f, 0.5f};
  c->handTransform = hand;
  customer->SetActive(false);
  return customer;
}

// --------------------------------------------------------------- tickets
struct Card {
  GameObject* root;
  // Read by position: start city, finish city, company name, then empty slots.
  std::vector<engine::Ref<engine::Text>> texts;
  // Each list holds one object per possible value, in index order, so the entry to show is found
  // by the city, vehicle or company number.
  std::vector<engine::Ref<GameObject>> starts, finishes, vehicles, logos, miniLogos;
};

// Stacks one chip per city on a single spot and adds them to the list in city order. Showing a
// city then means showing one chip and hiding the rest. The offset counts from the card's top left
// corner, so a negative y goes down.
void CityChips(GameObject* parent, const std::string& name, Vec2 at, std::vector<engine::Ref<GameObject>>& into) {
  for (int i = 0; i < TicketTicketController::kCityCount; ++i) {
    GameObject* chip =
        engine::CreateUiObject(name + std::to_string(i), &parent->transform(), RectDef::At({0, 1}, at, {64, 64}));
    // The pivot is centred so that `at` is the middle of the disc, which lines it up with the
    // label beside it.
    RectOf(chip)->pivot = {0.5f, 0.5f};
    engine::AddImage(chip, {.sprite = "circle", .color = Color::Rgb(kCityColors[i]), .raycastTarget = false});
    engine::AddImage(engine::CreateUiObject("Pin", &chip->transform(), RectDef::Stretch(14)),
                     {.sprite = "home", .color = Color::White(), .raycastTarget = false});
    into.emplace_back(chip);
  }
}

// A card: its title, start and finish city (chip and name), the vehicle and
// the company (disc and name), plus a small logo in the corner.
Card BuildCard(GameObject* parent, const std::string& name, const std::string& titleTerm, RectDef rect, Color band) {
  Card c;
  c.root = engine::CreateUiObject(name, &parent->transform(), rect);
  engine::AddImage(c.root, {.sprite = "rounded", .color = look::kCard, .cornerRadius = 36, .raycastTarget = false});
  GameObject* head = engine::CreateUiObject("Head", &c.root->transform(), RectDef::Band(0, 78, 1));
  RectOf(head)->pivot = {0.5f, 1};
  engine::AddImage(head, {.sprite = "rounded", .color = band, .cornerRadius = 36, .raycastTarget = false});
  Term(engine::CreateUiObject("Title", &head->transform(), RectDef::Stretch(6)), titleTerm,
       {.fontSize = 44, .bold = true, .autoSize = true, .shadow = true});
  // Makes a left-aligned line of text, with `at` as the middle of its left edge. The dash is only
  // there until a controller writes the real value. A city label starts at 104, since the chip
  // centred on 60 ends at 92.
  auto label = [&](const std::string& n, Vec2 at, float width) {
    GameObject* o = engine::CreateUiObject(n, &c.root->transform(), RectDef::At({0, 1}, at, {width, 64}));
    RectOf(o)->pivot = {0, 0.5f};
    return engine::AddText(o, {.text = "-",
                               .fontSize = 40,
                               .color = look::kInk,
                               .bold = true,
                               .alignment = engine::Text::Align::Left,
                               .wrap = false,
                               .autoSize = true});
  };
  CityChips(c.root, "Start", {60, -126}, c.starts);
  engine::Text* start = label("StartName", {104, -126}, 360);
  CityChips(c.root, "Finish", {60, -206}, c.finishes);
  engine::Text* finish = label("FinishName", {104, -206}, 360);
  // The three pictograms share one spot, like the city chips. Their order is that of
  // kVehicleSprites, which must have as many entries as this loop has turns.
  for (int i = 0; i < 3; ++i) {
    GameObject* v = engine::CreateUiObject("Vehicle" + std::to_string(i), &c.root->transform(),
                                           RectDef::At({0, 1}, {60, -290}, {70, 70}));
    RectOf(v)->pivot = {0.5f, 0.5f};
    engine::AddImage(
        v, {.sprite = kVehicleSprites[i], .color = look::kInk, .raycastTarget = false, .preserveAspect = true});
    c.vehicles.emplace_back(v);
  }
  // Each company gets a disc beside its name and a small star at the card's right edge, both in
  // its colour. The two lists grow together, so one company number picks from both.
  for (int i = 0; i < 6; ++i) {
    GameObject* l = engine::CreateUiObject("Logo" + std::to_string(i), &c.root->transform(),
                                           RectDef::At({0, 1}, {160, -290}, {60, 60}));
    RectOf(l)->pivot = {0.5f, 0.5f};
    engine::AddImage(l, {.sprite = "circle", .color = Color::Rgb(kCompanyColors[i]), .raycastTarget = false});
    c.logos.emplace_back(l);
    GameObject* m = engine::CreateUiObject("MiniLogo" + std::to_string(i), &c.root->transform(),
                                           RectDef::At({1, 1}, {-40, -120}, {40, 40}));
    RectOf(m)->pivot = {0.5f, 0.5f};
    engine::AddImage(m, {.sprite = "star", .color = Color::Rgb(kCompanyColors[i]), .raycastTarget = false});
    c.miniLogos.emplace_back(m);
  }
  engine::Text* company = label("CompanyName", {200, -290}, 270);
  // The order is an agreement with TicketTicketController, which gets this list as its texts. Only
  // the first three slots have a label on these cards; the other five are empty references, kept
  // so that the list stays eight long.
  c.texts = {start, finish, company, {}, {}, {}, {}, {}};
  return c;
}

// Points a controller at a card's widgets. The lists are copied but refer to the same objects, so
// the card must be complete beforehand: anything added to it later would not reach the controller.
void Fill(TicketTicketController* t, const Card& c) {
  t->texts = c.texts;
  t->startCountries = c.starts;
  t->finishCountries = c.finishes;
  t->vehicles = c.vehicles;
  t->companyLogos = c.logos;
  t->rightMiniCompanyLogos = c.miniLogos;
  t->companyNames = kCompanyNames;
}

// The paper ticket the customers hand over. Its details read on the ticket
// card on the screen; the paper carries the stamp's mark.
constexpr engine::kit::Part kTicketPaper[] = {
    {.name = "Paper", .shape = {.size = {1.1f, 0.03f, 0.55f}, .color = look::kPaper, .shadow = true}},
    {.name = "Stripe",
     .shape = {.position = {-0.42f, 0.02f, 0}, .size = {0.18f, 0.01f, 0.55f}, .color = look::kAccent}},
    {.name = "Line",
     .shape = {.position = {0.08f, 0.02f, 0.15f}, .size = {0.6f, 0.01f, 0.05f}, .color = Color::Rgb(0xadb5bd)},
     .count = 3,
     .step = {0, 0, -0.15f}},
};

// Builds the hidden paper ticket. Its controller is filled from the card on the canvas, not from
// parts of the paper, so BuildHud has to build that card first.
GameObject* BuildTicketTemplate(const Card& card) {
  GameObject* ticket = GameObject::Create("TicketTemplate");
  ticket->AddComponent<engine::Animator>();
  auto* t = ticket->AddComponent<TicketTicketController>();
  Fill(t, card);
  engine::kit::BuildParts(ticket, kTicketPaper);
  // Mark 0 is the tick and mark 1 the cross, and verdictMarks keeps that order. Both start hidden,
  // so a fresh ticket shows no verdict. They float just above the paper and are drawn on top, so
  // the paper cannot cover them.
  for (int i = 0; i < 2; ++i) {
    GameObject* mark = GameObject::Create(i == 0 ? "Approved" : "Rejected", &ticket->transform());
    mark->transform().localPosition = {0.2f, 0.08f, 0};
    auto* s = mark->AddComponent<engine::SpriteRenderer>();
    s->sprite = i == 0 ? "check" : "cross";
    s->color = i == 0 ? look::kGood : look::kBad;
    s->size = 0.45f;
    s->alwaysOnTop = true;
    mark->SetActive(false);
    t->verdictMarks.emplace_back(mark);
  }
  ticket->SetActive(false);
  return ticket;
}

// The pad's underside lies slightly below the stamp's own origin, at -0.04. With the origin
// lowered to 1.55 it stops at 1.51, above the desk top at 1.3 and the ticket lying on it.
constexpr engine::kit::Part kStamp[] = {
    {.name = "Handle",
     .shape =
         {.kind = K::Sphere, .position = {0, 0.75f, 0}, .size = {0.4f, 0.4f, 0.4f}, .color = Color::Rgb(0x5c3d2e)}},
    {.name = "Neck",
     .shape =
         {.kind = K::Cylinder, .position = {0, 0.4f, 0}, .size = {0.16f, 0.55f, 0.16f}, .color = Color::Rgb(0x8d6e63)}},
    {.name = "Pad",
     .shape = {.position = {0, 0.05f, 0}, .size = {0.7f, 0.18f, 0.45f}, .color = look::kBad, .shadow = true}},
};

GameObject* BuildStamp() {
  GameObject* stamp = Anchor("Stamp", {0, 3.2f, 0.6f});
  auto* s = stamp->AddComponent<TicketStamp>();
  // The raised position is the same as the one the stamp is created at, so the two should be
  // changed together. Only y differs between up and down: the stamp drops 1.65 straight onto the
  // desk.
  s->upPos = {0, 3.2f, 0.6f};
  s->downPos = {0, 1.55f, 0.6f};
  engine::kit::BuildParts(stamp, kStamp);
  stamp->SetActive(false);
  return stamp;
}

// ------------------------------------------------------------------- UI
struct Hud {
  GameObject* canvas;
  // Passed on to TicketPlaceController at the end of the scene's setup.
  LeftPanelController* rounds;
};

// Builds a pill with an icon and a text, and hands the text back through `label`. The children are
// named after the pill, and BuildCountdown looks one of them up by that name.
GameObject* Counter(GameObject* parent, const std::string& name, Vec2 anchor, const std::string& icon,
                    engine::Text*& label) {
  // Wide enough that "12 / 12" stays clear of the icon.
  GameObject* pill = engine::CreateUiObject(name, &parent->transform(), RectDef::At(anchor, {0, 0}, {310, 112}));
  // Taking the pivot from the anchor keeps the whole pill inside the bar: at anchor 0 it grows to
  // the right from the left end, at anchor 1 to the left from the right end.
  RectOf(pill)->pivot = {anchor.x, 0.5f};
  engine::AddImage(pill, {.sprite = "pill", .color = Color::Rgb(0x0b2545, 0.85f), .raycastTarget = false});
  GameObject* ic = engine::CreateUiObject(name + "Icon", &pill->transform(), RectDef::At({0, 0.5f}, {24, 0}, {72, 72}));
  engine::AddImage(ic, {.sprite = icon, .raycastTarget = false, .preserveAspect = true});
  label = engine::AddText(
      engine::CreateUiObject(name + "Text", &pill->transform(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {44, 0}, {-104, 0}}),
      {.text = "", .fontSize = 52, .bold = true, .wrap = false, .autoSize = true, .shadow = true});
  return pill;
}

// Builds the star countdown and wires it to a StarPanelController on the canvas. It has to run
// after BuildHud, which makes the star counter it looks up, and before BuildEndPanel, which looks
// for the controller added here.
void BuildCountdown(GameObject* canvas) {
  engine::Transform* root = &canvas->transform();
  // Two small empty rects mark where the panel rests when shown and when hidden. The hidden one is
  // off to the right, at the same height, whatever its name suggests. The panel is 720 wide and
  // starts there, with its left edge 940 from the centre line.
  GameObject* shown = engine::CreateUiObject("MiddlePanelNormalPos", root, RectDef::At({0.5f, 1}, {0, -250}, {8, 8}));
  GameObject* hidden = engine::CreateUiObject("MiddlePanelUpPos", root, RectDef::At({0.5f, 1}, {1300, -250}, {8, 8}));
  GameObject* panelObject =
      engine::CreateUiObject("MiddlePanel", root, RectDef::At({0.5f, 1}, {1300, -250}, {720, 170}));
  engine::AddImage(panelObject,
                   {.sprite = "rounded", .color = Color::Rgb(0xffffff), .cornerRadius = 44, .raycastTarget = false});
  // Puts a full star over a dim copy of itself. The full one is a vertical fill, so as fillAmount
  // drops from 1 towards 0 it shrinks and the dim star shows in its place. Only the full star is
  // returned.
  auto star = [&](const char* name, float x) {
    engine::AddImage(engine::CreateUiObject(std::string(name) + "Back", &panelObject->transform(),
                                            RectDef::At({0, 0.5f}, {x, 0}, {90, 90})),
                     {.sprite = "star", .color = Color::Rgb(0x000000, 0.15f), .raycastTarget = false});
    return engine::AddImage(
        engine::CreateUiObject(name, &panelObject->transform(), RectDef::At({0, 0.5f}, {x, 0}, {90, 90})),
        {.sprite = "star",
         .raycastTarget = false,
         .type = engine::Image::Type::Filled,
         .fillMethod = engine::Image::FillMethod::Vertical,
         .fillAmount = 1});
  };
  engine::Image* left = star("LeftStar", 80);
  engine::Image* right = star("RightStar", 180);
  GameObject* bar =
      engine::CreateUiObject("TimeSlider", &panelObject->transform(), RectDef::At({0, 0.5f}, {250, -30}, {420, 40}));
  RectOf(bar)->pivot = {0, 0.5f};
  engine::AddImage(bar, {.sprite = "pill", .color = Color::Rgb(0xe9ecef), .raycastTarget = false});
  GameObject* fill = engine::CreateUiObject("TimeSliderFill", &bar->transform(), RectDef::Stretch(5));
  engine::AddImage(fill, {.sprite = "pill", .color = look::kGood, .raycastTarget = false});
  auto* slider = bar->AddComponent<engine::Slider>();
  // The slider serves as a time bar, so the player must not be able to drag it.
  slider->interactable = false;
  slider->fillRect = RectOf(fill);
  // The bar starts full, and no change event goes out while the scene is still being put together.
  slider->SetValueWithoutNotify(1);
  engine::AddImage(
      engine::CreateUiObject("ClockIcon", &panelObject->transform(), RectDef::At({0, 0.5f}, {280, 30}, {56, 56})),
      {.sprite = "clock", .color = look::kAccent, .raycastTarget = false});
  engine::Text* time = engine::AddText(
      engine::CreateUiObject("TimeLeft", &panelObject->transform(), RectDef::At({0, 0.5f}, {450, 30}, {220, 80})),
      {.text = "14", .fontSize = 64, .color = look::kInk, .bold = true});

  // The controller sits on the canvas itself rather than on the moving panel, which is where
  // BuildEndPanel searches for it.
  auto* panel = canvas->AddComponent<StarPanelController>();
  panel->middlePanel = RectOf(panelObject);
  panel->middlePanelNormalPos = RectOf(shown);
  panel->middlePanelUpPos = RectOf(hidden);
  panel->slider = slider;
  panel->timeLeft = time;
  panel->leftStarChild = left;
  panel->rightStarChild = right;
  panel->starSpawnTransform =
      RectOf(engine::CreateUiObject("StarSpawn", root, RectDef::At({0.5f, 0.5f}, {0, 100}, {110, 110})));
  // Found by name: Counter makes it as "StarTotalPanel" plus "Icon". Renaming that pill, or
  // calling this before BuildHud, would leave nothing to find, and RectOf does not check for that.
  panel->starTargetTransform = RectOf(GameObject::Find("StarTotalPanelIcon"));
}

// Builds the closing card over a dimmed full-screen backdrop. It is called after the other canvas
// builders, which makes the panel the last child of the canvas.
void BuildEndPanel(GameObject* canvas) {
  GameObject* end = engine::CreateUiObject("EndGamePanel", &canvas->transform(), RectDef::Stretch());
  engine::AddImage(end, {.sprite = "rect", .color = Color::Rgb(0x061423, 0.6f)});
  GameObject* card =
      engine::CreateUiObject("EndCard", &end->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {800, 600}));
  engine::AddImage(card, {.sprite = "rounded", .color = look::kCard, .cornerRadius = 60});
  GameObject* ribbon = engine::CreateUiObject("EndRibbon", &card->transform(), RectDef::Band(-24, 140, 1, -24));
  RectOf(ribbon)->pivot = {0.5f, 1};
  engine::AddImage(ribbon, {.sprite = "rounded", .color = look::kAccent, .cornerRadius = 56});
  Term(engine::CreateUiObject("EndTitle", &ribbon->transform(), RectDef::Stretch(10)), "mg_well_done",
       {.fontSize = 70, .bold = true, .shadow = true});
  engine::AddImage(engine::CreateUiObject("EndStar", &card->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {210, 210})),
                   {.sprite = "star", .raycastTarget = false});
  Term(engine::CreateUiObject("EndText", &card->transform(), RectDef::Band(50, 100, 0, 40)), "mg_back_to_city",
       {.fontSize = 44, .color = look::kInk});
  // Depends on BuildCountdown having put the controller on this same canvas. Without it the panel
  // is still built, but nothing is told about it and no error is raised.
  if (StarPanelController* panel = canvas->GetComponent<StarPanelController>()) panel->EndGamePanel = end;
}

// Feedback flashes over the desk: a tick for a right answer, a cross for a wrong one.
void BuildFeedback(GameObject* canvas) {
  for (int i = 0; i < 2; ++i) {
    GameObject* o = engine::CreateUiObject(i == 0 ? "CorrectAnswer" : "WrongAnswer", &canvas->transform(),
                                           RectDef::At({0.5f, 0.5f}, {0, -120}, {10, 10}));
    // The tags tell the two flashes apart, so they must stay as they are for any lookup by tag.
    o->tag = i == 0 ? "correctAns" : "wrongAns";
    o->AddComponent<engine::Animator>();
    o->AddComponent<AnswerFlash>();
    // The marks begin with alpha 0: the objects are active from the start but nothing is seen
    // until the alpha is raised. The colours are those of look::kGood and look::kBad.
    engine::AddImage(engine::CreateUiObject("Mark", &o->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {260, 260})),
                     {.sprite = i == 0 ? "check" : "cross",
                      .color = i == 0 ? Color{0.18f, 0.75f, 0.44f, 0} : Color{0.9f, 0.28f, 0.3f, 0},
                      .raycastTarget = false});
  }
}

// Builds the canvas, the top bar and the two cards. The cards go back through the parameters
// because the ticket controllers, which are created later, need their widget lists.
Hud BuildHud(Card& booking, Card& held) {
  Hud h{};
  h.canvas = engine::CreateCanvas("TicketCanvas");
  engine::Transform* root = &h.canvas->transform();
  GameObject* bar = engine::CreateUiObject("TopBar", root, RectDef::Band(-36, 124, 1, 32));
  engine::Text* roundsText = nullptr;
  Counter(bar, "RoundsPanel", {0, 0.5f}, "person", roundsText);
  h.rounds = bar->AddComponent<LeftPanelController>();
  h.rounds->text = roundsText;
  engine::Text* starsText = nullptr;
  GameObject* stars = Counter(bar, "StarTotalPanel", {1, 0.5f}, "star", starsText);
  stars->AddComponent<TotalStarPanelController>()->text = starsText;
  GameObject* title = engine::CreateUiObject("Title", &bar->transform(), RectDef::At({0.5f, 0.5f}, {0, 0}, {360, 100}));
  engine::AddImage(title, {.sprite = "rounded", .color = look::kDesk, .cornerRadius = 50, .raycastTarget = false});
  Term(engine::CreateUiObject("TitleText", &title->transform(), RectDef::Stretch(10)), "ui_ticket_desk",
       {.fontSize = 46, .bold = true, .autoSize = true, .shadow = true});

  // The two cards mirror each other, the booking on the left and the held ticket on the right.
  // Each has its pivot on its outer top corner, so the 30 is the margin to the screen's edge and
  // the 440 the distance from the top.
  booking =
      BuildCard(h.canvas, "RealTicket", "mg_ticket_booking", RectDef::At({0, 1}, {30, -440}, {500, 340}), look::kDesk);
  RectOf(booking.root)->pivot = {0, 1};
  held = BuildCard(h.canvas, "TicketCard", "mg_ticket_ticket", RectDef::At({1, 1}, {-30, -440}, {500, 340}),
                   look::kAccent);
  RectOf(held.root)->pivot = {1, 1};
  // Blank until the first customer hands a ticket over.
  for (auto* list : {&held.starts, &held.finishes, &held.vehicles, &held.logos, &held.miniLogos})
    for (auto& o : *list) o->SetActive(false);
  return h;
}

// Makes the swipe hint and the pointing hand, both hidden, and gives them to the tutorial
// controller. The controller lives on a separate object of its own that stays active, so hiding
// the two does not switch it off.
void BuildTutorial(GameObject* canvas) {
  GameObject* tutorial = GameObject::Create("TicketTutorial");
  auto* t = tutorial->AddComponent<TicketTutorialController>();
  GameObject* hint = engine::CreateUiObject("SwipeHint", &canvas->transform(), RectDef::Band(180, 150, 0, 60));
  engine::AddImage(hint, {.sprite = "pill", .color = Color::Rgb(0x0b2545, 0.75f), .raycastTarget = false});
  engine::AddImage(engine::CreateUiObject("RejectIcon", &hint->transform(), RectDef::At({0, 0.5f}, {80, 0}, {80, 80})),
                   {.sprite = "cross", .color = look::kBad, .raycastTarget = false});
  engine::AddImage(engine::CreateUiObject("AcceptIcon", &hint->transform(), RectDef::At({1, 0.5f}, {-80, 0}, {80, 80})),
                   {.sprite = "check", .color = look::kGood, .raycastTarget = false});
  GameObject* hintText = engine::CreateUiObject("SwipeHintText", &hint->transform(), RectDef::Stretch(20));
  Term(hintText, "mg_ticket_swipe", {.fontSize = 40, .bold = true, .autoSize = true});
  // Replaces the even margin of Stretch: 150 comes off each side, which keeps the words clear of
  // the cross on the left and the tick on the right.
  RectOf(hintText)->sizeDelta = {-300, -20};
  hint->SetActive(false);
  GameObject* hand =
      engine::CreateUiObject("TutorialHand", &canvas->transform(), RectDef::At({0.5f, 0}, {120, 420}, {170, 170}));
  hand->tag = "TutorialHand";
  engine::AddImage(hand, {.sprite = "hand", .raycastTarget = false});
  hand->SetActive(false);
  t->hand = hand;
  t->swipeHint = hint;
}

}  // namespace

// The order of the steps matters. The camera comes first because the held ticket is placed from
// its view, the HUD before everything that uses its cards, canvas or counters, and the ticket
// manager before the booking is drawn.
void BuildTicketScene(engine::Scene&) {
  GameObject* camObject = minigame_kit::OpenScene({.fieldOfView = 55,
                                                   .nearClipPlane = 0.3f,
                                                   .background = look::kHall,
                                                   .position = {0, 8.5f, -7.5f},
                                                   .lookAt = {0, 1.0f, 6.5f}});

  BuildHall();
  BuildDesk();
  BuildDoor();

  // Both are empty until BuildHud fills them; after that, `held` serves the paper ticket and
  // `booking` the card on the left.
  Card booking, held;
  Hud hud = BuildHud(booking, held);
  BuildCountdown(hud.canvas);
  BuildFeedback(hud.canvas);
  BuildTutorial(hud.canvas);

  GameObject* managers = GameObject::Create("TicketManager");
  auto* desk = managers->AddComponent<TicketManager>();
  // Every reference the manager is given here is a hidden template or a marker in the world, apart
  // from the booking card, which follows below.
  desk->ticketTemplate = BuildTicketTemplate(held);
  desk->stamp = BuildStamp();
  // The paper is 0.03 thick, so at y 1.33 its underside is at 1.315, a little above the desk top
  // at 1.3. Set any lower, the two surfaces could flicker or cut into each other.
  desk->tableTicketTransform = Anchor("TableTicket", {0, 1.33f, 0.5f});
  // Held up just below the middle of the view, facing the clerk.
  const Vec3 eye = camObject->transform().position();
  const Vec3 forward = camObject->transform().forward();
  // The view slopes down by about 28.2 degrees, which puts the ticket near (0, 5.84, -4.50). The
  // paper is modelled lying flat, so the slope minus 90 stands it square to the view. As it hangs
  // below the middle, the extra 16.1 tilts it back up to face the eye, for about -45.7 in all.
  desk->screenTicketTransform = Anchor("ScreenTicket", eye + forward * 3.4f + Vec3{0, -1.05f, 0},
                                       {camObject->transform().eulerAngles().x - 90.0f + 16.1f, 0, 0});
  // The two ways out are level with each other on either side of the line, a little beyond the
  // desk.
  desk->leftExit = Anchor("LeftExit", {-9, 0, 3});
  desk->rightExit = Anchor("RightExit", {9, 0, 3});

  // The booking card carries the booking; it is drawn once the manager exists.
  auto* real = booking.root->AddComponent<TicketTicketController>();
  booking.root->AddComponent<engine::Animator>();
  // The flag, the widget lists and the manager's reference are all set before CreateReal, which
  // draws the booking onto this card. Called earlier, it would have no widgets to write to.
  real->isRealTicket = true;
  Fill(real, booking);
  desk->realTicket = booking.root;
  real->CreateReal();

  GameObject* line = GameObject::Create("TicketPlaceController");
  auto* place = line->AddComponent<TicketPlaceController>();
  place->characterTemplate = BuildCustomerTemplate();
  // Customers start outside the door, which is at x -9.8, and OutMid is the first point inside the
  // hall. Both lie close to the door's own z of 12, so the way in leads through its trigger.
  place->outSidesL.emplace_back(Anchor("Entrance", {-12, 0, 12}));
  place->outMid = Anchor("OutMid", {-5, 0, 12.5f});
  // Place 0 is the one at the desk, at z 2.2, and the line runs back in steps of 1.45 to place 8
  // at z 13.8. The half turn makes each customer face the clerk. The places lie on x 0, midway
  // between the rope posts.
  for (int i = 0; i < 9; ++i)
    place->inSides.emplace_back(
        Anchor("Place" + std::to_string(i), {0, 0, 2.2f + static_cast<float>(i) * 1.45f}, {0, 180, 0}));
  // The line's controller gets the rounds counter from the top bar.
  place->leftPanel = hud.rounds;

  BuildEndPanel(hud.canvas);
  GameObject::Create("SwipeFollower")->AddComponent<TicketFlick>();
}
