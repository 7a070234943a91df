#pragma once
#include <cstdint>

// The kind of pickup a coin shower shows.
enum class CoinType : int32_t { Coin = 0, Gem = 1 };
