#pragma once
// How much the game writes to the terminal. By default only warnings and
// errors, each text once, so a fault met every frame or every retry does
// not bury the others; with --verbose every line, the informational ones
// and the repeats included.
#include "app/options.h"

namespace depot::app {

void ConfigureLog(const Options& options);

}  // namespace depot::app
