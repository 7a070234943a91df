/*
 * Builds an engine from empty settings and runs one frame.
 */
#include <gtest/gtest.h>
#include "engine/engine.h"
TEST(Smoke, Builds) { engine::Engine e({}); e.Frame(0.016f); }
