#pragma once
// The way out of every mini-game: mark the visit as finished for the city's
// result panel, write the preference store out, and load the city the player
// came from ("ActiveCityId"; the boot scene when it is missing).
class MiniGameReturn {
 public:
  static constexpr float kEndPanelSeconds = 2.0f;  // the end panel shows this long first
  static void SceneLoader();
};
