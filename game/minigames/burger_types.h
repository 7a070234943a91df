#pragma once
// The kind of an ingredient bin. The values are the layer-template slots of
// the fillings, hence the gap.
#include <cstdint>

enum class BurgerTypes : int32_t {
  Ekmek = 0,       // bread
  DiyetEkmek = 1,  // diet bread
  Kofte = 2,       // meat patty
  Sogan = 3,       // onion
  Tursu = 4,       // pickle
  Domates = 5,     // tomato
  Peynir = 8,      // cheese
  Marul = 9,       // lettuce
};
