#pragma once
// Life in the streets of a city: traffic looping the main road (with a stop
// at the zebra crossing), cars crossing on the avenue, the courier by the
// station, a few walkers of the old line queue and small animated props.
// Built after the city world, on its navigation surface and road layout.
void AddStreetLife(int cityIndex);
