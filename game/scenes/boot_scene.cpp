/*
 * Builds the loading screen in code: a painted street backdrop, a title card and a progress bar
 * with a bus riding on its fill. Node places a rectangle, and Picture or Label puts an image or a
 * text on it. BuildBootScene creates the localization object before the labels that use terms,
 * then hands the finished bar to BootScreen and puts SceneRedirect on an object of its own.
 */
#include "game/scenes/boot_scene.h"

#include "engine/game_object.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/boot/boot_screen.h"
#include "game/boot/scene_redirect.h"
#include "game/ui/localization_man.h"
#include "game/ui/progress_bar.h"

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;

// Filled in by position, so the field order matters. With equal anchors size is the real size;
// with spread anchors it is added to the stretched area, so {0, 0} fills that area exactly.
struct NodeDef {
  const char* name;
  Vec2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vec2 position{0, 0};
  Vec2 size{100, 100};
};

// A null parent makes a root object. The pivot is fixed at the centre, so position moves the
// middle of the rectangle.
GameObject* Node(GameObject* parent, const NodeDef& d) {
  return engine::CreateUiObject(d.name, parent ? &parent->transform() : nullptr,
                                {d.anchorMin, d.anchorMax, {0.5f, 0.5f}, d.position, d.size});
}

engine::Image* Picture(GameObject* o, const char* sprite, Color color, float radius = 24) {
  return engine::AddImage(o, {.sprite = sprite, .color = color, .cornerRadius = radius, .raycastTarget = false});
}

engine::Text* Label(GameObject* o, const char* text, float size, Color color, bool bold = true) {
  return engine::AddText(o, {.text = text, .fontSize = size, .color = color, .bold = bold});
}

}  // namespace

void BuildBootScene(engine::Scene&) {
  GameObject::Create("LocalizationMan")->AddComponent<LocalizationMan>();
  GameObject* canvasObject = GameObject::Create("BootCanvas");
  canvasObject->AddComponent<engine::RectTransform>();
  canvasObject->AddComponent<engine::Canvas>();

  GameObject* sky = Node(canvasObject, {"Background", {0, 0}, {1, 1}, {0, 0}, {0, 0}});
  Picture(sky, "rect", Color::Rgb(0x2f80ed));
  GameObject* ground = Node(canvasObject, {"Ground", {0, 0}, {1, 0.36f}, {0, 0}, {0, 0}});
  Picture(ground, "rect", Color::Rgb(0x27ae60));
  // Covers the top strip of the ground, from 0.30 to 0.36 of the height, so it has to come after
  // it.
  GameObject* road = Node(canvasObject, {"Road", {0, 0.30f}, {1, 0.36f}, {0, 0}, {0, 0}});
  Picture(road, "rect", Color::Rgb(0x4f4f4f));
  GameObject* sun = Node(canvasObject, {"Sun", {0.8f, 0.86f}, {0.8f, 0.86f}, {0, 0}, {220, 220}});
  Picture(sun, "glow", Color::Rgb(0xffe27a));

  GameObject* card = Node(canvasObject, {"TitleCard", {0.5f, 0.62f}, {0.5f, 0.62f}, {0, 0}, {860, 520}});
  Picture(card, "rounded", Color::Rgb(0xffffff, 0.96f), 64);
  GameObject* icon = Node(card, {"BusIcon", {0.5f, 1}, {0.5f, 1}, {0, -150}, {260, 200}});
  Picture(icon, "bus", Color::Rgb(0xf2c94c));
  GameObject* title = Node(card, {"Title", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -40}, {800, 160}});
  auto* titleText = Label(title, "DEPOT", 150, Color::Rgb(0x1b3a6b));
  titleText->shadow = true;
  GameObject* tagline = Node(card, {"Tagline", {0.5f, 0}, {0.5f, 0}, {0, 90}, {800, 80}});
  engine::LocalizeLabel(Label(tagline, "", 46, Color::Rgb(0x5b6b82), false), "boot_tagline");

  GameObject* barBack = Node(canvasObject, {"LoadingBar", {0.5f, 0.2f}, {0.5f, 0.2f}, {0, 0}, {640, 56}});
  Picture(barBack, "pill", Color::Rgb(0x000000, 0.35f));
  // A fixed size rather than stretched: the bus rides on it before the first layout too.
  GameObject* barFill = Node(barBack, {"Fill", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {628, 44}});
  auto* fill = Picture(barFill, "pill", Color::Rgb(0xf2c94c));
  // fillAmount cuts the picture only in the Filled type; zero starts the bar empty.
  fill->type = engine::Image::Type::Filled;
  fill->fillMethod = engine::Image::FillMethod::Horizontal;
  fill->fillAmount = 0;
  // The bus rides above the bar at the edge of its fill.
  GameObject* busMarker = Node(barBack, {"BusMarker", {0.5f, 0.5f}, {0.5f, 0.5f}, {-314, 0}, {96, 72}});
  // The marker starts at -314, half of the 628-wide fill, which is its left end. The picture is a
  // child raised by 64, so moving the marker along the bar keeps the bus above it.
  Picture(Node(busMarker, {"Bus", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 64}, {96, 72}}), "bus", Color::Rgb(0xffffff));
  auto* progress = barBack->AddComponent<ProgressBar>();
  progress->content = fill;
  progress->IconOnEdge = true;
  // The empty marker is what moves, not the bus picture.
  progress->edgeIcon = busMarker->GetComponent<engine::RectTransform>();
  GameObject* loading = Node(canvasObject, {"LoadingText", {0.5f, 0.2f}, {0.5f, 0.2f}, {0, -80}, {640, 70}});
  engine::LocalizeLabel(Label(loading, "", 44, Color::White()), "ui_loading");

  auto* screen = canvasObject->AddComponent<BootScreen>();
  screen->bar = progress;

  GameObject* loader = GameObject::Create("SceneRedirect");
  loader->AddComponent<SceneRedirect>();
}
