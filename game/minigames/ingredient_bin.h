#pragma once
// The kind of an ingredient bin. The values are the layer-template slots of
// the fillings, hence the gap.
#include <cstdint>

enum class IngredientBin : int32_t {
  Bread = 0,
  DietBread = 1,
  Meat = 2,  // the patty
  Onion = 3,
  Pickle = 4,
  Tomato = 5,
  Cheese = 8,
  Lettuce = 9,
};
