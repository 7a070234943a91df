#pragma once
// A squeeze on every click of the button on the same object: running scale
// tweens are cancelled, the scale the button had at the start is restored
// and a 0.3 s punch swings it toward 0.8 of that scale and back.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

namespace engine {
class Button;
}

class ButtonClickAnimation : public engine::Component {
 public:
  static constexpr float kDuration = 0.3f;
  static constexpr float kSqueeze = 0.8f;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnClick();

 private:
  engine::Vec3 scale_ = engine::Vec3::One();
  engine::Ref<engine::Button> button_;
};
