#include "game/presentation/world_anchor.h"

#include "engine/bit_cast.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

void WorldAnchor::Awake() { rect_ = GetComponent<engine::RectTransform>(); }

WorldAnchor::Projection WorldAnchor::ProjectionOf(const engine::Camera& cam, engine::Vec3 world, int w, int h,
                                                  float scale) {
  const engine::Transform& view = cam.transform();
  const engine::Vec3 at = view.position();
  const engine::Quat turn = view.rotation();
  const float values[] = {at.x,
                          at.y,
                          at.z,
                          turn.x,
                          turn.y,
                          turn.z,
                          turn.w,
                          world.x,
                          world.y,
                          world.z,
                          cam.rect.x,
                          cam.rect.y,
                          cam.rect.width,
                          cam.rect.height,
                          cam.orthographicSize,
                          cam.fieldOfView,
                          scale};
  Projection p;
  p.camera = &cam;
  for (size_t i = 0; i < std::size(values); ++i) p.bits[i] = engine::BitCast<uint32_t>(values[i]);
  p.bits[std::size(values)] = static_cast<uint32_t>(w);
  p.bits[std::size(values) + 1] = static_cast<uint32_t>(h);
  p.bits[std::size(values) + 2] = cam.orthographic ? 1 : 0;
  return p;
}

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
  const engine::Vec3 world = t->transform().position() + worldOffset;
  // The point on the screen follows only from the camera, the screen and the
  // target's place; a still camera over a still target leaves it where it is.
  const Projection seen = ProjectionOf(*cam, world, w, h, scale);
  if (!hasPlaced_ || seen != projected_) {
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    placed_ = {p.x / scale, (static_cast<float>(h) - p.y) / scale};
    projected_ = seen;
    hasPlaced_ = true;
  }
  rect_->SetAnchoredPosition(placed_);
}
