#pragma once
// A button that opens one dialog of the main screen.
#include "engine/component.h"
#include "engine/handle.h"
#include "game/ui/game_ui.h"

namespace engine {
class Button;
}

class PanelButton : public engine::Component {
 public:
  GameUI::State openPanel = GameUI::State::Main;
  engine::Ref<engine::Button> _button;

  void Start() override;
  void Clicked();
};
