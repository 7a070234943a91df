#pragma once
// The two ways to run the game: without a window as fast as the machine
// allows, and in a desktop window at the display's pace.
#include "app/options.h"

namespace depot::app {

int RunHeadless(const Options& options);
int RunWindow(const Options& options);
// Runs the given number of frames and writes the last one as a PNG.
int RunScreenshot(const Options& options);

}  // namespace depot::app
