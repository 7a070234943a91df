/*
 * Turns the active canvases into one flat list of nodes, parents before children, and routes the
 * mouse and wheel through it. Layout starts each root canvas and AddNode works down the tree,
 * passing on scale, tint and clip. HitNode searches the list from its end, and HandlersFor climbs
 * from the hit object to the components that want the input. OnFrameBegin lays out if needed, then
 * Pointer carries a press or drag across frames. Nodes hold raw object pointers, so the list is
 * emptied when an object is destroyed.
 */
#include "ui_system.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/script_player.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handler.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"

namespace engine {
namespace {

Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.xMax(), b.xMax()), y1 = std::min(a.yMax(), b.yMax());
  return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Stacks the active children that have a RectTransform downwards in child order, with y as the
// distance used from the top edge. Their anchors, pivot and position are overwritten on each
// layout; their heights are read and kept.
void ApplyVerticalLayout(GameObject& o, const VerticalLayoutGroup& g, RectTransform* own) {
  float y = g.paddingTop;
  for (Transform* child : o.transform().children()) {
    GameObject* c = child->gameObject();
    if (!c->activeSelf()) continue;
    auto* rt = c->GetComponent<RectTransform>();
    if (!rt) continue;
    float h = rt->sizeDelta.y;
    rt->anchorMin = {g.stretchWidth ? 0.0f : 0.5f, 1};
    rt->anchorMax = {g.stretchWidth ? 1.0f : 0.5f, 1};
    rt->pivot = {0.5f, 1};
    // With stretched anchors this is the difference from the parent's width. Paddings of 20 left
    // and 10 right make the child 30 narrower, and the shift of 5 below turns that into the two
    // gaps.
    if (g.stretchWidth) rt->sizeDelta.x = -(g.paddingLeft + g.paddingRight);
    rt->SetAnchoredPosition({(g.paddingLeft - g.paddingRight) * 0.5f, -y});
    y += h + g.spacing;
  }
  if (g.fitContent && own) {
    // The loop also adds spacing after the last child, which is taken off here. Top 10, two
    // children of 50, spacing 5 and bottom 10 give y = 120 and a total of 125.
    float total = y - (y > g.paddingTop ? g.spacing : 0) + g.paddingBottom;
    // Only a rectangle with equal top and bottom anchors has a free height.
    if (own->anchorMin.y == own->anchorMax.y) own->sizeDelta.y = total;
  }
}

}  // namespace

UiSystem::UiSystem() {
  // Touch the input service first so it samples before we read it each frame.
  (void)Screen::width();
  // Scripts tap widgets by name at their visible centre. The resolver lives
  // as long as this engine's script player.
  ScriptPlayer::Get().AddResolver([](GameObject& o) { return UI::ScreenCenterOf(o); });
  ScriptPlayer::Get().AddRectResolver([](GameObject& o) { return UI::ScreenRectOf(o); });
}

void UiSystem::Register(Canvas* c) {
  for (auto& r : canvases_)
    if (r.Get() == c) return;
  canvases_.push_back(Ref<Canvas>(c));
}

void UiSystem::Unregister(Canvas* c) {
  std::erase_if(canvases_, [c](const Ref<Canvas>& r) { return !r || r.Get() == c; });
}

void UiSystem::OnObjectDestroyed(GameObject& object) {
  // The press and drag are dropped but captured stays set, so the rest of the gesture still
  // belongs to the interface until the button is released.
  if (pressObject_.Get() == &object) {
    press_.Reset();
    drag_.Reset();
    pressObject_.Reset();
  }
  // The laid-out nodes point at objects; one of them may be this one. Until
  // the next layout there is nothing to hit.
  nodes_.clear();
  clips_.clear();
  roots_.clear();
}

// Rebuilds the list from nothing, so node pointers from NodeOf must not be kept across a call.
void UiSystem::Layout() {
  nodes_.clear();
  clips_.clear();
  std::erase_if(canvases_, [](const Ref<Canvas>& r) { return !r; });
  std::vector<Canvas*>& roots = roots_;
  roots.clear();
  for (auto& r : canvases_) {
    Canvas* c = r.Get();
    if (!c->isActiveAndEnabled()) continue;
    // A canvas below another canvas is drawn as part of its parent.
    Transform* p = c->transform().parent();
    bool nested = false;
    for (; p; p = p->parent())
      if (p->gameObject()->GetComponent<Canvas>()) nested = true;
    if (!nested) roots.push_back(c);
  }
  // Stable insertion sort: a handful of canvases, and no temporary buffer
  // (std::stable_sort allocates one every frame).
  for (size_t i = 1; i < roots.size(); ++i)
    for (size_t j = i; j > 0 && roots[j - 1]->sortingOrder > roots[j]->sortingOrder; --j)
      std::swap(roots[j - 1], roots[j]);

  const int w = Screen::width(), h = Screen::height();
  // The root with the lowest sorting order supplies the scale for the drag threshold and the
  // facade's conversions.
  firstScale_ = roots.empty() ? 1.0f : roots.front()->ScaleFor(w, h);
  for (Canvas* c : roots) {
    float scale = c->ScaleFor(w, h);
    Vec2 size = c->SizeFor(w, h);
    GameObject& o = *c->gameObject();
    UiNode root;
    root.object = &o;
    root.rect = o.GetComponent<RectTransform>();
    root.local = {0, 0, size.x, size.y};
    root.canvasRect = root.local;
    // A root always covers the whole window; the anchors and size of its own RectTransform are not
    // read.
    root.screenRect = {0, 0, static_cast<float>(w), static_cast<float>(h)};
    root.pixelScale = scale;
    if (root.rect) {
      root.rect->canvasRect_ = root.canvasRect;
      root.rect->screenRect_ = root.screenRect;
    }
    int index = static_cast<int>(nodes_.size());
    nodes_.push_back(root);
    if (auto* g = o.GetComponent<VerticalLayoutGroup>()) ApplyVerticalLayout(o, *g, nullptr);
    for (Transform* child : o.transform().children())
      AddNode(*child->gameObject(), index, -1, scale, static_cast<float>(h));
  }
}

void UiSystem::AddNode(GameObject& o, int parentIndex, int clip, float canvasScale, float screenH) {
  if (!o.activeSelf()) return;
  // A copy, because a reference into the vector would no longer hold once push_back below makes it
  // grow.
  const UiNode parent = nodes_[static_cast<size_t>(parentIndex)];
  UiNode n;
  n.object = &o;
  n.parent = parentIndex;
  n.clip = clip;
  n.rect = o.GetComponent<RectTransform>();
  // The group sizes this object from its children before its rectangle is known.
  if (auto* g = o.GetComponent<VerticalLayoutGroup>(); g && g->enabled()) ApplyVerticalLayout(o, *g, n.rect);
  Vec2 k{1, 1};
  if (n.rect) {
    n.local = RectTransform::LocalRect(parent.local, n.rect->anchorMin, n.rect->anchorMax, n.rect->pivot,
                                       n.rect->sizeDelta, n.rect->anchoredPosition());
    Vec3 ls = o.transform().localScale;
    // The press scale multiplies the object's own, and children inherit it through s and t, so a
    // pressed button shrinks with its label.
    k = {ls.x * n.rect->pressScale, ls.y * n.rect->pressScale};
  } else {
    n.local = parent.local;  // a plain object groups its children over the parent
  }
  Vec2 pivot = n.rect ? n.rect->pivot : Vec2{0.5f, 0.5f};
  Vec2 P{n.local.x + n.local.width * pivot.x, n.local.y + n.local.height * pivot.y};
  n.s = {k.x * parent.s.x, k.y * parent.s.y};
  // Scaling about the pivot must leave the pivot in place. With P.x = 100, k.x = 0.9 and an
  // unscaled parent, t.x is 10: point 100 maps to 90 + 10 = 100, and point 0 to 10.
  n.t = {P.x * (1 - k.x) * parent.s.x + parent.t.x, P.y * (1 - k.y) * parent.s.y + parent.t.y};
  float x0 = n.local.x * n.s.x + n.t.x, x1 = n.local.xMax() * n.s.x + n.t.x;
  float y0 = n.local.y * n.s.y + n.t.y, y1 = n.local.yMax() * n.s.y + n.t.y;
  // A negative scale swaps the two ends, so the lower one is picked and the size made positive.
  n.canvasRect = {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  // Canvas y runs up and window y down, so the window top comes from yMax: height 1000, scale 2
  // and yMax 400 give 200.
  n.screenRect = {n.canvasRect.x * canvasScale, screenH - n.canvasRect.yMax() * canvasScale,
                  n.canvasRect.width * canvasScale, n.canvasRect.height * canvasScale};
  n.pixelScale = canvasScale * std::fabs(n.s.y);
  n.tint = parent.tint;
  // The tint is handed down to the children, so a disabled button also tints its icon and label.
  if (auto* sel = o.GetComponent<Selectable>(); sel && sel->enabled()) n.tint = Mul(n.tint, sel->StateTint());
  if (n.rect) {
    n.rect->canvasRect_ = n.canvasRect;
    n.rect->screenRect_ = n.screenRect;
    n.rect->canvasPivot_ = {P.x * parent.s.x + parent.t.x, P.y * parent.s.y + parent.t.y};
    n.rect->parentLocal_ = parent.local;
    n.rect->parentS_ = parent.s;
    n.rect->parentT_ = parent.t;
  }
  int index = static_cast<int>(nodes_.size());
  // Added before its children: later nodes are drawn on top, and HitNode depends on that order.
  nodes_.push_back(n);

  int childClip = clip;
  if (auto* sr = o.GetComponent<ScrollRect>(); sr && sr->enabled()) {
    // A list inside a list shows only where both do. The new clip applies to the children; this
    // node keeps the outer one.
    Rect r = clip >= 0 ? Intersect(clips_[static_cast<size_t>(clip)], n.screenRect) : n.screenRect;
    childClip = static_cast<int>(clips_.size());
    clips_.push_back(r);
  }
  for (Transform* child : o.transform().children())
    AddNode(*child->gameObject(), index, childClip, canvasScale, screenH);
}

// Searches from the topmost node down and returns the first with an enabled raycast target under
// the point, or -1. Colour is not looked at, so a fully transparent image still takes the hit.
int UiSystem::HitNode(Vec2 p) const {
  for (int i = static_cast<int>(nodes_.size()) - 1; i >= 0; --i) {
    const UiNode& n = nodes_[static_cast<size_t>(i)];
    if (!n.screenRect.Contains(p)) continue;
    if (n.clip >= 0 && !clips_[static_cast<size_t>(n.clip)].Contains(p)) continue;
    for (auto& c : n.object->components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (g && g->enabled() && g->raycastTarget) return i;
    }
  }
  return -1;
}

const UiNode* UiSystem::NodeOf(const GameObject* o) const {
  for (auto& n : nodes_)
    if (n.object == o) return &n;
  return nullptr;
}

// Climbs from the object towards the root, filling each slot with the first component that wants
// it. The slots are independent, so a child can take the press while a parent takes the drag.
UiSystem::Handlers UiSystem::HandlersFor(GameObject* o) const {
  Handlers h;
  for (Transform* t = o ? &o->transform() : nullptr; t; t = t->parent()) {
    for (auto& c : t->gameObject()->components()) {
      if (!c->isActiveAndEnabled()) continue;
      auto* ph = dynamic_cast<PointerHandler*>(c.get());
      if (!ph) continue;
      if (!h.press && ph->WantsPress()) h.press = c.get();
      if (!h.drag && ph->WantsDrag()) h.drag = c.get();
      if (!h.scroll && ph->WantsScroll()) h.scroll = c.get();
    }
    if (t->gameObject()->GetComponent<Canvas>() && !t->parent()) break;
  }
  return h;
}

void UiSystem::OnFrameBegin() {
  // Hit-testing needs rectangles. A rendered frame lays out as it draws, so
  // taps are tested against what was on screen; headless, nothing draws, so
  // the layout is made here, but only in frames with pointer activity (a
  // full layout of the main screen every frame would cost more than the
  // whole simulation).
  const bool pointerBusy = Input::GetMouseButtonDown(0) || Input::GetMouseButton(0) || Input::GetMouseButtonUp(0) ||
                           Input::mouseScrollDelta() != 0 || Input::touchCount() > 0 || captured || press_;
  // When rendering, the list is empty only before the first layout, after an object was destroyed,
  // or with no active canvas.
  if (Engine::Get().headless() ? pointerBusy : nodes_.empty()) Layout();
  // With no button, scroll or touch and nothing held, the pointer can only
  // hover: whether it is over the interface is all there is to learn.
  if (!pointerBusy) {
    pointerOver = HitNode(Input::mousePosition()) >= 0;
    return;
  }
  Pointer();
}

// The press component gets its pointer-up in any case, but a click only if the release point still
// leads to that same component. Sliding off a button before letting go therefore cancels it.
void UiSystem::EndPress(Vec2 pos, bool allowClick) {
  Component* press = press_.Get();
  if (press && press->isActiveAndEnabled()) {
    auto* ph = dynamic_cast<PointerHandler*>(press);
    ph->OnPointerUp(pos);
    if (allowClick) {
      int hit = HitNode(pos);
      Handlers now = HandlersFor(hit >= 0 ? nodes_[static_cast<size_t>(hit)].object : nullptr);
      if (now.press == press) ph->OnPointerClick(pos);
    }
  }
  press_.Reset();
}

void UiSystem::Pointer() {
  const Vec2 pos = Input::mousePosition();
  const int hit = HitNode(pos);
  GameObject* hitObject = hit >= 0 ? nodes_[static_cast<size_t>(hit)].object : nullptr;

  if (Input::GetMouseButtonDown(0)) {
    Handlers h = HandlersFor(hitObject);
    // Any hit captures the pointer, even one without a handler, so a press on a plain panel counts
    // as the interface's until release.
    captured = hitObject != nullptr;
    press_ = h.press;
    drag_ = h.drag;
    pressObject_ = hitObject;
    pressStart_ = lastPos_ = pos;
    dragging_ = false;
    if (h.press) dynamic_cast<PointerHandler*>(h.press)->OnPointerDown(pos);
  }

  if (captured && (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0))) {
    Vec2 delta = pos - lastPos_;
    // 18 canvas units, but at least 6 pixels: a scale of 2 gives 36, a scale of 0.25 would give
    // 4.5 and gets 6.
    const float threshold = std::max(6.0f, 18.0f * firstScale_);
    Component* drag = drag_.Get();
    if (drag && drag->isActiveAndEnabled()) {
      auto* dh = dynamic_cast<PointerHandler*>(drag);
      if (!dragging_ && (pos - pressStart_).Length() >= threshold) {
        dragging_ = true;
        // A drag taken over by another handler ends the press without a click.
        if (press_.Get() && press_.Get() != drag) EndPress(pos, false);
        dh->OnBeginDrag(pressStart_);
        // The first step covers the whole way since the press, so the content does not trail the
        // pointer by the threshold.
        delta = pos - pressStart_;
      }
      if (dragging_ && (delta.x != 0 || delta.y != 0)) dh->OnDrag(pos, delta);
    }
    lastPos_ = pos;
  }

  if (Input::GetMouseButtonUp(0) && captured) {
    // A component that takes both press and drag may still be clicked after dragging. If another
    // handler took the drag over, press_ is already empty and nothing is sent.
    EndPress(pos, !dragging_ || press_.Get() == drag_.Get());
    if (dragging_) {
      if (Component* drag = drag_.Get(); drag && drag->isActiveAndEnabled())
        dynamic_cast<PointerHandler*>(drag)->OnEndDrag(pos);
    }
    drag_.Reset();
    pressObject_.Reset();
    dragging_ = false;
    captured = false;
  } else if (captured && !Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
    // The release was lost (window focus): let go without a click.
    EndPress(pos, false);
    captured = false;
  }

  if (float steps = Input::mouseScrollDelta(); steps != 0 && hitObject) {
    if (Component* s = HandlersFor(hitObject).scroll) dynamic_cast<PointerHandler*>(s)->OnScroll(steps);
  }
  pointerOver = hitObject != nullptr;
}

// ------------------------------------------------------------ the facade

namespace {
UiSystem* Ui() { return Engine::Current() ? &Engine::Get().Service<UiSystem>() : nullptr; }
}  // namespace

bool UI::IsPointerOverUI() {
  UiSystem* ui = Ui();
  // A captured pointer counts even after it has been dragged off the interface.
  return ui && (ui->pointerOver || ui->captured);
}
bool UI::pointerCaptured() {
  UiSystem* ui = Ui();
  return ui && ui->captured;
}
std::optional<Vec2> UI::ScreenCenterOf(GameObject& object) {
  if (auto r = ScreenRectOf(object)) return r->center();
  return std::nullopt;
}
std::optional<Rect> UI::ScreenRectOf(GameObject& object) {
  UiSystem* ui = Ui();
  if (!ui || !object.activeInHierarchy()) return std::nullopt;
  // Lays out afresh, so the answer reflects changes made since the last frame, at the cost of a
  // full layout per call.
  ui->Layout();
  const UiNode* n = ui->NodeOf(&object);
  if (!n) return std::nullopt;
  Rect r = n->screenRect;
  if (n->clip >= 0) {
    // Only the visible part of an object in a scrolled list can be tapped.
    const Rect& c = ui->clips()[static_cast<size_t>(n->clip)];
    float x0 = std::max(r.x, c.x), y0 = std::max(r.y, c.y);
    float x1 = std::min(r.xMax(), c.xMax()), y1 = std::min(r.yMax(), c.yMax());
    if (x1 <= x0 || y1 <= y0) return std::nullopt;
    r = {x0, y0, x1 - x0, y1 - y0};
  }
  return r;
}
GameObject* UI::HitTest(Vec2 p) {
  UiSystem* ui = Ui();
  if (!ui) return nullptr;
  // Tests against the last layout; call RefreshLayout first if objects have moved since.
  int i = ui->HitNode(p);
  return i >= 0 ? ui->nodes()[static_cast<size_t>(i)].object : nullptr;
}
void UI::RefreshLayout() {
  if (UiSystem* ui = Ui()) ui->Layout();
}
Vec2 UI::ScreenToCanvas(Vec2 px) {
  float s = canvasScale();
  // With height 1000 and scale 2, pixel (100, 200) becomes canvas point (50, 400).
  return {px.x / s, (static_cast<float>(Screen::height()) - px.y) / s};
}
Vec2 UI::CanvasToScreen(Vec2 c) {
  float s = canvasScale();
  return {c.x * s, static_cast<float>(Screen::height()) - c.y * s};
}
float UI::canvasScale() {
  UiSystem* ui = Ui();
  return ui ? ui->firstCanvasScale() : 1.0f;
}

}  // namespace engine
