// A whole headless run, as `depot --headless --seconds N --data-dir D` does it.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/loops.h"
#include "app/options.h"
#include "support/test_world.h"

namespace {

TEST(HeadlessRun, PrintsTheSummaryAndLeavesTheSaveAndPreferences) {
  const std::string dir = depot::testing::MakeTempDir("depot-headless");
  depot::app::Options options;
  options.mode = depot::app::Options::Mode::Headless;
  options.dataDir = dir;
  options.seconds = 12;
  ::testing::internal::CaptureStdout();
  ASSERT_EQ(depot::app::RunHeadless(options), 0);
  const std::string out = ::testing::internal::GetCapturedStdout();
  // The fields are looked for as text, quotes and colon included. The "city" entry also fixes that
  // its object begins with TicketLevel.
  for (const char* field : {"\"game_seconds\":", "\"wall_seconds\":", "\"frames\":", "\"balance\":", "\"gems\":",
                            "\"player_level\":", "\"active_city\":", "\"passengers_served\":", "\"buses_sent\":",
                            "\"city\":{\"TicketLevel\":", "\"StationBuildingType\":"})
    EXPECT_NE(out.find(field), std::string::npos) << field << " in " << out;
  EXPECT_EQ(out.back(), '\n');
  // The first newline is also the last character, so the summary is exactly one line.
  EXPECT_EQ(out.find('\n'), out.size() - 1) << "one line";

  std::ifstream prefs(dir + "/prefs.txt");
  std::stringstream text;
  text << prefs.rdbuf();
  // A preference is stored as its key, a tab and its value.
  EXPECT_NE(text.str().find("start_level_1\t1"), std::string::npos);
  // Shows only that the save can be opened; its content is not read here.
  EXPECT_TRUE(std::ifstream(dir + "/userData/default_1.5.dat").good());
  depot::testing::RemoveTree(dir);
}

}  // namespace

namespace {

// Input that cannot be played ends the run before it starts, with status 2.
TEST(HeadlessRun, RefusesAScriptThatCannotBePlayed) {
  const std::string dir = depot::testing::MakeTempDir("depot-headless-bad-script");
  { std::ofstream(dir + "/far.txt") << "at 1e308 tap Anything\n"; }
  // Two kinds of bad script: a file whose time, 1e308, is a valid number but far too large to
  // play, and a path that is a directory instead of a file. Both must give 2, which keeps them
  // apart from a run that started and returned another status.
  for (const std::string& script : {dir + "/far.txt", dir}) {
    depot::app::Options options;
    options.mode = depot::app::Options::Mode::Headless;
    options.dataDir = dir + "/data";
    options.script = script;
    EXPECT_EQ(depot::app::RunHeadless(options), 2) << script;
  }
  depot::testing::RemoveTree(dir);
}

}  // namespace
