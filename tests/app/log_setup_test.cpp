// How much of the log reaches the terminal with and without --verbose.
#include "app/log_setup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/options.h"
#include "engine/log.h"
#include "engine/services/haptics.h"
#include "support/test_world.h"

namespace {

// Collects log lines in a list in place of the normal sink, so that a test can compare what passes
// the filter set by the options.
class LogSetup : public depot::testing::TestWorld {
 protected:
  void TearDown() override {
    engine::Log::SetSink(std::move(previous_));
    TestWorld::TearDown();  // sets every line free again
  }
  // The lines written after the game started with `args`, as the terminal
  // would receive them.
  std::vector<std::string> Written(const std::vector<std::string>& args) {
    std::string error;
    auto options = depot::app::ParseOptions(args, error);
    EXPECT_TRUE(options) << error;
    if (!options) return {};
    depot::app::ConfigureLog(*options);
    std::vector<std::string> lines;
    previous_ = engine::Log::SetSink([&lines](engine::LogLevel level, std::string_view line) {
      // Info lines are kept bare and higher levels get "! " in front, so a warning and an error
      // look alike here.
      lines.push_back(std::string(level == engine::LogLevel::Info ? "" : "! ") + std::string(line));
    });
    // Logs the first line of a verbose run, which the test reads as verbose[0].
    engine::Haptics::Get().Initialize("iOS");
    // Three identical rounds make repeats visible: by default the warning must come through once,
    // not three times.
    for (int tap = 0; tap < 3; ++tap) {
      engine::Haptics::Get().Play(engine::HapticKind::Selection);
      engine::Log::Info("xxx -> RewardedAdNotReady");
      engine::Log::Warning("audio: no sound output found, playing silently");
    }
    engine::Log::Error("game not saved: disk full");
    // The sink holds a reference to the local lines, so it has to be replaced before this method
    // returns.
    engine::Log::SetSink(std::move(previous_));
    return lines;
  }

 private:
  engine::Log::Sink previous_;
};

TEST_F(LogSetup, ByDefaultOnlyWarningsAndErrorsOnceEachAndVerboseShowsTheRest) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Written({"--headless"}),
            (V{"! audio: no sound output found, playing silently", "! game not saved: disk full"}));

  // The same messages are logged again in the same process, so the repeats dropped in the first
  // run must not stay silenced in this one.
  const V verbose = Written({"--headless", "--verbose"});
  // One line from Initialize, three rounds of three and the final error make 11.
  ASSERT_EQ(verbose.size(), 1u + 3 * 3 + 1) << "every line, repeats included";
  EXPECT_EQ(verbose[1], "haptics: selection");
  EXPECT_EQ(verbose[2], "xxx -> RewardedAdNotReady");
  EXPECT_EQ(verbose.back(), "! game not saved: disk full");
  EXPECT_EQ(verbose[0].find("iOS"), std::string::npos) << "the desktop is no phone: " << verbose[0];
  EXPECT_NE(verbose[0].find("haptic"), std::string::npos) << verbose[0];
}

}  // namespace
