#pragma once
// The city's ways into and back from the mini-games: the connector that
// remembers which city a mini-game returns to, the buttons and dialogs that
// open the three mini-games, and the result panel that pays for the stars.
// Call after the main screen's dialogs exist.
void BuildMiniGameEntries();
