/*
 * Each function compares the level with upper bounds in ascending order and the first match wins,
 * so the tests cannot be reordered. A bound belongs to the band above it, and a negative level
 * falls in the first band.
 */
#include "game/core/new_math.h"

namespace {

constexpr double Widened(float factor) { return static_cast<double>(factor); }

}  // namespace

double NewMath::TicketCost(int32_t level) {
  if (level < 20) return Widened(0.9f);
  if (level < 40) return Widened(1.2f);
  if (level < 60) return Widened(1.4f);
  if (level < 80) return Widened(1.3f);
  if (level < 100) return 1.5;
  if (level < 120) return Widened(1.4f);
  if (level < 140) return Widened(1.6f);
  return Widened(1.3f);
}

// The factor scales the whole profit, not just the levels gained inside a band: going from 139 to
// 140 drops it from 1.3 to 1.
double NewMath::TicketEffect(int32_t level) {
  if (level < 10) return Widened(1.1f);
  if (level < 40) return 1.0;
  if (level < 60) return Widened(1.1f);
  if (level < 80) return 1.0;
  if (level < 100) return Widened(1.1f);
  if (level < 120) return Widened(1.2f);
  if (level < 140) return Widened(1.3f);
  return 1.0;
}

double NewMath::SpeedCost(int32_t level) {
  if (level < 10) return Widened(0.8f);
  if (level < 20) return Widened(0.9f);
  if (level < 40) return 1.0;
  if (level < 80) return Widened(0.9f);
  if (level < 100) return 1.0;
  return 1.5;
}

float NewMath::SpeedEffect(int32_t level) {
  if (level < 20) return 1.2f;
  if (level < 30) return 1.1f;
  return 1.0f;
}

// NewBusModel asks with the level below the current one, so a CapacityLevel of 10 still pays the
// 1.1 of level 9.
double NewMath::BusCapacityCost(int32_t level) {
  if (level < 10) return Widened(1.1f);
  if (level < 40) return Widened(1.2f);
  if (level < 60) return 1.0;
  if (level < 100) return Widened(1.4f);
  return Widened(1.2f);
}

double NewMath::StationCapacityCost(int32_t level) {
  if (level < 50) return 1.0;
  if (level < 100) return Widened(1.2f);
  return 1.0;
}

double NewMath::AttractionCost(int32_t level) { return level < 80 ? 8.0 : 7.0; }

float NewMath::AttractionEffect(int32_t level) { return level < 110 ? 0.8f : 0.9f; }
