#pragma once
// The bonus for tapping a walker in a danger zone, the same for passengers
// and pedestrians: what the station earns in the time a bus takes for one
// trip, paid only once a gas tank stands, and shown in the main screen's
// danger pop-up.
namespace SafetyBonus {
// Pays the bonus; false (nothing paid, the caller keeps its flag) without an
// active city or an unlocked gas tank.
bool Pay();
}  // namespace SafetyBonus
