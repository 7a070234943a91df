#pragma once
// The burger counter mini-game (build index 10): a kitchen counter seen from
// the cook's side, eight ingredient bins, the tray, customers walking in from
// the street with their order, the star countdown and the rounds and star
// counters, and the end panel before the way back to the city.
namespace engine {
class Scene;
}

void BuildBurgerScene(engine::Scene& scene);
