// `depot --debug`: the same scripted taps on the debug panel pay in a game
// started with the option and find no panel in a normal game.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "app/loops.h"
#include "app/options.h"
#include "support/test_world.h"

namespace {

TEST(DebugOption, OnlyAGameStartedWithItHasTheDebugPanel) {
  const std::string dir = depot::testing::MakeTempDir("depot-debug-option");
  const std::string script = dir + "/debug.txt";
  // The city is on screen from 5 s on.
  std::ofstream(script) << "at 6 tap CheatButton\n"
                           "at 6.5 tap CheatButton\n"
                           "at 7 tap CheatButton\n"
                           "at 7.5 tap CHEAT_AddGem\n";
  for (bool debug : {true, false}) {
    depot::app::Options options;
    options.mode = depot::app::Options::Mode::Headless;
    options.dataDir = dir + (debug ? "/with" : "/without");
    options.script = script;
    options.debug = debug;
    ::testing::internal::CaptureStdout();
    const int status = depot::app::RunHeadless(options);
    const std::string summary = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, debug ? 0 : 1) << summary;
    EXPECT_NE(summary.find(debug ? "\"gems\":50" : "\"gems\":0"), std::string::npos) << summary;
  }
  depot::testing::RemoveTree(dir);
}

}  // namespace
