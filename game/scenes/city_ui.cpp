#include "game/scenes/city_ui.h"

void BuildMainScreenFrame(int) {}
void BuildCityPanels(int) {}
