/*
 * Converts between screen pixels, normalised view coordinates and world space, and picks the
 * camera to treat as main. Cameras join a list in the physics world while enabled, and that list
 * is what the main lookup walks. Each conversion goes through the camera's pixel rectangle, a
 * fraction of the screen size, with screen y growing downwards.
 */
#include "engine/camera.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "physics_world.h"

namespace engine {
namespace {

// Normalised device coordinates of a screen point: x right, y up, -1..1 over the view.
Vec2 ScreenToNdc(const Camera& c, Vec2 s) {
  // The floor keeps the divisions finite when the view has no width or height.
  float w = std::max(1e-6f, c.pixelWidth()), h = std::max(1e-6f, c.pixelHeight());
  return {(s.x - c.pixelX()) / w * 2 - 1, 1 - (s.y - c.pixelY()) / h * 2};
}

}  // namespace

Camera* Camera::main() {
  auto* w = Engine::Get().FindService<PhysicsWorld>();
  if (!w) return nullptr;
  Camera* first = nullptr;
  for (Camera* c : w->cameras) {
    // Enable order decides: the first active tagged camera wins, otherwise the first active one.
    if (!c->isActiveAndEnabled()) continue;
    if (c->gameObject()->CompareTag("MainCamera")) return c;
    if (!first) first = c;
  }
  return first;
}

void Camera::OnEnable() { Engine::Get().Service<PhysicsWorld>().cameras.push_back(this); }
void Camera::OnDisable() {
  if (auto* w = Engine::Get().FindService<PhysicsWorld>()) std::erase(w->cameras, this);
}

float Camera::pixelX() const { return rect.x * static_cast<float>(Screen::width()); }
float Camera::pixelY() const { return rect.y * static_cast<float>(Screen::height()); }
float Camera::pixelWidth() const { return rect.width * static_cast<float>(Screen::width()); }
float Camera::pixelHeight() const { return rect.height * static_cast<float>(Screen::height()); }
float Camera::aspect() const {
  float h = pixelHeight();
  return h > 0 ? pixelWidth() / h : 1.0f;
}

Ray Camera::ScreenPointToRay(Vec2 screen) const {
  const Transform& t = transform();
  Vec2 n = ScreenToNdc(*this, screen);
  Vec3 f = t.forward(), r = t.right(), u = t.up(), p = t.position();
  if (orthographic) {
    Vec3 o = p + r * (n.x * orthographicSize * aspect()) + u * (n.y * orthographicSize) + f * nearClipPlane;
    return Ray(o, f);
  }
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // The forward part of d has length 1, so scaling d by nearClipPlane starts the ray on the near
  // plane, even off-centre.
  Vec3 d = f + r * (n.x * tanHalf * aspect()) + u * (n.y * tanHalf);
  return Ray(p + d * nearClipPlane, d);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  const Transform& t = transform();
  Vec2 n = ScreenToNdc(*this, {screen.x, screen.y});
  Vec3 f = t.forward(), r = t.right(), u = t.up(), p = t.position();
  if (orthographic) return p + r * (n.x * orthographicSize * aspect()) + u * (n.y * orthographicSize) + f * screen.z;
  float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
  // screen.z is depth along forward, not distance along the ray; at 0 every pixel gives the
  // camera's position.
  return p + (f + r * (n.x * tanHalf * aspect()) + u * (n.y * tanHalf)) * screen.z;
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  const Transform& t = transform();
  Vec3 local = t.rotation().Inverse() * (world - t.position());
  float nx, ny;
  if (orthographic) {
    float hh = std::max(1e-6f, orthographicSize);
    nx = local.x / (hh * aspect());
    ny = local.y / hh;
  } else {
    float tanHalf = std::tan(fieldOfView * 0.5f * kDeg2Rad);
    // Avoids dividing by zero in the camera's plane. Negative depths pass through, so points
    // behind come out mirrored and are told apart by the returned z. With a 90 degree view and
    // aspect 1, local (1, 1, 2) gives (0.75, 0.25, 2).
    float z = std::fabs(local.z) > 1e-6f ? local.z : 1e-6f;
    nx = local.x / (z * tanHalf * aspect());
    ny = local.y / (z * tanHalf);
  }
  return {(nx + 1) * 0.5f, (1 - ny) * 0.5f, local.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 v = WorldToViewportPoint(world);
  return {pixelX() + v.x * pixelWidth(), pixelY() + v.y * pixelHeight(), v.z};
}

}  // namespace engine
