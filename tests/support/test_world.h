#pragma once
// The one fixture of the suite: a fresh engine with a temporary data
// directory, a fixed frame time and seeded randomness. Derive from it (or
// use TestWorld directly) in every test that needs an engine.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"

namespace depot::testing {

class TestWorld : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.0f / 60.0f;

  void SetUp() override;
  void TearDown() override;

  engine::Engine& engine() { return *engine_; }
  const std::string& dataDir() const { return dataDir_; }

  // Advances whole frames of the fixed frame time.
  void Frames(int n);
  // Runs frames until `seconds` of game time have passed.
  void Seconds(double seconds);
  // Replaces the engine by a new one on the same data directory (a restart).
  void Restart();

  // Log lines captured during the test, and those of a given level.
  const std::vector<std::string>& warnings() const { return warnings_; }
  bool Logged(const std::string& fragment) const;

  uint64_t seed = 12345;

 private:
  std::unique_ptr<engine::Engine> engine_;
  std::string dataDir_;
  std::vector<std::string> lines_;
  std::vector<std::string> warnings_;
  engine::Log::Sink previousSink_;
};

// A temporary directory removed when it goes out of scope.
std::string MakeTempDir(const std::string& prefix);
void RemoveTree(const std::string& path);

}  // namespace depot::testing
