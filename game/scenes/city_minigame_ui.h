#pragma once
// The city's ways into and back from the mini-games: the connector that
// remembers which city a mini-game returns to, the button and dialog that
// open the burger counter, and the result panel that pays for the stars.
// Call after the main screen's dialogs exist.
void BuildMiniGameEntries();
