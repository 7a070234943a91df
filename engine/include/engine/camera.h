#pragma once
// A camera looking along its object's forward axis (+z), up along its up
// axis. Screen points are window pixels with the origin at the top-left,
// over engine::Screen's size; `rect` is the part of the window the camera
// draws to, in window fractions (also from the top-left).
//
//   Camera* cam = Camera::main();
//   Ray r = cam->ScreenPointToRay(Input::mousePosition());
//   Vec3 p = cam->ScreenToWorldPoint({x, y, depth});   // depth along forward
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ray.h"

namespace engine {

struct ViewRect {
  float x = 0, y = 0, width = 1, height = 1;
};

class Camera : public Component {
 public:
  bool orthographic = false;
  float orthographicSize = 5;  // half the visible height, world units
  float fieldOfView = 60;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000;
  ViewRect rect;
  Color backgroundColor = Color::Rgb(0x314D79);
  float depth = 0;  // cameras draw from low to high depth

  // The first enabled camera on an active object tagged "MainCamera", else
  // the first enabled camera; null when there is none.
  static Camera* main();

  float aspect() const;  // pixel width / height of the view
  // The view in window pixels.
  float pixelX() const;
  float pixelY() const;
  float pixelWidth() const;
  float pixelHeight() const;

  // From the near plane through the screen point (orthographic: along forward).
  Ray ScreenPointToRay(Vec2 screen) const;
  // screen.z is the distance from the camera along its forward axis.
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  // x, y in window pixels; z the distance in front of the camera (negative behind).
  Vec3 WorldToScreenPoint(Vec3 world) const;
  // x, y in [0, 1] over the view from the top-left; z as above.
  Vec3 WorldToViewportPoint(Vec3 world) const;

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
