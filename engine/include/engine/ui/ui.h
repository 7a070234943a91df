#pragma once
// The UI as a whole: pointer state and queries for scripts and the camera.
#include <optional>

#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class GameObject;

class UI {
 public:
  // The pointer is over a UI raycast target, or a press that began on the UI
  // is still held: the world should not react to it (no camera pan).
  static bool IsPointerOverUI();
  static bool pointerCaptured();
  // Window-pixel centre of a visible UI object (active, under a canvas).
  static std::optional<Vec2> ScreenCenterOf(GameObject& object);
  // Its window-pixel rectangle (y down), cut to the visible part of a
  // scrolled list.
  static std::optional<Rect> ScreenRectOf(GameObject& object);
  // The top-most visible raycast target at a window pixel, or null.
  static GameObject* HitTest(Vec2 windowPixel);
  // Re-runs layout now. Drawn frames lay out before drawing; headless frames
  // lay out at their start only while the pointer is busy.
  static void RefreshLayout();
  // Window pixels per canvas unit of the first canvas (1 without one).
  static float canvasScale();
  // Between window pixels (y down) and canvas units of the first canvas (y
  // up): a world point seen through Camera::WorldToScreenPoint can be
  // reached by a UI object, say a coin flying to the balance.
  static Vec2 ScreenToCanvas(Vec2 windowPixel);
  static Vec2 CanvasToScreen(Vec2 canvasPoint);
};

}  // namespace engine
