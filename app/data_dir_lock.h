#pragma once
// One running game per data directory. Two games on one directory would
// each write the save and the preferences over the other's, so the second
// one is turned away. The lock is an advisory lock on a file in the
// directory: the kernel drops it when the process ends in any way, so a
// crashed or killed game never leaves the directory locked.
#include <string>

namespace depot::app {

class DataDirLock {
 public:
  enum class Result { Locked, InUse, Failed };

  DataDirLock() = default;
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  // Creates `dir` when needed and takes its lock. InUse: another running
  // game holds it; Failed: the lock file cannot be made (`error` says why).
  Result Acquire(const std::string& dir, std::string& error);

  static constexpr const char* kFileName = "depot.lock";

 private:
  int fd_ = -1;
};

}  // namespace depot::app
