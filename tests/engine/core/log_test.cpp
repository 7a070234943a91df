// What reaches the log's sink at each setting: the level filter and the
// dropping of repeated warnings and errors.
#include "engine/log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class LogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The sink captures this fixture, so the former sink is kept and must be put back before the
    // fixture goes.
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  void TearDown() override {
    engine::Log::SetMinimumLevel(engine::LogLevel::Info);
    engine::Log::SetRepeatsDropped(false);
    engine::Log::SetSink(std::move(previous_));
  }
  // Three rounds of one line per level: the tap texts run 0, 1, 0, the warning stays the same, and
  // the error changes in the last round.
  void WriteSome() {
    for (int i = 0; i < 3; ++i) {
      engine::Log::Info("tap ", i % 2);
      engine::Log::Warning("no sound");
      engine::Log::Error("save failed: ", i == 2 ? "disk full" : "read-only");
    }
  }
  std::vector<std::string> lines;

 private:
  engine::Log::Sink previous_;
};

TEST_F(LogTest, RepeatedWarningsAndErrorsShowOnceWhileInformationFollowsTheLevel) {
  using V = std::vector<std::string>;
  WriteSome();
  EXPECT_EQ(lines.size(), 9u) << "by default every line is written";

  lines.clear();
  engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
  engine::Log::SetRepeatsDropped(true);
  WriteSome();
  // Nine lines shrink to three: the level removes the taps, and repeats go by the full text, so
  // the changed error still shows.
  EXPECT_EQ(lines, (V{"no sound", "save failed: read-only", "save failed: disk full"}));

  lines.clear();
  engine::Log::SetRepeatsDropped(true);  // starts remembering afresh
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  WriteSome();
  // "tap 0" shows twice, and the warning returns because its earlier showing was forgotten.
  EXPECT_EQ(lines, (V{"tap 0", "no sound", "save failed: read-only", "tap 1", "tap 0", "save failed: disk full"}))
      << "information is never dropped as a repeat";
}

}  // namespace
