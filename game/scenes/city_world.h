#pragma once
// The city itself: roads, blocks, the station, passengers, buses and the
// components that run them. Built after persistence has loaded.
void BuildCityWorld(int cityIndex);
