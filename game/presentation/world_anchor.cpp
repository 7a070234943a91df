#include "game/presentation/world_anchor.h"

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void WorldAnchor::Awake() { rect_ = GetComponent<engine::RectTransform>(); }

void WorldAnchor::LateUpdate() {
  const engine::GameObject* t = target.Get();
  const bool show = t && t->activeInHierarchy();
  if (engine::GameObject* c = content.Get(); c && c->activeSelf() != show) c->SetActive(show);
  if (!show || !rect_) return;
  const engine::Camera* cam = engine::Camera::main();
  const engine::Canvas* cv = canvas.Get();
  if (!cam || !cv) return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const float scale = cv->ScaleFor(w, h);
  if (!(scale > 0)) return;
  const engine::Vec3 p = cam->WorldToScreenPoint(t->transform().position() + worldOffset);
  rect_->SetAnchoredPosition({p.x / scale, (static_cast<float>(h) - p.y) / scale});
}
