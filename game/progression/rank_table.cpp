/*
 * Maps a player level to a rank's term key by dividing it into steps and indexing a fixed list.
 */
#include "game/progression/rank_table.h"

#include <algorithm>

const std::array<std::string_view, RankTable::kCount>& RankTable::Keys() {
  static constexpr std::array<std::string_view, kCount> kKeys = {
      "rank_newbie",   "rank_beginner",     "rank_novice",   "rank_rookie",      "rank_intern",
      "rank_skillful", "rank_intermediate", "rank_seasoned", "rank_experienced", "rank_advanced",
      "rank_senior",   "rank_professional", "rank_elder",    "rank_expert",      "rank_leader",
      "rank_master",   "rank_admiral",      "rank_mighty",   "rank_epic",        "rank_legendary",
  };
  return kKeys;
}

std::string_view RankTable::ForLevel(int32_t level) {
  // Level 37 gives 37 / 10 = 3, rank_rookie; level 250 gives 25, held at 19, rank_legendary.
  const int32_t index = std::clamp(level / kLevelsPerRank, 0, static_cast<int32_t>(kCount) - 1);
  return Keys()[static_cast<size_t>(index)];
}
