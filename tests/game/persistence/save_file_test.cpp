/*
 * Exercises the file layer of the saves on real files, each test in a scratch directory of its
 * own. The tests follow a write through replacing the file, keeping a backup and clearing
 * temporaries, and then its failures, where the earlier content must survive. Many compare the
 * whole directory listing, since a stray temporary shows up there and not in the file's bytes. The
 * last test also covers the plain atomic write of the engine, because both writers report to one
 * process-wide hook.
 */
#include "game/persistence/save_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/data_dir.h"
#include "persistence_test_support.h"

using namespace persistence_test;

TEST(SaveFile, AtomicWriteReplacesAndKeepsTheOldFileAsBackup) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  // The second content is shorter than the first, so overwriting in place without truncating would
  // show as 4, 5, 3.
  const std::vector<uint8_t> a = {1, 2, 3}, b = {4, 5};
  ASSERT_TRUE(SaveFile::WriteAtomically(path, a, path + ".bak").ok());
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"default_1.5.dat"});  // nothing to back up yet
  ASSERT_TRUE(SaveFile::WriteAtomically(path, b, path + ".bak").ok());
  EXPECT_EQ(ReadBytes(path), b);
  EXPECT_EQ(ReadBytes(path + ".bak"), a);
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
}

TEST(SaveFile, FailuresLeaveThePreviousFileAndNoTemporaryBehind) {
  ScratchDir dir;
  const std::string path = dir.File("save.dat");
  // A missing parent directory is an error and is not created; callers create it beforehand.
  EXPECT_EQ(SaveFile::WriteAtomically(dir.File("missing/save.dat"), std::vector<uint8_t>{1}).error(),
            SaveError::IoError);
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{7}).ok());
  // Without write permission on the directory no temporary can be created and no name replaced.
  if (::geteuid() != 0) {  // root may write anywhere
    ::chmod(dir.path().c_str(), 0500);
    // EXPECT is needed here: an ASSERT would return before the permissions are restored, and
    // ScratchDir could not remove its file.
    EXPECT_EQ(SaveFile::WriteAtomically(path, std::vector<uint8_t>{8}).error(), SaveError::IoError);
    ::chmod(dir.path().c_str(), 0700);
  }
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{7});
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"save.dat"});
  EXPECT_EQ(SaveFile::ReadAll(dir.File("absent")).error(), SaveError::IoError);
}

TEST(SaveFile, MoveAsideNeverOverwrites) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  for (uint8_t round = 1; round <= 3; ++round) {
    ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{round}).ok());
    auto moved = SaveFile::MoveAside(path);
    ASSERT_TRUE(moved.ok()) << moved.message();
    // The path is free again after each move, and the suffix takes the next unused number: 1, 2,
    // then 3.
    EXPECT_EQ(moved.value(), path + ".unreadable-" + std::to_string(round));
    EXPECT_FALSE(SaveFile::Exists(path));
  }
  // Checked after all the rounds, because a later move could have overwritten an earlier file.
  for (uint8_t round = 1; round <= 3; ++round)
    EXPECT_EQ(ReadBytes(path + ".unreadable-" + std::to_string(round)), std::vector<uint8_t>{round});
  // The last round moved the file away, so there is nothing left to move and that is an error.
  EXPECT_EQ(SaveFile::MoveAside(path).error(), SaveError::IoError);
}

TEST(SaveFile, RefusesFilesFarLargerThanASave) {
  ScratchDir dir;
  const std::string path = dir.File("big.dat");
  { std::ofstream(path, std::ios::binary) << std::string(SaveFile::kMaxBytes + 1, '\0'); }
  // One byte over the limit is enough, and BadLength sets this apart from a file that could not be
  // read.
  EXPECT_EQ(SaveFile::ReadAll(path).error(), SaveError::BadLength);
}

// Whatever a save path names, a write either updates a regular file (the one
// a link leads to, keeping the link) or refuses and leaves the thing alone.
TEST(SaveFile, ALinkIsKeptAndAnythingButARegularFileIsNeverReplaced) {
  ScratchDir dir;
  const std::string real = dir.File("synced.dat");
  const std::string link = dir.File("default_1.5.dat");
  ASSERT_TRUE(SaveFile::WriteAtomically(real, std::vector<uint8_t>{1}).ok());
  // A relative target is resolved from the link's own directory, not from the working directory.
  ASSERT_EQ(::symlink("synced.dat", link.c_str()), 0);
  ASSERT_TRUE(SaveFile::WriteAtomically(link, std::vector<uint8_t>{2}, link + ".bak").ok());
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report a regular file either way.
  ASSERT_EQ(::lstat(link.c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode)) << "the link itself stays a link";
  EXPECT_EQ(ReadBytes(real), std::vector<uint8_t>{2});
  // The backup sits beside the link, not beside the target, and holds what the target contained
  // before the write.
  EXPECT_EQ(ReadBytes(link + ".bak"), std::vector<uint8_t>{1});

  const std::string fifo = dir.File("fifo");
  // Opening a FIFO for writing can block until a reader appears, so a writer must look at the file
  // type first.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string toFifo = dir.File("to-fifo");
  ASSERT_EQ(::symlink("fifo", toFifo.c_str()), 0);
  const std::string loop = dir.File("loop");
  // This link points to itself, so following it never reaches a file and must end in an error.
  ASSERT_EQ(::symlink("loop", loop.c_str()), 0);
  // The refused paths are a FIFO, a link to it, a directory and the endless link.
  for (const std::string& refused : {fifo, toFifo, dir.path(), loop}) {
    const SaveStatus status = SaveFile::WriteAtomically(refused, std::vector<uint8_t>{3});
    EXPECT_EQ(status.error(), SaveError::IoError) << refused;
  }
  ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak", "fifo", "loop",
                                                   "synced.dat", "to-fifo"}));
}

TEST(SaveFile, TemporariesOfDeadRunsAreRemovedBeforeTheFirstWrite) {
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  const pid_t child = ::fork();
  // _exit ends the child at once, without running the test program's exit handlers or flushing its
  // copied output buffers.
  if (child == 0) ::_exit(0);
  ASSERT_GT(child, 0);
  ::waitpid(child, nullptr, 0);  // a process id that no longer runs
  // The number after .tmp- is the id of the writing process, which is how a leftover is told from
  // a write in progress.
  const std::string dead = path + ".tmp-" + std::to_string(child) + "-3";
  // The parent process is still running and is not this one, so it stands for another live writer.
  const std::string alive = path + ".tmp-" + std::to_string(::getppid()) + "-0";
  for (const std::string& name : {dead, alive})
    ASSERT_TRUE(SaveFile::WriteAtomically(name, std::vector<uint8_t>{9}).ok());
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{1}).ok());
  EXPECT_FALSE(SaveFile::Exists(dead));
  EXPECT_TRUE(SaveFile::Exists(alive)) << "a running process may still be writing its own";
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{1});
}

TEST(SaveFile, ABackupThatIsAlreadyTheSavedFileLeavesNoSecondName) {
  // What a run killed between keeping the backup and replacing the save leaves.
  ScratchDir dir;
  const std::string path = dir.File("default_1.5.dat");
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{1}).ok());
  // A hard link makes both names the same file, so the save must be replaced by name; writing into
  // it would change the backup too.
  ASSERT_EQ(::link(path.c_str(), (path + ".bak").c_str()), 0);
  ASSERT_TRUE(SaveFile::WriteAtomically(path, std::vector<uint8_t>{2}, path + ".bak").ok());
  EXPECT_EQ(ReadBytes(path), std::vector<uint8_t>{2});
  EXPECT_EQ(ReadBytes(path + ".bak"), std::vector<uint8_t>{1});
  // POSIX rename does nothing when both names already refer to one file, so a temporary name
  // renamed onto the backup would remain and show up here.
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"default_1.5.dat", "default_1.5.dat.bak"}));
}

namespace {
// The hook receives no arguments, so its count has to live outside the test.
int replacedCount = 0;
void CountReplaced() { ++replacedCount; }
}  // namespace

// Where files reach storage only when the platform copies them (the
// browser), the hook is what copies them: once per file replaced, by the
// save writer and by the plain atomic write, and never for a write that failed.
TEST(SaveFile, TheReplacedHookRunsAfterEveryFileReplacedAndOnlyThen) {
  ScratchDir dir;
  engine::files::SetReplacedHook(&CountReplaced);
  replacedCount = 0;
  struct Case {
    const char* what;
    // Returns true when the write ends as the case expects, so the cases meant to fail negate the
    // result.
    std::function<bool()> write;
    int calls;
  };
  // The order matters: the second case needs the file left by the first. It also counts one call,
  // as keeping the backup does not count as a replacement.
  const std::vector<Case> cases = {
      {"a save", [&] { return SaveFile::WriteAtomically(dir.File("s.dat"), std::vector<uint8_t>{1}).ok(); }, 1},
      {"a save over a save, with its backup",
       [&] { return SaveFile::WriteAtomically(dir.File("s.dat"), std::vector<uint8_t>{2}, dir.File("s.bak")).ok(); },
       1},
      {"a save that fails",
       [&] { return !SaveFile::WriteAtomically(dir.File("missing/s.dat"), std::vector<uint8_t>{3}).ok(); }, 0},
      {"a preference file", [&] { return engine::files::WriteAtomically(dir.File("prefs.txt"), "a=1\n"); }, 1},
      {"a preference write that is refused",
       [&] { return !engine::files::WriteAtomically(dir.path(), "not over a directory"); }, 0},
  };
  for (const Case& c : cases) {
    const int before = replacedCount;
    EXPECT_TRUE(c.write()) << c.what;
    EXPECT_EQ(replacedCount - before, c.calls) << c.what;
  }
  // The hook outlives the test unless it is cleared, and would then count the writes of later
  // tests.
  engine::files::SetReplacedHook(nullptr);
  ASSERT_TRUE(SaveFile::WriteAtomically(dir.File("s.dat"), std::vector<uint8_t>{4}).ok());
  // The cases add up to 1 + 1 + 0 + 1 + 0 = 3, and the successful write after clearing the hook
  // must not raise that.
  EXPECT_EQ(replacedCount, 3);
}
