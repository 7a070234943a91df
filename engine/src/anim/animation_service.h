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

  // Animators come and go with their passengers all the time. Each only
  // advances its own clock, so the order of the list does not matter and a
  // leaving one is swapped with the last instead of closing the gap.
  void AddAnimator(Animator* a) {
    if (a->registered_.on) return;
    a->registered_.on = true;
    a->registered_.at = animators.size();
    animators.push_back(a);
  }
  void RemoveAnimator(Animator* a) {
    if (!a->registered_.on) return;
    a->registered_.on = false;
    Animator* last = animators.back();
    animators[a->registered_.at] = last;
    last->registered_.at = a->registered_.at;
    animators.pop_back();
  }

  std::vector<Animator*> animators;
  std::vector<RouteAnimation*> routes;
  std::vector<ParticleEffect*> particles;

 private:
  // Snapshots of the lists, kept so a frame allocates nothing.
  std::vector<RouteAnimation*> routeSnapshot_;
  std::vector<ParticleEffect*> particleSnapshot_;
};

}  // namespace engine
