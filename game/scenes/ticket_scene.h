#pragma once
// The ticket desk mini-game (build index 11): a station hall seen from the
// clerk's side of the desk, a line of customers filing in through the
// entrance, the booking card and the card of the ticket in hand, the stamp,
// the star countdown, the rounds and star counters, and the end panel before
// the way back to the city.
namespace engine {
class Scene;
}

void BuildTicketScene(engine::Scene& scene);
