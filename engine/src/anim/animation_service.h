#pragma once
// Advances animators, route animations and particle effects after LateUpdate.
#include <vector>

#include "engine/animator.h"
#include "engine/particle_effect.h"
#include "engine/route_animation.h"
#include "engine/subsystem.h"

namespace engine {

class AnimationService final : public Subsystem {
 public:
  static AnimationService& Get();
  void OnLateUpdate(float dt) override;

  template <class T>
  void Add(std::vector<T*>& list, T* item) {
    if (item->registered_.on) return;
    item->registered_.on = true;
    list.push_back(item);
  }
  template <class T>
  void Remove(std::vector<T*>& list, T* item) {
    if (!item->registered_.on) return;
    item->registered_.on = false;
    std::erase(list, item);
  }

  std::vector<Animator*> animators;
  std::vector<RouteAnimation*> routes;
  std::vector<ParticleEffect*> particles;
};

}  // namespace engine
