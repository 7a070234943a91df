/*
 * Each click looks up the current GameUI and asks it to open openPanel; with no instance the click
 * does nothing.
 */
#include "game/ui/panel_button.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"

void PanelButton::Start() {
  _button = GetComponent<engine::Button>();
  if (engine::Button* b = _button.Get()) b->onClick.Add(this, [this] { Clicked(); });
}

void PanelButton::Clicked() {
  if (GameUI* ui = GameUI::instance.Get()) ui->OpenDialogPanel(openPanel);
}
