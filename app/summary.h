#pragma once
// The one-line JSON summary a headless (or timed window) run prints.
#include <string>

namespace depot::app {

struct RunTimes {
  double gameSeconds = 0;
  double wallSeconds = 0;
  unsigned long long frames = 0;
  // Process CPU time; written only by window runs (a negative value is left out).
  double cpuSeconds = -1;
};

// Reads the live game state (or zeros when no city is loaded) and the
// full-screen advertisements shown so far.
std::string SummaryJson(const RunTimes& times);

}  // namespace depot::app
