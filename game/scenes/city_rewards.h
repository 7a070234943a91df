#pragma once
// The bonus, advertisement, player-level and service components of city
// `cityIndex`'s scene. Call it after the main screen's panels are built:
// the components find their labels, buttons and panels by the names of
// their fields (arrays as the name followed by the index from 0:
// "CounterPoints0" ... "CounterPoints5") and skip whatever is missing.
//
// The advertisement wrapper, the advertisement handler, analytics and the
// crash-reporter anchor live for the whole run: the first city scene
// creates them and later scenes keep them.
void AddRewardSystems(int cityIndex);
