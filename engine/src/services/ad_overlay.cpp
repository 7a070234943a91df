/*
 * Builds the full-screen advertisement from ordinary UI objects and keeps its countdown current.
 * Open creates the tree, wires its two buttons to the caller's actions and keeps handles to the
 * parts that change. Update and Close work through those handles. No time is kept here: the caller
 * passes in the seconds left and decides what a press of the close button does.
 */
#include "services/ad_overlay.h"

#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

constexpr int kAboveEverything = 1000;

// Both anchors sit on the same point, so the box keeps a fixed size and position is an offset from
// that point of the parent.
GameObject* Box(GameObject* parent, const char* name, Vec2 anchor, Vec2 position, Vec2 size) {
  GameObject* o = GameObject::Create(name, &parent->transform());
  auto* rect = o->AddComponent<RectTransform>();
  rect->Anchor(anchor, anchor);
  rect->sizeDelta = size;
  rect->SetAnchoredPosition(position);
  return o;
}

Text* Label(GameObject* o, const std::string& text, float size) {
  auto* t = o->AddComponent<Text>();
  t->text = text;
  t->fontSize = size;
  t->color = Color::White();
  // Labels let taps through, so a press on the cross or the title reaches the button behind it.
  t->raycastTarget = false;
  return t;
}

}  // namespace

void AdOverlay::Open(const std::string& title, const std::string& note, Actions actions) {
  // A second Open replaces the first tree instead of stacking another on top.
  Close();
  GameObject* root = GameObject::Create("AdOverlay");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>()->sortingOrder = kAboveEverything;
  // The overlay has to outlive a scene change, because the showing it belongs to does.
  DontDestroyOnLoad(root);

  GameObject* body = GameObject::Create("AdBody", &root->transform());
  body->AddComponent<RectTransform>()->Fill();
  auto* back = body->AddComponent<Image>();
  back->sprite = "rect";
  back->color = Color::Rgb(0x101018, 0.96f);
  auto* bodyButton = body->AddComponent<Button>();
  bodyButton->pressedScale = 1.0f;
  bodyButton->onClick.Add(this, [click = actions.click] {
    // An empty std::function throws when called, so an action left unset is skipped.
    if (click) click();
  });

  Label(Box(root, "AdTitle", {0.5f, 0.5f}, {0, 120}, {900, 160}), title, 72)->bold = true;
  if (!note.empty()) Label(Box(root, "AdNote", {0.5f, 0.5f}, {0, -160}, {900, 120}), note, 36);
  countdown_ = Label(Box(root, "AdCountdown", {0.5f, 0.5f}, {0, -40}, {900, 100}), "", 48);

  GameObject* close = Box(root, "AdCloseButton", {1, 1}, {-110, -110}, {140, 140});
  auto* closeBack = close->AddComponent<Image>();
  closeBack->sprite = "circle";
  closeBack->color = Color::Rgb(0xffffff, 0.9f);
  close->AddComponent<Button>()->onClick.Add(this, [done = actions.close] {
    if (done) done();
  });
  Text* cross = Label(Box(close, "X", {0.5f, 0.5f}, {0, 0}, {140, 140}), "X", 64);
  cross->color = Color::Rgb(0x101018);
  close->SetActive(false);

  root_ = root;
  closeButton_ = close;
  // Update never computes -1, so its first call after Open always writes the label.
  shownSeconds_ = -1;
}

void AdOverlay::Update(float secondsLeft) {
  if (!root_) return;
  // Rounding up keeps the close button hidden until time has really run out: 4.2 shows as 5 s, 0.3
  // as 1 s, and only 0 reveals the button.
  const int seconds = static_cast<int>(std::ceil(std::max(0.0f, secondsLeft)));
  if (seconds == shownSeconds_) return;
  shownSeconds_ = seconds;
  if (Text* t = countdown_.Get()) t->text = seconds > 0 ? std::to_string(seconds) + " s" : "";
  if (GameObject* close = closeButton_.Get()) close->SetActive(seconds == 0);
}

void AdOverlay::Close() {
  // The handle yields null if the tree is already gone, so closing twice does nothing.
  if (GameObject* root = root_.Get()) Destroy(root);
  root_.Reset();
  countdown_.Reset();
  closeButton_.Reset();
}

}  // namespace engine
