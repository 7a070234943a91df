#include "game/scenes/city_tutorial_ui.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/presentation/world_anchor.h"
#include "game/progression/description_timer.h"
#include "game/progression/guided_tutorial.h"
#include "game/scenes/city_ui_widgets.h"
#include "game/simulation/pedestrian_movement.h"
#include "game/ui/pop_in.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using namespace city_ui;

// Over the HUD and the upgrade sheet, under the dialogs: a dialog opened
// while a pop-up shows covers it.
constexpr int kPopUpCanvasOrder = 15;
// Over the seat and station labels of the world, under the HUD.
constexpr int kWorldArrowCanvasOrder = 3;

constexpr Vec2 kCentre{0.5f, 0.5f}, kTop{0.5f, 1}, kBottom{0.5f, 0}, kTopLeft{0, 1}, kRight{1, 0.5f};
constexpr Vec2 kBubbleSize{720, 290};
// Long enough that a tap meant for the city does not dismiss a pop-up the
// player has not read.
constexpr float kDismissAfter = 1.5f;

enum class Tail { None, Up, Down };

struct PointerDef {
  const char* sprite = nullptr;  // "hand" (finger up) or "arrow" (pointing right); none without
  Vec2 anchor = kCentre;
  Vec2 position{0, 0};
  float rotation = 0;  // counter-clockwise degrees
  float size = 130;
};

struct PopUpDef {
  const char* title;
  const char* text;
  const char* icon;
  Color accent;
  Vec2 anchor;
  Vec2 position;
  Tail tail;
  float tailX;
  bool tapToContinue;  // the steps a tap dismisses; the others end by what the player does
  PointerDef pointer;
};

// clang-format off
const PopUpDef kPopUps[GuidedTutorial::kLastStep] = {
    // Above the station, clear of the road; its hand follows a passenger (PassengerHand).
    {"tutorial_title_1", "tutorial_1", "person", colors::kGreen, kTop, {0, -560}, Tail::Down, -200, true, {}},
    // Above the station as well: the bus it asks to tap drives on the road below.
    {"tutorial_title_2", "tutorial_2", "bus", colors::kOrange, kTop, {0, -560}, Tail::Down, 210, false, {}},
    {"tutorial_title_3", "tutorial_3", "bus", colors::kOrange, kBottom, {0, 520}, Tail::Down, 0, true,
     {"hand", kBottom, {110, 260}, 180, 120}},
    {"tutorial_title_4", "tutorial_4", "bus", colors::kOrange, kTop, {0, -560}, Tail::Down, 210, false, {}},
    {"tutorial_title_5", "tutorial_5", "home", colors::kBlue, kBottom, {0, 520}, Tail::Down, -290, true,
     {"hand", kBottom, {-235, 260}, 180, 120}},
    {"tutorial_title_6", "tutorial_6", "home", colors::kBlue, kTop, {0, -560}, Tail::Down, 210, false, {}},
    {"tutorial_title_7", "tutorial_7", "map", colors::kPurple, kTop, {40, -780}, Tail::Up, -290, true, {}},
    {"tutorial_title_8", "tutorial_8", "map", colors::kBlue, kTop, {40, -780}, Tail::Up, -290, false, {}},
};
// clang-format on

GameObject* Named(const char* name) {
  GameObject* o = GameObject::FindIncludingInactive(name);
  if (!o) engine::Log::Warning("tutorial: no \"", name, "\" in the city scene");
  return o;
}

GameObject* Descendant(GameObject* root, const std::string& name) {
  if (!root) return nullptr;
  for (engine::Transform* child : root->transform().children()) {
    if (child->gameObject()->name == name) return child->gameObject();
    if (GameObject* found = Descendant(child->gameObject(), name)) return found;
  }
  return nullptr;
}

Vec2 Direction(float degrees) {
  const float r = degrees * std::numbers::pi_v<float> / 180.0f;
  return {std::cos(r), std::sin(r)};
}

// A sprite with a dark rim, so gold and white read on the city and on the sheet alike.
void OutlinedPicture(GameObject* parent, const char* sprite, Color color, float rotation) {
  GameObject* rim = FillNode(parent, "Rim", -7);
  Picture(rim, sprite, colors::kNavy)->rotation = rotation;
  Picture(FillNode(parent, "Face"), sprite, color)->rotation = rotation;
}

// A pointer that nudges towards what it points at, for ever, in real time
// (it keeps moving while the game clock is paused by an advertisement).
GameObject* Pointer(GameObject* parent, const std::string& name, const PointerDef& d) {
  GameObject* o = Node(parent, {name, d.anchor, d.anchor, d.position, {d.size, d.size}});
  GameObject* motion = FillNode(o, "Motion");
  const bool hand = std::string_view(d.sprite) == "hand";
  // A hand's finger points along its "up"; an arrow along its "right".
  const Vec2 along = Direction(d.rotation + (hand ? 90.0f : 0.0f));
  if (hand) {
    // A ring that keeps spreading from the fingertip, as if tapping there.
    const float r = d.rotation * std::numbers::pi_v<float> / 180.0f;
    const Vec2 tip{-0.08f, 0.4f};  // from the centre, finger up
    const Vec2 at{0.5f + tip.x * std::cos(r) - tip.y * std::sin(r), 0.5f + tip.x * std::sin(r) + tip.y * std::cos(r)};
    GameObject* ring = Node(motion, {"TapRing", at, at, {0, 0}, {d.size * 0.55f, d.size * 0.55f}});
    Picture(ring, "ring", Color::Rgb(0xffc93c, 0.9f));
    engine::Tween::Scale(ring->transform(), 1.35f, 0.55f)
        .SetEase(engine::Ease::OutQuad)
        .SetLoops(-1, engine::LoopType::Restart)
        .SetRealTime();
  }
  OutlinedPicture(motion, d.sprite, hand ? Color::White() : colors::kGold, d.rotation);
  const float reach = d.size * 0.16f;
  engine::Tween::MoveLocal(motion->transform(), Vec3{along.x * reach, along.y * reach, 0}, 0.45f)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime();
  return o;
}

GameObject* Arrow(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, float rotation, float size = 120) {
  GameObject* arrow = Pointer(parent, name, {"arrow", anchor, position, rotation, size});
  arrow->SetActive(false);
  return arrow;
}

// The "Tap to continue" line, blinking gently once it shows.
GameObject* TapHint(GameObject* card) {
  GameObject* hint = Node(card, {"TapToContinue", {1, 0}, {1, 0}, {-170, 34}, {300, 40}});
  engine::Text* text = TermLabel(hint, "tutorial_tap_to_continue",
                                 {.size = 32, .color = colors::kInk, .align = engine::Text::Align::Right})
                           ->GetComponent<engine::Text>();
  // It blinks between two inks that both read on the white card; fading it
  // out made it pale grey on white.
  engine::Tween::Value(
      colors::kInk, colors::kMuted, 0.7f, [text](Color c) { text->color = c; }, hint)
      .SetEase(engine::Ease::InOutQuad)
      .SetLoops(-1, engine::LoopType::Yoyo)
      .SetRealTime();
  return hint;
}

// One pop-up: a full-screen holder (so its pointer can stand anywhere) with
// the speech bubble and the pointer. Built inactive: its DescriptionTimer
// starts counting when the tutorial first shows it.
GameObject* PopUp(GameObject* canvas, int step, const PopUpDef& d) {
  GameObject* popUp = FillNode(canvas, "TutorialPopUp" + std::to_string(step));
  popUp->SetActive(false);

  GameObject* bubble = Node(popUp, {"Bubble", d.anchor, d.anchor, d.position, kBubbleSize});
  bubble->AddComponent<PopIn>();
  DropShadow(bubble, {"Card", kCentre, kCentre, {0, 0}, kBubbleSize}, 48);
  if (d.tail != Tail::None) {
    const Vec2 edge = d.tail == Tail::Up ? Vec2{0.5f, 1} : Vec2{0.5f, 0};
    // A triangle whose base hides under the card.
    GameObject* tail = Node(bubble, {"Tail", edge, edge, {d.tailX, 0}, {100, 100}});
    Picture(tail, "play", colors::kCard)->rotation = d.tail == Tail::Up ? 90.0f : -90.0f;
  }
  GameObject* card = Node(bubble, {"Card", kCentre, kCentre, {0, 0}, kBubbleSize});
  Picture(card, "rounded", colors::kCard, 48);
  Picture(Node(card, {"Accent", {0, 1}, {1, 1}, {0, -16}, {-150, 10}}), "pill", d.accent);

  GameObject* badge = Node(card, {"Badge", {0, 0.5f}, {0, 0.5f}, {112, 6}, {156, 156}});
  Picture(FillNode(badge, "Glow", -26), "glow", Color{d.accent.r, d.accent.g, d.accent.b, 0.45f});
  Picture(FillNode(badge, "Disc"), "circle", d.accent);
  Picture(FillNode(badge, "Ring", 6), "ring", Color::Rgb(0xffffff, 0.9f));
  Picture(FillNode(badge, "Icon", 36), d.icon, Color::White());

  TermLabel(Node(card, {"Title", {0, 1}, {1, 1}, {105, -62}, {-270, 62}}), d.title,
            {.size = 46, .color = colors::kNavy, .align = engine::Text::Align::Left});
  GameObject* body = Node(card, {"Text", {0, 0}, {1, 1}, {105, -22}, {-270, -176}});
  TermLabel(body, d.text, {.size = 36, .color = colors::kInk, .bold = false, .align = engine::Text::Align::Left});
  body->GetComponent<engine::Text>()->wrap = true;

  auto* timer = popUp->AddComponent<DescriptionTimer>();
  timer->timer = kDismissAfter;
  if (d.tapToContinue) timer->Description = TapHint(card);
  if (d.pointer.sprite) Pointer(popUp, "Pointer", d.pointer);
  return popUp;
}

// An arrow that stands over a point of the world, on the world-arrow canvas.
GameObject* WorldArrow(GameObject* canvas, engine::Canvas* cv, const char* name, GameObject* target, float height,
                       const PointerDef& pointer) {
  GameObject* anchor = Node(canvas, {name, {0, 0}, {0, 0}, {0, 0}, {pointer.size, pointer.size}});
  auto* follow = anchor->AddComponent<WorldAnchor>();
  follow->target = target;
  follow->worldOffset = {0, height, 0};
  follow->canvas = cv;
  GameObject* content = FillNode(anchor, "Content");
  follow->content = content;
  PointerDef inside = pointer;
  inside.anchor = kCentre;
  inside.position = {0, 0};
  Pointer(content, "Pointer", inside);
  anchor->SetActive(false);
  return anchor;
}

// Keeps the hand of the first step on a passenger who is walking in view
// and can still be hurried, nearest the middle of the screen; without one
// (the first passengers are still on their way in) the hand waits hidden.
class PassengerPicker : public engine::Component {
 public:
  engine::Ref<WorldAnchor> follow;

  void Update() override {
    WorldAnchor* anchor = follow.Get();
    const engine::Camera* cam = engine::Camera::main();
    if (!anchor || !cam) return;
    const auto* current = anchor->target ? anchor->target->GetComponent<PedestrianMovement>() : nullptr;
    if (current && Hurriable(*current, *cam)) return;
    const Vec2 middle{static_cast<float>(engine::Screen::width()) * 0.5f,
                      static_cast<float>(engine::Screen::height()) * 0.5f};
    PedestrianMovement* best = nullptr;
    float bestDistance = 0;
    // The walkers are few among thousands of objects, and the search runs
    // every frame while none of them is in view: look them up only when one
    // was added. Kept in the scene's order, as the search gives them.
    if (walkersSeen_ != PedestrianMovement::awakened) {
      walkersSeen_ = PedestrianMovement::awakened;
      walkers_.clear();
      for (PedestrianMovement* p : engine::FindObjectsOfType<PedestrianMovement>(true)) walkers_.emplace_back(p);
    }
    for (const engine::Ref<PedestrianMovement>& walker : walkers_) {
      PedestrianMovement* p = walker.Get();
      if (!p || p->gameObject()->IsDestroyed() || !Hurriable(*p, *cam)) continue;
      const engine::Vec3 at = cam->WorldToScreenPoint(p->transform().position());
      const float d = (Vec2{at.x, at.y} - middle).Length();
      if (!best || d < bestDistance) best = p, bestDistance = d;
    }
    anchor->target = best ? best->gameObject() : nullptr;
  }

 private:
  static bool Hurriable(const PedestrianMovement& p, const engine::Camera& cam) {
    if (!p.gameObject()->activeInHierarchy() || p.wasInStation || p.isRunning) return false;
    const engine::Vec3 at = cam.WorldToScreenPoint(p.transform().position());
    const float w = static_cast<float>(engine::Screen::width()), h = static_cast<float>(engine::Screen::height());
    // Inside the screen, away from its edges and the HUD rows at the top and bottom.
    return at.z > 0 && at.x > w * 0.1f && at.x < w * 0.9f && at.y > h * 0.2f && at.y < h * 0.8f;
  }

  std::vector<engine::Ref<PedestrianMovement>> walkers_;
  uint64_t walkersSeen_ = ~uint64_t{0};
};

GameObject* Canvas(const char* name, int order, engine::Canvas** out = nullptr) {
  GameObject* o = GameObject::Create(name);
  o->AddComponent<engine::RectTransform>();
  auto* cv = o->AddComponent<engine::Canvas>();
  cv->sortingOrder = order;
  if (out) *out = cv;
  return o;
}

// The arrow beside an upgrade card's buy button, inside the card so that it
// scrolls with the list.
GameObject* CardArrow(const char* card, const char* name) {
  GameObject* c = Named(card);
  return c ? Arrow(c, name, kRight, {-400, 0}, 0, 100) : nullptr;
}

void WireCounter(GuidedTutorial& t, GameObject* const* popUps) {
  t.popUps.assign(1, {});  // step k is entry k
  for (int k = 0; k < GuidedTutorial::kLastStep; ++k) t.popUps.emplace_back(popUps[k]);
  // Every dialog keeps the pop-ups back, and so do the screens that come
  // over the dialogs; the welcome-back panel freezes them instead.
  if (GameObject* dialogs = Named("DialogPanels"))
    for (engine::Transform* child : dialogs->transform().children())
      if (child->gameObject()->name != "WelcomeBackPanel") t.Panels.emplace_back(child->gameObject());
  for (const char* overlay : {"AdRewardPanel", "VIPPanel"})
    if (GameObject* o = Named(overlay)) t.Panels.emplace_back(o);
  t.WelcomeBackPanel = Named("WelcomeBackPanel");
  t.Plane = Named("PlaneButton");
  t.QuestIsReady = Descendant(Named("QuestsButton"), "NotificationBadge");
  t.BusPanel = Named("BusPanel");
  t.StationPanel = Named("StationPanel");
  t.MapPanel = Named("MapPanel");
  t.MapIsReady = Named("MapNotification");
}

}  // namespace

void BuildCityTutorial() {
  engine::Canvas* worldCanvas = nullptr;
  GameObject* world = Canvas("TutorialWorldArrows", kWorldArrowCanvasOrder, &worldCanvas);
  GameObject* busArrow1 =
      WorldArrow(world, worldCanvas, "BusArrow1", Named("BusStopSign"), 4.2f, {"arrow", kCentre, {0, 0}, -90, 130});
  GameObject* busArrow2 =
      WorldArrow(world, worldCanvas, "BusArrow2", Named("Bus0"), 10.5f, {"hand", kCentre, {0, 0}, 180, 130});

  engine::Canvas* popUpCanvas = nullptr;
  GameObject* canvas = Canvas("TutorialCanvas", kPopUpCanvasOrder, &popUpCanvas);
  // The HUD arrows first, so that a pop-up that happens to overlap one stays readable.
  GameObject* questArrow = Arrow(canvas, "QuestArrow", kTopLeft, {255, -570}, 180);
  GameObject* mapArrow = Arrow(canvas, "MapPanelnArrow", kTopLeft, {255, -400}, 180);
  GameObject* busPanelArrow = Arrow(canvas, "BusPanelArrow", kBottom, {0, 300}, -90);
  GameObject* stationPanelArrow = Arrow(canvas, "StationPanelnArrow", kBottom, {-345, 300}, -90);
  GameObject* busCapacityArrow = CardArrow("BusCapacityCard", "BusCapasityArrow");
  GameObject* stationCapacityArrow = CardArrow("StationCapacityCard", "StationCapasityArrow");

  GameObject* popUps[GuidedTutorial::kLastStep] = {};
  for (int k = 0; k < GuidedTutorial::kLastStep; ++k) popUps[k] = PopUp(canvas, k + 1, kPopUps[k]);
  // The first step asks to tap the passengers: its hand is on one of them.
  GameObject* passengerHand =
      WorldArrow(popUps[0], popUpCanvas, "PassengerHand", nullptr, 1.2f, {"hand", kCentre, {0, 0}, 0, 130});
  passengerHand->AddComponent<PassengerPicker>()->follow = passengerHand->GetComponent<WorldAnchor>();
  passengerHand->SetActive(true);  // shown with its pop-up, while it has a passenger

  auto* tutorial = GameObject::Create("TutorialCounter")->AddComponent<GuidedTutorial>();
  WireCounter(*tutorial, popUps);
  tutorial->BusArrow1 = busArrow1;
  tutorial->BusArrow2 = busArrow2;
  tutorial->QuestArrow = questArrow;
  tutorial->MapPanelArrow = mapArrow;
  tutorial->BusPanelArrow = busPanelArrow;
  tutorial->StationPanelArrow = stationPanelArrow;
  tutorial->BusCapacityArrow = busCapacityArrow;
  tutorial->StationCapacityArrow = stationCapacityArrow;
}
