// One running game per data directory.
#include "app/data_dir_lock.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "app/app.h"
#include "support/test_world.h"

namespace {

using depot::app::DataDirLock;

// Runs the program's main function inside the test process with "depot" as the program name, and
// returns its exit status.
int RunDepot(std::vector<std::string> args) {
  args.insert(args.begin(), "depot");
  std::vector<char*> argv;
  // These pointers lead into the strings of args, so args must not change from here until Main
  // returns. The closing null is not counted in the size passed on.
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  ::testing::internal::CaptureStdout();
  ::testing::internal::CaptureStderr();
  const int status = depot::app::Main(static_cast<int>(args.size()), argv.data());
  ::testing::internal::GetCapturedStdout();
  const std::string err = ::testing::internal::GetCapturedStderr();
  if (status == 3) {
    EXPECT_NE(err.find("in use by another running game"), std::string::npos) << err;
  }
  return status;
}

// A second game is turned away with status 3 and touches nothing of the
// first; once the first is gone, the directory is free again.
TEST(DataDirLock, ASecondGameOnTheSameDirectoryIsTurnedAway) {
  const std::string dir = depot::testing::MakeTempDir("depot-lock");
  {
    // The lock lives until the inner block ends, so the run and the second lock below both meet a
    // held directory.
    DataDirLock first;
    std::string error;
    ASSERT_EQ(first.Acquire(dir, error), DataDirLock::Result::Locked) << error;
    EXPECT_EQ(RunDepot({"--headless", "--seconds", "9", "--data-dir", dir}), 3);
    EXPECT_FALSE(std::filesystem::exists(dir + "/userData"));
    EXPECT_FALSE(std::filesystem::exists(dir + "/prefs.txt"));
    DataDirLock second;
    EXPECT_EQ(second.Acquire(dir, error), DataDirLock::Result::InUse);
  }
  // The same command that got 3 above now gets 0, because first has been destroyed.
  EXPECT_EQ(RunDepot({"--headless", "--seconds", "9", "--data-dir", dir}), 0);
  EXPECT_TRUE(std::filesystem::exists(dir + "/userData/default_1.5.dat"));
  depot::testing::RemoveTree(dir);
}

// The kernel drops the lock of a killed game.
TEST(DataDirLock, AKilledGameLeavesTheDirectoryFree) {
  const std::string dir = depot::testing::MakeTempDir("depot-lock-kill");
  // The child reports over this pipe whether it got the lock.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    DataDirLock lock;
    std::string error;
    const char ok = lock.Acquire(dir, error) == DataDirLock::Result::Locked ? '1' : '0';
    (void)!::write(ready[1], &ok, 1);
    // The child never leaves this loop, so its lock is not destroyed in the normal way and only
    // the kill can free the directory.
    for (;;) ::pause();
  }
  ::close(ready[1]);
  char ok = 0;
  // Blocks until the child has tried to lock, so the check below cannot run too early.
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ::close(ready[0]);
  ASSERT_EQ(ok, '1');
  DataDirLock lock;
  std::string error;
  EXPECT_EQ(lock.Acquire(dir, error), DataDirLock::Result::InUse);
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  // waitpid has returned, so the child is gone. The lock object refused before can be used again.
  EXPECT_EQ(lock.Acquire(dir, error), DataDirLock::Result::Locked) << error;
  depot::testing::RemoveTree(dir);
}

}  // namespace
