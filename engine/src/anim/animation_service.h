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
  void AddAnimator(Animator* a);
  void RemoveAnimator(Animator* a);

  ~AnimationService() override;

  std::vector<RouteAnimation*> routes;
  std::vector<ParticleEffect*> particles;

 private:
  // The enabled animators and, at the same places, their clocks and speeds
  // (see Animator::Homed).
  std::vector<Animator*> animators_;
  std::vector<double> clocks_;
  std::vector<float> speeds_;
  // Snapshots of the lists, kept so a frame allocates nothing.
  std::vector<RouteAnimation*> routeSnapshot_;
  std::vector<ParticleEffect*> particleSnapshot_;
};

}  // namespace engine
