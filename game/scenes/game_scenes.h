#pragma once
// Registers every scene of the game with the current engine, by build index.
void RegisterGameScenes();
