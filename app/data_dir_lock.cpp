/*
 * Holds an exclusive flock on one file in the data directory for as long as the object keeps its
 * descriptor open.
 */
#include "app/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/data_dir.h"

namespace depot::app {

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

DataDirLock::Result DataDirLock::Acquire(const std::string& dir, std::string& error) {
  if (!engine::files::CreateDirectories(dir)) {
    error = "cannot create the data directory " + dir;
    return Result::Failed;
  }
  const std::string path = dir + "/" + kFileName;
  // The file itself is never written; it only carries the lock.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = "cannot open " + path + ": " + std::strerror(errno);
    return Result::Failed;
  }
  // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting; EINTR
  // just tries again.
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (errno == EINTR) continue;
    // Copied first, because close may overwrite errno.
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) {
      error = "the data directory " + dir + " is in use by another running game";
      return Result::InUse;
    }
    error = "cannot lock " + path + ": " + std::strerror(err);
    return Result::Failed;
  }
  // The old descriptor goes only once the new lock is held, so a failed call keeps an earlier
  // lock.
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
  return Result::Locked;
}

}  // namespace depot::app
