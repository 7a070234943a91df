/*
 * Turns a window size into a canvas scale and a size in canvas units, and keeps the canvas
 * registered with the UI service while it is enabled.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/rect_transform.h"
#include "ui_system.h"

namespace engine {

float Canvas::ScaleFor(int w, int h) const {
  float rw = referenceResolution.x > 1 ? referenceResolution.x : 1080;
  float rh = referenceResolution.y > 1 ? referenceResolution.y : 1920;
  // At least one pixel, so a window of size zero cannot give the logarithms below a zero.
  float sx = static_cast<float>(std::max(1, w)) / rw;
  float sy = static_cast<float>(std::max(1, h)) / rh;
  if (scaleMode == ScaleMode::Expand) return std::min(sx, sy);
  float m = math::Clamp01(matchWidthOrHeight);
  // Blending logarithms lets opposite ratios cancel out: sx 2 and sy 0.5 at m 0.5 give 1, where a
  // plain mean gives 1.25.
  return std::exp(std::log(sx) * (1 - m) + std::log(sy) * m);
}

Vec2 Canvas::SizeFor(int w, int h) const {
  float s = ScaleFor(w, h);
  return {static_cast<float>(std::max(1, w)) / s, static_cast<float>(std::max(1, h)) / s};
}

void Canvas::Awake() {
  // A canvas needs the UI service to be hit and laid out even when nothing
  // else asked for it yet.
  Engine::Get().Service<UiSystem>();
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { Engine::Get().Service<UiSystem>().Register(this); }

void Canvas::OnDisable() {
  if (auto* ui = Engine::Get().FindService<UiSystem>()) ui->Unregister(this);
}

}  // namespace engine
