#pragma once
// The debug panel of a city scene, built only when the game runs with
// --debug: a small button in the corner of the screen that opens, after a few
// taps, a panel with the wallet's debug operations (money, gems, levels, the
// mini-games, the first city and a reset of all data).
void BuildDebugPanel();
