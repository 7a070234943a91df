#include "game/scenes/city_world.h"

void BuildCityWorld(int) {}
