/*
 * Pins the level factors of NewMath at chosen levels, using exact comparisons. The factors checked
 * as doubles go through one table of function pointers and a single loop, while the
 * single-precision ones are checked one by one. Exact equality is the point: prices are products
 * of these factors, so a last-digit change here would carry into them.
 */
#include "game/core/new_math.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// The extreme levels show that the first and last TicketCost bands have no outer limit: the lowest
// int32_t gets the same factor as 19, the highest the same as 140.
constexpr int32_t kMinLevel = std::numeric_limits<int32_t>::min();
constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();

// One check: factor called with level must give exactly expected. The table name serves only the
// failure message.
struct DoubleBand {
  const char* table;
  // A function returning float does not convert to this pointer type, so such factors cannot be
  // rows here.
  double (*factor)(int32_t);
  int32_t level;
  // Written with the digits of a float widened to double: 0.9f becomes 0.8999999761581421, and a
  // plain 0.9 would compare unequal.
  double expected;
};

// Both sides of every border, with the widened single-precision values the
// prices depend on.
const DoubleBand kDoubleBands[] = {
    {"TicketCost", NewMath::TicketCost, kMinLevel, 0.8999999761581421},
    {"TicketCost", NewMath::TicketCost, 19, 0.8999999761581421},
    {"TicketCost", NewMath::TicketCost, 20, 1.2000000476837158},
    {"TicketCost", NewMath::TicketCost, 39, 1.2000000476837158},
    {"TicketCost", NewMath::TicketCost, 40, 1.399999976158142},
    {"TicketCost", NewMath::TicketCost, 60, 1.2999999523162842},
    {"TicketCost", NewMath::TicketCost, 80, 1.5},
    {"TicketCost", NewMath::TicketCost, 99, 1.5},
    {"TicketCost", NewMath::TicketCost, 100, 1.399999976158142},
    {"TicketCost", NewMath::TicketCost, 120, 1.600000023841858},
    {"TicketCost", NewMath::TicketCost, 139, 1.600000023841858},
    {"TicketCost", NewMath::TicketCost, 140, 1.2999999523162842},
    {"TicketCost", NewMath::TicketCost, kMaxLevel, 1.2999999523162842},
    {"TicketEffect", NewMath::TicketEffect, 9, 1.100000023841858},
    {"TicketEffect", NewMath::TicketEffect, 10, 1.0},
    {"TicketEffect", NewMath::TicketEffect, 40, 1.100000023841858},
    {"TicketEffect", NewMath::TicketEffect, 60, 1.0},
    {"TicketEffect", NewMath::TicketEffect, 80, 1.100000023841858},
    {"TicketEffect", NewMath::TicketEffect, 100, 1.2000000476837158},
    {"TicketEffect", NewMath::TicketEffect, 120, 1.2999999523162842},
    {"TicketEffect", NewMath::TicketEffect, 139, 1.2999999523162842},
    {"TicketEffect", NewMath::TicketEffect, 140, 1.0},
    {"SpeedCost", NewMath::SpeedCost, 9, 0.800000011920929},
    {"SpeedCost", NewMath::SpeedCost, 10, 0.8999999761581421},
    {"SpeedCost", NewMath::SpeedCost, 20, 1.0},
    {"SpeedCost", NewMath::SpeedCost, 40, 0.8999999761581421},
    {"SpeedCost", NewMath::SpeedCost, 79, 0.8999999761581421},
    {"SpeedCost", NewMath::SpeedCost, 80, 1.0},
    {"SpeedCost", NewMath::SpeedCost, 99, 1.0},
    {"SpeedCost", NewMath::SpeedCost, 100, 1.5},
    {"BusCapacityCost", NewMath::BusCapacityCost, 0, 1.100000023841858},
    {"BusCapacityCost", NewMath::BusCapacityCost, 10, 1.2000000476837158},
    {"BusCapacityCost", NewMath::BusCapacityCost, 40, 1.0},
    {"BusCapacityCost", NewMath::BusCapacityCost, 60, 1.399999976158142},
    {"BusCapacityCost", NewMath::BusCapacityCost, 99, 1.399999976158142},
    {"BusCapacityCost", NewMath::BusCapacityCost, 100, 1.2000000476837158},
    {"StationCapacityCost", NewMath::StationCapacityCost, 49, 1.0},
    {"StationCapacityCost", NewMath::StationCapacityCost, 50, 1.2000000476837158},
    {"StationCapacityCost", NewMath::StationCapacityCost, 99, 1.2000000476837158},
    {"StationCapacityCost", NewMath::StationCapacityCost, 100, 1.0},
    {"AttractionCost", NewMath::AttractionCost, 79, 8.0},
    {"AttractionCost", NewMath::AttractionCost, 80, 7.0},
};

TEST(NewMath, DoubleBandsHoldTheWidenedFactorsOnBothSidesOfEveryBorder) {
  for (const DoubleBand& band : kDoubleBands) {
    // A failed row does not stop the loop, and the message names the call, for example
    // TicketCost(20).
    EXPECT_EQ(band.factor(band.level), band.expected) << band.table << "(" << band.level << ")";
  }
}

// The f suffix matters: against a plain 1.2 the float would be widened first and compare unequal.
// Levels 19 and 20 show that a border level belongs to the band above it.
TEST(NewMath, FloatBandsReturnTheSinglePrecisionFactors) {
  EXPECT_EQ(NewMath::SpeedEffect(19), 1.2f);
  EXPECT_EQ(NewMath::SpeedEffect(20), 1.1f);
  EXPECT_EQ(NewMath::SpeedEffect(29), 1.1f);
  EXPECT_EQ(NewMath::SpeedEffect(30), 1.0f);
  EXPECT_EQ(NewMath::AttractionEffect(109), 0.8f);
  EXPECT_EQ(NewMath::AttractionEffect(110), 0.9f);
}

}  // namespace
