#pragma once
// Scene queries against the enabled colliders of active objects.
//
//   engine::RaycastHit hit;
//   if (engine::Physics::Raycast(cam->ScreenPointToRay(Input::mousePosition()), hit)) ...
//   engine::Physics::Raycast(ray, hit, 10.0f, engine::LayerMask::GetMask("Exchange Machine"));
//
// The nearest hit wins; ties go to the collider enabled first. A ray with a
// zero direction or a maximum length that is not positive hits nothing.
#include <limits>
#include <vector>

#include "engine/collider.h"
#include "engine/layers.h"

namespace engine {

class Physics {
 public:
  static constexpr float kInfinity = std::numeric_limits<float>::infinity();

  static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true);
  static bool Raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                      int layerMask = LayerMask::kDefaultRaycastLayers, bool hitTriggers = true) {
    return Raycast(Ray(origin, direction), hit, maxDistance, layerMask, hitTriggers);
  }
  // Every collider of the mask whose shape reaches into the sphere.
  static std::vector<Collider*> OverlapSphere(Vec3 center, float radius, int layerMask = LayerMask::kEverything,
                                              bool hitTriggers = true);
  // Side of the broad-phase grid cells (world units, default 4).
  static void SetCellSize(float size);
  // Pairs overlapping now (after the last fixed step), for tests and tools.
  static size_t TriggerPairCount();
};

}  // namespace engine
