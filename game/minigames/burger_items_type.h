#pragma once
// The kind of a placed burger layer and of a recipe entry.
#include <cstdint>

enum class BurgerItemsType : int32_t {
  BreadNormalBot = 0,
  BreadNormalTop = 1,
  BreadCarbonBot = 2,
  BreadCarbonTop = 3,
  Meat = 4,
  Cheese = 5,
  Onion = 6,
  Pickle = 7,
  Tomato = 8,
  Lettuce = 9,
};
