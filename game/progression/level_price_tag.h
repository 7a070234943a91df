#pragma once
// A price tag that can also sell several levels of an upgrade a tap.
#include <cstdint>

#include "game/core/price_tag.h"
#include "game/progression/multi_level_purchase.h"

class LevelPriceTag : public PriceTag {
 public:
  // Up to `limit` levels a tap, priced by `price` (see MultiLevelPurchase).
  virtual void SetLevels(int32_t limit, MultiLevelPurchase::PriceOf price) = 0;
};
