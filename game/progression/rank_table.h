#pragma once
// The twenty rank titles of the player level, as localization term keys:
// entry i covers levels 10*i to 10*i + 9, the first also every level below
// 10 and the last every level from 190 on.
#include <array>
#include <cstdint>
#include <string_view>

class RankTable {
 public:
  static constexpr size_t kCount = 20;
  static constexpr int32_t kLevelsPerRank = 10;

  static const std::array<std::string_view, kCount>& Keys();
  static std::string_view ForLevel(int32_t level);
};
