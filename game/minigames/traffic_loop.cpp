#include "game/minigames/traffic_loop.h"

#include "engine/random.h"
#include "engine/transform.h"
#include "engine/tween.h"

void TrafficLoop::Start() {
  startPos = transform().position();
  Pass();
}

void TrafficLoop::Pass() {
  transform().SetPosition(startPos);
  auto& variants = Variants();
  if (!variants.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(variants.size()));
    for (auto& v : variants)
      if (engine::GameObject* o = v.Get()) o->SetActive(false);
    if (engine::GameObject* o = variants[static_cast<size_t>(pick)].Get()) o->SetActive(true);
  }
  const float d = right ? -Distance() : Distance();
  engine::Ref<TrafficLoop> self(this);
  // A pass shorter than a frame would spin the loop; a tenth of a second is
  // the shortest pass worth drawing.
  const float seconds = speed > 0.1f ? speed : 0.1f;
  engine::Tween::Move(transform(), startPos + engine::Vec3{d, 0, 0}, seconds).OnComplete([self] {
    if (TrafficLoop* loop = self.Get()) loop->Pass();
  });
}
