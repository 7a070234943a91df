#pragma once
// One recipe of the burger counter: its layers from bottom to top. `level`
// and `totalCount` describe the entry for the table's authors only.
#include <cstdint>
#include <vector>

#include "game/minigames/burger_items_type.h"

struct BurgerLevelProperties {
  int32_t level = 0;
  int32_t totalCount = 0;
  std::vector<BurgerItemsType> type;
};
