#pragma once
// The currency-exchange mini-game (build index 12): a bureau de change seen
// from the clerk's side: the counter with the money mat, the counting machine
// on the left, the cash drawer on the right, customers walking in through
// the door, the star countdown, the rounds and star counters, and the end
// panel before the way back to the city.
namespace engine {
class Scene;
}

void BuildExchangeScene(engine::Scene& scene);
