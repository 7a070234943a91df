#pragma once
// Keeps an object (a sign, a label, a sprite) facing the same way as its
// target, the main camera when no target is set: every frame it looks at its
// own position plus the target's forward, with the target's up.
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"

class LookAt : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  void Update() override;

 private:
  // The target's turn, this object's place, its parent's turn and its own
  // local turn after the last look, as bits.
  static constexpr size_t kKeyLength = 15;
  struct Key {
    uint32_t bits[kKeyLength] = {};
    bool operator==(const Key&) const = default;
  };
  Key looked_;
  bool hasLooked_ = false;
};
