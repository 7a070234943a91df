#pragma once
namespace engine { class Scene; }
// The scene of city `cityIndex` (0 to 8), in the start order the game's
// components rely on: wallet and main screen, then persistence, then the rest.
void BuildCityScene(engine::Scene& scene, int cityIndex);
