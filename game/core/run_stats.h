#pragma once
#include <cstdint>

// Counters of one run of the game, for the headless summary and benchmarks.
struct RunStats {
  static inline int64_t passengersServed = 0;  // tickets paid
  static inline int64_t busesSent = 0;
  static void Reset() { passengersServed = busesSent = 0; }
};
