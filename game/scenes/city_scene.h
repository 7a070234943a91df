#pragma once
namespace engine {
class Scene;
}
// The scene of city `cityIndex` (0 to 8), in the start order the game's
// components rely on: wallet and main screen, then persistence, then the rest.
// With `debugPanel` the scene also holds the debug panel.
void BuildCityScene(engine::Scene& scene, int cityIndex, bool debugPanel = false);
