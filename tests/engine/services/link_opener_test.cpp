// The desktop path of the link opener: xdg-open gets the address as one
// argument, never through a shell.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "engine/engine.h"
#include "engine/services/link_opener.h"
#include "support/test_world.h"

namespace {

class LinkOpenerDesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = depot::testing::MakeTempDir("depot-links");
    // A stand-in xdg-open that records how many arguments it got and the first.
    const std::string script = dir_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n%s\\n' \"$#\" \"$1\" > \"" << dir_ << "/args.tmp\"\nmv \"" << dir_
                          << "/args.tmp\" \"" << dir_ << "/args\"\n";
    ::chmod(script.c_str(), 0755);
    const char* path = std::getenv("PATH");
    oldPath_ = path ? path : "";
    ::setenv("PATH", (dir_ + ":" + oldPath_).c_str(), 1);
    // Anything the address could make a shell run would land here.
    oldCwd_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    ::setenv("PATH", oldPath_.c_str(), 1);
    std::filesystem::current_path(oldCwd_);
    depot::testing::RemoveTree(dir_);
  }
  std::string Recorded() {
    const std::string file = dir_ + "/args";
    for (int i = 0; i < 200 && !std::filesystem::exists(file); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::string dir_, oldPath_;
  std::filesystem::path oldCwd_;
};

TEST_F(LinkOpenerDesktopTest, TheAddressIsOneArgumentAndNothingInItRuns) {
  engine::EngineConfig config;
  config.dataDir = dir_ + "/data";
  config.headless = false;
  engine::Engine e(config);
  const std::string url = "https://example.org/?q=$(touch${IFS}pwned)&r=`touch${IFS}pwned2`;touch${IFS}pwned3";
  ASSERT_TRUE(engine::LinkOpener::IsAllowed(url));
  EXPECT_EQ(engine::LinkOpener::Open(url), engine::LinkOpener::Result::Opened);
  EXPECT_EQ(Recorded(), "1\n" + url + "\n");
  for (const char* f : {"pwned", "pwned2", "pwned3"}) EXPECT_FALSE(std::filesystem::exists(dir_ + "/" + f)) << f;
}

}  // namespace
