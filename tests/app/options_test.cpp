/*
 * Feeds argument lists to ParseOptions, which gives back either the options or nothing together
 * with an error text. The tests check in turn which lists are accepted and in what mode, which
 * values are kept, and how errors and the usage text are worded. Nothing is run, so the files
 * named in the arguments need not exist.
 */
#include <gtest/gtest.h>

#include "app/options.h"

namespace {

using depot::app::Options;
using depot::app::ParseOptions;

TEST(Options, ParsesEveryModeAndRefusesWhatItDoesNotKnow) {
  // The mode counts only when ok is true; refused cases leave it at {}.
  struct Case {
    std::vector<std::string> args;
    bool ok;
    Options::Mode mode;
  };
  // Several rows sit on either side of a rule. 31536000 seconds is accepted and 31536001 refused,
  // so the limit itself is allowed. 1e300 is a finite number above that limit, while 1e999 does
  // not fit a double at all. A size needs two positive numbers with an x between them and nothing
  // after, so 720, 0x1280 and 720x1280px all fail.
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
      // Out-of-range numbers and names that cannot be used.
      {{"--headless", "--seconds", "31536000"}, true, Options::Mode::Headless},
      {{"--headless", "--seconds", "31536001"}, false, {}},
      {{"--headless", "--seconds", "1e300"}, false, {}},
      {{"--headless", "--seconds", "inf"}, false, {}},
      {{"--data-dir", ""}, false, {}},
      {{"--headless", "--script", ""}, false, {}},
      {{"--headless", "--script", "/"}, false, {}},
      {{"--screenshot", ""}, false, {}},
      {{"save", "export", ""}, false, {}},
      {{"save", "import", "f.json", "/"}, false, {}},
      {{"--help"}, true, Options::Mode::Help},
      {{"--version"}, true, Options::Mode::Version},
      {{"--size", "720x1280"}, true, Options::Mode::Window},
      {{"--headless", "--size", "1080x2340"}, true, Options::Mode::Headless},
      {{"--screenshot", "a.png", "--size", "768x1024"}, true, Options::Mode::Screenshot},
      {{"--size", "720"}, false, {}},
      {{"--size", "0x1280"}, false, {}},
      {{"--size", "720x1280px"}, false, {}},
      {{"--seed", "-1"}, false, {}},
      {{"--headless", "--seconds", "1e999"}, false, {}},
      {{"save", "frob", "f.dat"}, false, {}},
      {{"save", "import", "f.json"}, false, {}},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by an earlier one cannot satisfy the check for a
    // non-empty error.
    std::string error;
    auto o = ParseOptions(c.args, error);
    std::string joined;
    for (auto& a : c.args) joined += a + " ";
    // Has to be an ASSERT: if a list were wrongly refused, o would be empty and reading its mode
    // below would be undefined.
    ASSERT_EQ(o.has_value(), c.ok) << joined << error;
    if (c.ok)
      EXPECT_EQ(o->mode, c.mode) << joined;
    else
      EXPECT_FALSE(error.empty()) << joined;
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
  // Options that were not given keep their flags off, which the next two parses turn on.
  EXPECT_FALSE(o->debug);
  EXPECT_FALSE(o->sizeGiven);
  auto debug = ParseOptions({"--debug", "--headless"}, error);
  ASSERT_TRUE(debug);
  EXPECT_TRUE(debug->debug);
  auto sized = ParseOptions({"--screenshot", "a.png", "--size", "1080x1920", "--frames", "5"}, error);
  ASSERT_TRUE(sized) << error;
  EXPECT_TRUE(sized->sizeGiven);
  EXPECT_EQ(sized->width, 1080);
  EXPECT_EQ(sized->height, 1920);
  EXPECT_EQ(sized->frames, 5);
  // The JSON file comes first and the save file second, and an option may still follow them.
  auto save = ParseOptions({"save", "import", "in.json", "out.dat", "--data-dir", "D"}, error);
  ASSERT_TRUE(save) << error;
  EXPECT_EQ(save->jsonFile, "in.json");
  EXPECT_EQ(save->saveFile, "out.dat");
}

TEST(Options, ErrorsNameTheOptionAndTheHelpNamesEveryOne) {
  struct Case {
    std::vector<std::string> args;
    std::string says;
  };
  // Each message must contain the option at fault; for a command that lacks its file, it must
  // contain the command's two words.
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},        {{"--headless", "--seconds", "abc"}, "--seconds"},
      {{"--frames", "0"}, "--frames"}, {{"--seed"}, "--seed"},
      {{"--size", "big"}, "--size"},   {{"save", "export"}, "save export"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseOptions(c.args, error));
    EXPECT_NE(error.find(c.says), std::string::npos) << error;
    // An error has to stay on one line.
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  const std::string help = depot::app::Usage();
  // A new option needs its name added here as well, since the list is written by hand and not
  // taken from the parser.
  for (const char* name : {"--help", "--version", "--data-dir", "--seed", "--debug", "--headless", "--seconds",
                           "--script", "--screenshot", "--frames", "--size", "save export", "save import"}) {
    EXPECT_NE(help.find(name), std::string::npos) << name;
  }
}

}  // namespace
