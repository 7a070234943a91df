#pragma once
// The recipe table of the burger counter: burger level L asks for
// Levels[L - 1]. Every recipe starts with a bottom bread, ends with the
// matching top bread and has no top bread before its end.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/instance.h"
#include "game/minigames/burger_level_properties.h"

class BurgerLevelManager : public engine::Component {
 public:
  static inline engine::Instance<BurgerLevelManager> instance;
  static constexpr int32_t kLevelCount = 39;

  std::vector<BurgerLevelProperties> Levels;

  // The house table of 39 recipes; level 1 is the tutorial's bread, meat, bread.
  static std::vector<BurgerLevelProperties> DefaultLevels();

  // The recipe of a burger level; empty (never right) for a level the table lacks.
  const std::vector<BurgerItemsType>& Recipe(int32_t level) const;

  void Awake() override { instance = this; }
  void OnDestroy() override {
    if (instance == this) instance.Clear();
  }
};
