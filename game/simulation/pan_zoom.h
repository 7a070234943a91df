#pragma once
// Drag to pan and pinch (or scroll) to zoom the city camera, keeping the
// visible area inside the world bounds. Sits on the camera rig, which it moves.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Camera;
class RectTransform;
}  // namespace engine

class PanZoom : public engine::Component {
 public:
  // Gestures count only while the pointer is inside this rectangle (the whole
  // window when unset) and not over a widget of the interface.
  engine::Ref<engine::RectTransform> PanRect;
  engine::Ref<engine::Camera> cam;
  float zoomOutMin = 1;
  float zoomOutMax = 8;
  float MinX = 0, MaxX = 0;  // world x bounds of the visible area
  float MinY = 0, MaxY = 0;  // world z bounds
  float height = 0, width = 0;
  float initialAspect = 0;
  // The x bounds as the scene gave them (widened to the first view): a change
  // of aspect widens them to the widest view again but never narrows them.
  float sceneMinX = 0, sceneMaxX = 0;
  // One step of the wheel zooms by this much ("Mouse ScrollWheel").
  static constexpr float kScrollAxisPerStep = 0.5f;

  void Awake() override;
  void Update() override;
  void Zoom(float increment);
  void Clamp();
  // Zoom per unit of gesture: 1 for the default range of 1 to 8, larger for a
  // wider range, so a pinch across the screen spans the whole range alike.
  float ZoomSpeed() const;

 private:
  bool PointerInPanRect() const;
  engine::Vec3 WorldUnderPointer(engine::Vec2 screen) const;
  engine::Vec3 touchStart_;
};
