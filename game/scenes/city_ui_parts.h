#pragma once
// The parts of the main screen's scene description, built by city_ui.cpp in
// the order the city scene needs them.
#include "engine/game_object.h"

class GameUI;

namespace city_ui {

// The overlay's canvas: the one object every part hangs under.
inline constexpr const char* kCanvasName = "MainScreen";

// The top bar, the side buttons and the small pop-ups of the main screen.
void BuildHud(engine::GameObject* canvas, GameUI& ui);
// The danger pop-up and the reward-information panel.
void BuildPopUps(engine::GameObject* canvas, GameUI& ui);
// Every dialog state's panel under "DialogPanels", each with its frame and
// title; the welcome-back, level-up and airdrop panels with their contents.
void BuildDialogPanels(engine::GameObject* canvas, GameUI& ui);
// The upgrade manager, the bottom bar, the station, bus and crowd panels and
// the buildings overview, wired to the city's scene objects by name.
void BuildUpgradePanels(engine::GameObject* canvas);

}  // namespace city_ui
