#pragma once
// Tells the advertisement handler which button starts the advertisement.
#include "engine/component.h"
#include "engine/handle.h"
#include "game/rewards/ad_handler.h"

namespace engine {
class Button;
}

class SetAdSourceOnClick : public engine::Component {
 public:
  AdHandler::SourceButton ThisButtonShowsAdFor = AdHandler::SourceButton::Nothing;
  engine::Ref<engine::Button> button;  // null: the Button on this object

  void Awake() override;
  void OnDestroy() override;
  void Clicked();
};
