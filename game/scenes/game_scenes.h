#pragma once
// How the scenes are built for this run of the game.
struct GameSceneOptions {
  // Every city scene holds the debug panel (the --debug command-line option);
  // a normal game never does.
  bool debugPanel = false;
};

// Registers every scene of the game with the current engine, by build index.
void RegisterGameScenes(const GameSceneOptions& options = {});
