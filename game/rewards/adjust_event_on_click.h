#pragma once
// A button that requests an advertisement tagged with an attribution event
// token and pays the courier's reward on completion (Global edition only).
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
}

class AdjustEventOnClick : public engine::Component {
 public:
  std::string eventToken;
  engine::Ref<engine::Button> button;  // null: the Button on this object

  void Start() override;
  void OnDestroy() override;
  void Click();
};
