#include "game/persistence/save_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace {

SaveFailure IoFailure(const std::string& what, const std::string& path, int err) {
  return {SaveError::IoError, what + " " + path + ": " + std::strerror(err)};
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
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // File systems without that flag: a hard link fails on an existing name too.
  if (::link(from.c_str(), to.c_str()) != 0) return false;
  ::unlink(from.c_str());
  return true;
}

}  // namespace

bool SaveFile::Exists(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0;
}

SaveResult<std::vector<uint8_t>> SaveFile::ReadAll(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return IoFailure("cannot open", path, errno);
  std::vector<uint8_t> bytes;
  uint8_t chunk[65536];
  for (;;) {
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0) {
      if (errno == EINTR) continue;
      const int err = errno;
      ::close(fd);
      return IoFailure("cannot read", path, err);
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

SaveStatus SaveFile::WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                     const std::string& backupPath) {
  static std::atomic<unsigned> counter{0};
  const std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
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
  if (!backupPath.empty() && Exists(path)) {
    // A second name for the old file, so `path` itself is replaced in one step
    // and never missing; without hard links the old file is copied instead.
    ::unlink(backupPath.c_str());
    if (::link(path.c_str(), backupPath.c_str()) != 0) {
      SaveResult<std::vector<uint8_t>> old = ReadAll(path);
      if (old) (void)WriteAtomically(backupPath, old.value());
    }
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    const int err = errno;
    ::unlink(temp.c_str());
    return IoFailure("cannot replace", path, err);
  }
  SyncDirectory(path);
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

