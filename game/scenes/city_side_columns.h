#pragma once
// The round buttons down both sides of the main screen step aside while the
// upgrade sheet is open: they would otherwise sit over its cards and take
// the taps meant for its prices.
namespace engine {
class GameObject;
}

// Gathers the side buttons of `canvasRoot` (built by any part of the main
// screen) under one layer that is hidden while the sheet is open. Their names
// and their places on screen stay as built.
void GroupSideColumns(engine::GameObject* canvasRoot);
