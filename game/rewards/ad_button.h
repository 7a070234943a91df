#pragma once
// Keeps an advertisement button in step with the advertisement network: the
// button is interactable exactly while a rewarded advertisement is ready and
// the device is online. It starts non-interactable.
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
}

class AdButton : public engine::Component {
 public:
  enum class TargetAdType : int32_t { Interstitial = 0, Rewarded = 1 };
  enum class BehaviourWhenNotReady : int32_t { NotInteractable = 0, NotActive = 1 };

  TargetAdType targetAdType = TargetAdType::Rewarded;
  BehaviourWhenNotReady behaviourWhenNotReady = BehaviourWhenNotReady::NotInteractable;
  engine::Ref<engine::Button> _button;  // null: the Button on this object

  void Awake() override;
  void Update() override;
};
