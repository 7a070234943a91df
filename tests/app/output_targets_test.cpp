// Outputs named on the command line: a screenshot or an imported save goes
// to a regular file, or through a link to one, and never replaces anything
// else at its path.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "app/loops.h"
#include "app/options.h"
#include "app/save_tools.h"
#include "support/test_world.h"

namespace {

bool IsFifo(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0 && S_ISFIFO(st.st_mode);
}

TEST(OutputTargets, ADeviceLikeTargetIsRefusedWithStatusTwoAndLeftAlone) {
  const std::string dir = depot::testing::MakeTempDir("depot-targets");
  const std::string fifo = dir + "/fifo";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string link = dir + "/shot-link";
  ASSERT_EQ(::symlink("fifo", link.c_str()), 0);

  depot::app::Options options;
  options.mode = depot::app::Options::Mode::Screenshot;
  options.dataDir = dir + "/data";
  options.frames = 1;
  for (const std::string& target : {fifo, link}) {
    options.screenshot = target;
    EXPECT_EQ(depot::app::RunScreenshot(options), 2) << target;
  }
  const std::string json = dir + "/save.json";
  std::ofstream(json) << R"({"format":"current","TimeStamp":"2026-01-01T00:00:00","dic":{"Balance":5}})";
  const std::string written = dir + "/written.dat";
  ASSERT_EQ(depot::app::ImportSave(json, written), 0) << "the JSON itself is good";
  EXPECT_EQ(depot::app::ImportSave(json, fifo), 2);
  EXPECT_TRUE(IsFifo(fifo));
  depot::testing::RemoveTree(dir);
}

}  // namespace
