#pragma once
// A button's reporting hook for a second analytics service: the tap runs
// Click, which sends nothing.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Button;
}

class Ga_Evants : public engine::Component {
 public:
  std::string eventName;
  std::string eventCategory;
  std::string eventLabel;
  engine::Ref<engine::Button> button;  // null: the Button on this object

  void Start() override;
  void OnDestroy() override;
  void Click() {}
};
