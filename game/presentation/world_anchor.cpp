#include "game/presentation/world_anchor.h"

#include "engine/bit_cast.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void WorldAnchor::Awake() { rect_ = GetComponent<engine::RectTransform>(); }

void WorldAnchor::LateUpdate() {
  const engine::GameObject* t = target.Get();
  const bool show = t && t->activeInHierarchy();
  if (engine::GameObject* c = content.Get(); c && c->activeSelf() != show) c->SetActive(show);
  // Most anchors wait hidden (buses away): they return here, before any of
  // the placing's work.
  if (show && rect_) Place(*t);
}

void WorldAnchor::Place(const engine::GameObject& t) {
  const engine::Camera* cam = engine::Camera::main();
  const engine::Canvas* cv = canvas.Get();
  if (!cam || !cv) return;
  const int w = engine::Screen::width(), h = engine::Screen::height();
  const float scale = cv->ScaleFor(w, h);
  if (!(scale > 0)) return;
  const engine::Vec3 world = t.transform().position() + worldOffset;
  // The point on the screen follows only from the camera, the screen and the
  // target's place; a still camera over a still target leaves it where it is.
  const engine::Transform& view = cam->transform();
  const engine::Vec3 at = view.position();
  const engine::Quat turn = view.rotation();
  const float values[kProjectionValues] = {at.x,
                                           at.y,
                                           at.z,
                                           turn.x,
                                           turn.y,
                                           turn.z,
                                           turn.w,
                                           world.x,
                                           world.y,
                                           world.z,
                                           cam->rect.x,
                                           cam->rect.y,
                                           cam->rect.width,
                                           cam->rect.height,
                                           cam->orthographicSize,
                                           cam->fieldOfView,
                                           scale};
  bool same = hasPlaced_ && projectedCamera_ == cam && projectedWidth_ == w && projectedHeight_ == h &&
              projectedOrthographic_ == cam->orthographic;
  // Compared and kept in one pass: afterwards the kept bits are this frame's either way.
  for (size_t i = 0; i < kProjectionValues; ++i) {
    const uint32_t bits = engine::BitCast<uint32_t>(values[i]);
    if (bits != projected_[i]) {
      same = false;
      projected_[i] = bits;
    }
  }
  if (!same) {
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    placed_ = {p.x / scale, (static_cast<float>(h) - p.y) / scale};
    projectedCamera_ = cam;
    projectedWidth_ = w;
    projectedHeight_ = h;
    projectedOrthographic_ = cam->orthographic;
    hasPlaced_ = true;
  }
  rect_->SetAnchoredPosition(placed_);
}
