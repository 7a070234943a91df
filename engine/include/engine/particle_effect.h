#pragma once
// A stand-in for a particle system: a short burst a renderer draws from
// its age. Play() (re)starts the burst; it runs `duration` seconds of game
// time (repeating when `loop`), then stops.
//
//   money->GetComponent<engine::ParticleEffect>()->Play();
//   // renderer: if (fx->isPlaying()) DrawBurst(fx->transform().position(), fx->normalizedTime(), fx->color);
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class ParticleEffect : public Component {
 public:
  float duration = 1;
  bool loop = false;
  bool playOnEnable = false;
  Color color = Color::Rgb(0xFFD54A);
  float size = 0.3f;    // world size of one particle
  float spread = 1.5f;  // world distance the particles travel
  int count = 12;       // particles in a burst

  void Play();
  void Stop();
  bool isPlaying() const { return playing_; }
  float age() const { return age_; }
  // Age over duration, 0..1 (0 when not playing).
  float normalizedTime() const;
  // How many times Play() ran: lets a renderer seed each burst differently.
  uint32_t playCount() const { return plays_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationService;
  void Advance(float dt);
  float age_ = 0;
  bool playing_ = false;
  uint32_t plays_ = 0;
  // In the service's list; a copy (an instantiated template) starts outside it.
  struct Listed {
    bool on = false;
    Listed() = default;
    Listed(const Listed&) {}
  } registered_;
};

}  // namespace engine
