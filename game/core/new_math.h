#pragma once

#include <cstdint>

// Band tables that bend the geometric upgrade curves: a correction factor per
// range of levels (cheaper early levels, steeper or flatter stretches later).
//
// The factors were tuned as single-precision constants. The float-valued
// tables return them as they are; the double-valued ones return them widened
// (0.9 becomes 0.8999999761581421), and the prices depend on that widening to
// the last bit, so the constants are spelled as float literals on purpose.
class NewMath {
 public:
  static double TicketCost(int32_t level);
  static double TicketEffect(int32_t level);
  static double SpeedCost(int32_t level);
  static float SpeedEffect(int32_t level);
  static double BusCapacityCost(int32_t level);
  static double StationCapacityCost(int32_t level);
  static double AttractionCost(int32_t level);
  static float AttractionEffect(int32_t level);
};
