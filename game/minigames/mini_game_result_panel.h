#pragma once
// The city's result panel of a finished mini-game: fills the dialog panel of
// state After_Mg found under `canvasRoot` or the main screen's dialog panels
// (or makes one under `canvasRoot`) with the star
// count, the reward, the advertisement offer and the collect button, wired to
// a MiniGameAfter on the panel. Either payout also pays the earnings of the
// time away (the welcome-back dialog this panel stands in for does not open)
// and closes the dialog.
namespace engine {
class GameObject;
}

void BuildMiniGameResultPanel(engine::GameObject* canvasRoot);
