/*
 * Moves the camera rig and changes the orthographic size from pointer input, then holds the rig
 * inside the world bounds. Awake fits the bounds to the first view; each Update reads a press,
 * pinch, drag or wheel step and ends in Clamp, which also refreshes height and width for the
 * current size and aspect.
 */
#include "game/simulation/pan_zoom.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"

void PanZoom::Awake() {
  sceneMinX = MinX;
  sceneMaxX = MaxX;
  engine::Camera* c = cam.Get();
  if (!c) {
    c = gameObject()->GetComponentInChildren<engine::Camera>(true);
    cam = c;
  }
  if (!c) return;
  initialAspect = c->aspect();
  height = 2 * c->orthographicSize;
  width = height * initialAspect;
  // The orthographic size is half the view's height: size 5 at aspect 1.6 gives height 10 and
  // width 16, so MinX becomes at most -8 and MaxX at least 8.
  MinX = std::min(MinX, -width / 2);
  MaxX = std::max(MaxX, width / 2);
  MaxY = std::max(MaxY, height / 2);
  MinY = std::min(MinY, -height / 2);
  sceneMinX = MinX;
  sceneMaxX = MaxX;
  c->orthographicSize = zoomOutMax * 4 / 5;
}

bool PanZoom::PointerInPanRect() const {
  if (engine::UI::IsPointerOverUI()) return false;
  engine::RectTransform* rect = PanRect.Get();
  if (!rect) return true;
  const engine::Vec2 p = engine::Input::mousePosition();
  const engine::Rect r = rect->screenRect();
  return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

// The point of the ground (y = 0) under a screen point; the camera looks down
// at a tilt, so this is where a finger is on the map.
engine::Vec3 PanZoom::WorldUnderPointer(engine::Vec2 screen) const {
  engine::Camera* c = cam.Get();
  const engine::Ray ray = c->ScreenPointToRay(screen);
  if (std::fabs(ray.direction.y) > 1e-4f) {
    // Solves origin.y + t * direction.y = 0: from height 10 with direction.y -0.5, t is 20. A
    // nearly level ray, or ground behind the camera, falls through to the plain screen conversion.
    const float t = -ray.origin.y / ray.direction.y;
    if (t > 0) return ray.GetPoint(t);
  }
  return c->ScreenToWorldPoint({screen.x, screen.y, 0});
}

void PanZoom::Update() {
  if (!cam) return;
  // Nothing pressed, held, touched twice or scrolled: the map has nothing to
  // follow, whatever the pointer is over.
  const bool pointerActive = engine::Input::GetMouseButtonDown(0) || engine::Input::touchCount() == 2 ||
                             engine::Input::GetMouseButton(0) || engine::Input::mouseScrollDelta() != 0;
  if (pointerActive && PointerInPanRect()) {
    if (engine::Input::GetMouseButtonDown(0)) touchStart_ = WorldUnderPointer(engine::Input::mousePosition());
    if (engine::Input::touchCount() == 2) {
      const engine::Touch a = engine::Input::GetTouch(0), b = engine::Input::GetTouch(1);
      const float now = (a.position - b.position).Length();
      // Taking each finger's delta away gives the earlier gap: growing from 200 to 260 pixels at
      // zoom speed 1 is an increment of 0.6.
      const float before = ((a.position - a.deltaPosition) - (b.position - b.deltaPosition)).Length();
      Zoom((now - before) * 0.01f * ZoomSpeed());
    } else if (engine::Input::GetMouseButton(0)) {
      const engine::Vec3 under = WorldUnderPointer(engine::Input::mousePosition());
      engine::Vec3 p = transform().position();
      // touchStart_ stays the ground point grabbed at the press, and the rig moves by the
      // difference that brings it back under the pointer: grabbed at x 3 and now over x 5, it
      // moves by -2.
      p.x += touchStart_.x - under.x;
      p.z += touchStart_.z - under.z;
      transform().SetPosition(p);
      Clamp();
    }
    Zoom(engine::Input::mouseScrollDelta() * kScrollAxisPerStep * ZoomSpeed());
  }
  Clamp();
}

float PanZoom::ZoomSpeed() const {
  constexpr float kDefaultRange = 8 - 1;
  const float range = zoomOutMax - zoomOutMin;
  // The default range and narrower ones keep speed 1; limits of 1 and 22 span 21 and give 3.
  if (!std::isfinite(range) || range <= kDefaultRange) return 1;
  return range / kDefaultRange;
}

void PanZoom::Zoom(float increment) {
  engine::Camera* c = cam.Get();
  if (!c || increment == 0 || !std::isfinite(increment)) return;
  // A positive increment shrinks the visible area, so it zooms in.
  c->orthographicSize = std::clamp(c->orthographicSize - increment, zoomOutMin, zoomOutMax);
}

void PanZoom::Clamp() {
  engine::Camera* c = cam.Get();
  if (!c) return;
  const float aspect = c->aspect();
  height = 2 * c->orthographicSize;
  width = height * aspect;
  if (aspect != initialAspect) {
    // Room for the widest view at the new aspect, and never less than the
    // scene's own bounds: a narrow window must still pan across the city.
    MinX = std::min(sceneMinX, -zoomOutMax * aspect);
    MaxX = std::max(sceneMaxX, zoomOutMax * aspect);
    initialAspect = aspect;
  }
  engine::Vec3 p = transform().position();
  // The rig stays half a view inside each edge: with MinX -20 and width 16, x is at least -12.
  if (p.x < MinX + width / 2)
    p.x = MinX + width / 2;
  else if (p.x > MaxX - width / 2)
    p.x = MaxX - width / 2;
  if (p.z < MinY + height / 2)
    p.z = MinY + height / 2;
  else if (p.z > MaxY - height / 2)
    p.z = MaxY - height / 2;
  transform().SetPosition(p);
}
