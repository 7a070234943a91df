#include "test_world.h"

#include <cstdlib>
#include <filesystem>

#include "engine/instance.h"

namespace depot::testing {

namespace {
// Every test program runs on the offscreen video driver and the silent audio
// driver, and finds the sources (localization tables, scripts) through
// DEPOT_SOURCE_DIR, however it is started (ctest, by hand, a debugger). The
// advertisement settings of the shell are dropped: tests that want another
// network set it up themselves.
struct TestEnvironment {
  TestEnvironment() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("DEPOT_SOURCE_DIR", DEPOT_TEST_SOURCE_DIR, 0);
    ::unsetenv("DEPOT_AD_SDK_KEY");
    ::unsetenv("DEPOT_AD_STANDIN");
  }
} const g_environment;
}  // namespace

std::string MakeTempDir(const std::string& prefix) {
  std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
  char* made = ::mkdtemp(pattern.data());
  return made ? std::string(made) : std::string();
}

void RemoveTree(const std::string& path) {
  std::error_code ec;
  if (!path.empty()) std::filesystem::remove_all(path, ec);
}

void TestWorld::SetUp() {
  dataDir_ = MakeTempDir("depot-test");
  // Every line reaches the test, whatever a headless run earlier in this
  // process set up for the terminal.
  engine::Log::SetMinimumLevel(engine::LogLevel::Info);
  engine::Log::SetRepeatsDropped(false);
  previousSink_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view line) {
    lines_.emplace_back(line);
    if (level != engine::LogLevel::Info) warnings_.emplace_back(line);
  });
  engine::EngineConfig config;
  config.dataDir = dataDir_;
  config.seed = seed;
  config.headless = true;
  engine_ = std::make_unique<engine::Engine>(config);
}

void TearDown_CheckInstances() {
  auto live = engine::InstanceSlotBase::LiveSlots();
  EXPECT_TRUE(live.empty()) << live.size() << " single-instance field(s) outlived their engine";
  engine::InstanceSlotBase::ClearAll();
}

void TestWorld::TearDown() {
  engine_.reset();
  TearDown_CheckInstances();
  engine::Log::SetSink(std::move(previousSink_));
  RemoveTree(dataDir_);
}

void TestWorld::Frames(int n) {
  for (int i = 0; i < n; ++i) engine_->Frame(kFrame);
}

void TestWorld::Seconds(double seconds) { engine_->RunFor(seconds, kFrame); }

void TestWorld::Restart() {
  engine_->Quit();
  engine_.reset();
  engine::EngineConfig config;
  config.dataDir = dataDir_;
  config.seed = seed;
  config.headless = true;
  engine_ = std::make_unique<engine::Engine>(config);
}

bool TestWorld::Logged(const std::string& fragment) const {
  for (auto& l : lines_)
    if (l.find(fragment) != std::string::npos) return true;
  return false;
}

}  // namespace depot::testing
