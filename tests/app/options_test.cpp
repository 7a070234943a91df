#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using depot::app::Options;
using depot::app::ParseOptions;

TEST(Options, ParsesEveryModeAndRefusesWhatItDoesNotKnow) {
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Options::Mode mode;
  };
  const std::vector<Case> cases = {
      {{}, true, Options::Mode::Window},
      {{"--headless", "--seconds", "60", "--data-dir", "/tmp/x", "--seed", "7"}, true, Options::Mode::Headless},
      {{"--headless", "--script", "s.txt"}, true, Options::Mode::Headless},
      {{"--debug"}, true, Options::Mode::Window},
      {{"--headless", "--debug", "--script", "s.txt"}, true, Options::Mode::Headless},
      {{"--screenshot", "a.png", "--frames", "10"}, true, Options::Mode::Screenshot},
      {{"save", "export", "f.dat"}, true, Options::Mode::SaveExport},
      {{"save", "import", "f.json", "f.dat"}, true, Options::Mode::SaveImport},
      {{"--bogus"}, false, {}},
      {{"--seconds"}, false, {}},
      {{"--headless", "--seconds", "-1"}, false, {}},
      {{"--headless", "--seconds", "abc"}, false, {}},
      {{"--seed", "1.5"}, false, {}},
      {{"--frames", "0", "--screenshot", "a.png"}, false, {}},
      {{"--seconds", "5"}, true, Options::Mode::Window},  // a window run of that long, with its summary
      {{"save", "export"}, false, {}},
      {{"--screenshot", "a.png", "--headless"}, false, {}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto o = ParseOptions(c.args, error);
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    ASSERT_EQ(o.has_value(), c.ok) << joined << error;
    if (c.ok) EXPECT_EQ(o->mode, c.mode) << joined;
    else EXPECT_FALSE(error.empty()) << joined;
  }
}

TEST(Options, KeepsTheValuesGiven) {
  std::string error;
  auto o = ParseOptions({"--headless", "--seconds", "600", "--data-dir", "D", "--seed", "42"}, error);
  ASSERT_TRUE(o);
  EXPECT_EQ(o->seconds, 600);
  EXPECT_TRUE(o->secondsGiven);
  EXPECT_EQ(o->dataDir, "D");
  EXPECT_EQ(o->seed, 42u);
  EXPECT_FALSE(o->debug);
  auto debug = ParseOptions({"--debug", "--headless"}, error);
  ASSERT_TRUE(debug);
  EXPECT_TRUE(debug->debug);
}

}  // namespace
