#include "game/persistence/save_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <mutex>
#include <set>

#include "engine/data_dir.h"
#include "engine/file_replace.h"

namespace {

SaveFailure IoFailure(const std::string& what, const std::string& path, int err) {
  return {SaveError::IoError, what + " " + path + ": " + std::strerror(err)};
}

SaveFailure ReadFailure(const std::string& what, const std::string& path, int err) {
  return {SaveError::ReadError, what + " " + path + ": " + std::strerror(err)};
}

std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

bool WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

void SyncDirectory(const std::string& path) {
  const int fd = ::open(DirectoryOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Renames without replacing an existing target; false with errno on failure.
bool RenameNoReplace(const std::string& from, const std::string& to) {
#if defined(RENAME_NOREPLACE)
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // File systems without that flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) == 0) {
    ::unlink(from.c_str());
    return true;
  }
  if (errno != EPERM && errno != EMLINK && errno != ENOSYS && errno != EOPNOTSUPP) return false;
  // Nor hard links (the browser's file system): there the game is the only
  // writer of its folder, so a name that is free now is still free when the
  // file takes it, and the file has one of its two names at every moment.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

bool SaveFile::Exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

SaveResult<std::vector<uint8_t>> SaveFile::ReadAll(const std::string& path) {
  if (InjectReadError) {
    if (const int err = InjectReadError(path); err != 0) return ReadFailure("cannot open", path, err);
  }
  // Without blocking, so a FIFO at the path cannot hang the game before it is
  // told apart from a file.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int err = errno;
    if (err == ENOENT || err == ENOTDIR) return IoFailure("cannot open", path, err);
    return ReadFailure("cannot open", path, err);
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return SaveFailure{SaveError::IoError, path + " is not a regular file"};
  }
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return ReadFailure("cannot read", path, err);
    }
    if (n == 0) break;
    if (bytes.size() + static_cast<size_t>(n) > kMaxBytes) {
      ::close(fd);
      return SaveFailure{SaveError::BadLength, path + " is larger than " + std::to_string(kMaxBytes) + " bytes"};
    }
    bytes.insert(bytes.end(), chunk, chunk + n);
  }
  ::close(fd);
  return bytes;
}

namespace {

// Temporaries left by a killed run are cleared once per file and process,
// before its first write.
void ClearStaleTemporariesOnce(const std::string& target) {
  // Never destroyed, as the save writer's thread may still use them at exit.
  static std::mutex& mutex = *new std::mutex;
  static std::set<std::string>& cleared = *new std::set<std::string>;
  std::lock_guard<std::mutex> lock(mutex);
  if (cleared.insert(target).second) engine::files::RemoveStaleTemporaries(target);
}

// Gives the file at `target` the second name `backupPath` without a moment
// in which no backup exists: the new name is made beside it and renamed over
// the old backup in one step. Without hard links the old file is copied.
void KeepAsBackup(const std::string& target, const std::string& backupPath) {
  const std::string link = engine::files::TemporaryNameFor(backupPath);
  if (::link(target.c_str(), link.c_str()) == 0) {
    // When the backup already is this very file (a run stopped between
    // keeping it and replacing the save), rename leaves both names in place:
    // the extra one goes either way.
    (void)::rename(link.c_str(), backupPath.c_str());
    ::unlink(link.c_str());
    return;
  }
  SaveResult<std::vector<uint8_t>> old = SaveFile::ReadAll(target);
  if (old) (void)SaveFile::WriteAtomically(backupPath, old.value());
}

}  // namespace

SaveStatus SaveFile::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                     const std::string& backupPath) {
  // What ReadAll would refuse is never written: it would only be kept aside
  // as unreadable at the next load.
  if (bytes.size() > kMaxBytes) {
    return SaveFailure{SaveError::BadLength, "not writing " + path + ": " + std::to_string(bytes.size()) +
                                                 " bytes is more than the " + std::to_string(kMaxBytes) +
                                                 " a save may have"};
  }
  std::string target;
  std::string refused;
  if (!engine::files::WriteTarget(path, target, refused)) return SaveFailure{SaveError::IoError, refused};
  ClearStaleTemporariesOnce(target);
  // A run killed while it kept a backup leaves that name's temporary behind.
  if (!backupPath.empty()) ClearStaleTemporariesOnce(backupPath);
  const std::string temp = engine::files::TemporaryNameFor(target);
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return IoFailure("cannot create", temp, errno);
  if (!WriteFully(fd, bytes.data(), bytes.size()) || ::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return IoFailure("cannot write", temp, err);
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return IoFailure("cannot write", temp, err);
  }
  // The old file keeps a second name first, so `target` itself is replaced
  // in one step and never missing.
  if (!backupPath.empty() && Exists(target)) KeepAsBackup(target, backupPath);
  if (engine::files::RenameOver(temp.c_str(), target.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return IoFailure("cannot replace", path, err);
  }
  SyncDirectory(target);
  engine::files::Replaced();
  return SaveDone{};
}

SaveResult<std::string> SaveFile::MoveAside(const std::string& path) {
  if (!Exists(path)) return IoFailure("cannot move aside", path, ENOENT);
  for (int n = 1; n < 100000; ++n) {
    const std::string target = path + ".unreadable-" + std::to_string(n);
    if (RenameNoReplace(path, target)) {
      SyncDirectory(path);
      return target;
    }
    if (errno != EEXIST) return IoFailure("cannot move aside", path, errno);
  }
  return SaveFailure{SaveError::IoError, "no free name to move " + path + " aside"};
}
