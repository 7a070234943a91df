/*
 * Finds and creates the data directory and does the file work for what is kept there. A write
 * follows symbolic links to the real file, fills a temporary beside it, flushes it and renames it
 * over the target, so a reader finds either the old bytes or the new ones. Each successful write
 * then calls an optional process-wide hook. Failures come back as false, an empty string or an
 * error text, not as exceptions from the filesystem calls.
 */
#include "engine/data_dir.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/file_replace.h"
#include "engine/log.h"

namespace engine {

// The directory is created on first use and again only if the configured path changes. A failed
// attempt is remembered as well, so the warning comes once per path and not at each call.
const std::string& DataDir::Path() {
  const std::string& dir = Engine::Get().config().dataDir;
  static std::string created;
  if (created != dir) {
    if (!files::CreateDirectories(dir)) Log::Warning("data directory ", dir, " could not be created");
    created = dir;
  }
  return dir;
}

// The first non-empty source wins; a variable set to an empty string counts as unset. With only
// XDG_DATA_HOME=/data set, the result is /data/depot.
std::string DataDir::Resolve(const std::string& commandLineValue) {
  if (!commandLineValue.empty()) return commandLineValue;
  if (const char* env = std::getenv("DEPOT_DATA_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/depot";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/depot";
  return "./depot-data";
}

namespace files {

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::exists(path, ec);
}

bool CreateDirectories(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
  // create_directories returns false when the directory already exists, so success is judged by
  // what is there afterwards.
  return std::filesystem::is_directory(path, ec);
}

bool Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

// On failure out keeps its old contents. An empty file is a success: copying no characters sets a
// fail state on buf, not on in.
bool ReadAll(const std::string& path, std::string& out) {
  // Only files: opening a FIFO would wait for a writer that never comes.
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return false;
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(buf).str();
  return true;
}

namespace {

// "a.txt" gives ".", "/a.txt" gives "/" and "/x/a.txt" gives "/x".
std::string DirectoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string BaseNameOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

// Follows the links by hand, so that the rename in WriteAtomically replaces the file at the end
// and leaves the links in place. A missing file is a valid target, which covers both a new file
// and a link to a name not yet created.
bool WriteTarget(const std::string& path, std::string& target, std::string& error) {
  std::string current = path;
  // As many hops as the kernel itself follows before it calls it a loop.
  for (int hop = 0; hop < 40; ++hop) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0) {
      if (errno == ENOENT) {
        target = current;
        return true;
      }
      error = "cannot look at " + current + ": " + std::strerror(errno);
      return false;
    }
    if (S_ISREG(st.st_mode)) {
      target = current;
      return true;
    }
    if (!S_ISLNK(st.st_mode)) {
      error = current + " is not a regular file (a device, a directory, a FIFO or a socket); it is never replaced";
      return false;
    }
    std::string link(4096, '\0');
    const ssize_t n = ::readlink(current.c_str(), link.data(), link.size());
    // readlink does not report truncation, so a completely filled buffer is treated as a failure.
    if (n < 0 || static_cast<size_t>(n) >= link.size()) {
      error = "cannot read the link " + current;
      return false;
    }
    link.resize(static_cast<size_t>(n));
    // A relative link counts from the directory that holds it: /d/prefs.txt pointing to "real.txt"
    // goes on at /d/real.txt.
    current = link.front() == '/' ? link : DirectoryOf(current) + "/" + link;
  }
  error = path + " is a loop of symbolic links";
  return false;
}

// The name stays in the target's directory, since a rename cannot cross filesystems. The pid
// separates processes and the counter separates writes, also those on different threads.
std::string TemporaryNameFor(const std::string& target) {
  static std::atomic<unsigned> counter{0};
  return target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

void RemoveStaleTemporaries(const std::string& target) {
  const std::string prefix = BaseNameOf(target) + ".tmp-";
  const std::string dir = DirectoryOf(target);
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (dirent* entry = ::readdir(d)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const char* digits = name.c_str() + prefix.size();
    char* end = nullptr;
    const long pid = std::strtol(digits, &end, 10);
    // For "prefs.txt.tmp-812-3" the number read is 812 and end stops at the second dash. Names
    // that do not have this form are left alone, as is a pid of 0 or less, which kill would take
    // for a process group.
    if (end == digits || *end != '-' || pid <= 0) continue;
    // Only a process that no longer exists leaves its temporary for good.
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    if (::unlink((dir + "/" + name).c_str()) == 0) Log::Info("removed the stale temporary file ", dir, "/", name);
  }
  ::closedir(d);
}

// The target is untouched until the rename; each failure before that removes the temporary and
// leaves the old file as it was. The error text is written only if the caller passed a string.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  std::string target;
  std::string refused;
  if (!WriteTarget(path, target, refused)) {
    if (error) *error = refused;
    return false;
  }
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + path + "): " + std::strerror(errno);
    return false;
  };
  std::filesystem::path parent(target);
  if (parent.has_parent_path()) CreateDirectories(parent.parent_path().string());
  const std::string temp = TemporaryNameFor(target);
  // O_EXCL makes the open fail if the name already exists, so no other file is ever truncated
  // here.
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  size_t written = 0;
  // write may take fewer bytes than asked, so the loop goes on from the count reached; a call
  // interrupted by a signal is repeated.
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      // close and unlink can change errno, which fail still has to report.
      int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("cannot write");
    }
    written += static_cast<size_t>(n);
  }
  // The flush comes before the rename, or a crash could leave the final name on a file whose
  // contents never reached the disk.
  if (::fsync(fd) != 0) {
    int saved = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot flush");
  }
  if (::close(fd) != 0) {
    ::unlink(temp.c_str());
    return fail("cannot close");
  }
  if (RenameOver(temp.c_str(), target.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace");
  }
  Replaced();
  return true;
}

namespace {
// The save writer replaces files on its own thread.
std::atomic<void (*)()> replacedHook{nullptr};
}  // namespace

// Passing null turns the notification off. The hook runs on whichever thread did the write, so it
// must be fit for that.
void SetReplacedHook(void (*hook)()) { replacedHook.store(hook); }

void Replaced() {
  if (void (*hook)() = replacedHook.load()) hook();
}

// Moves the file to the first free numbered name: if ".unreadable-1" exists, it becomes
// ".unreadable-2". Returns the new name, or an empty string if the rename fails or all 9999 names
// are taken.
std::string KeepAside(const std::string& path) {
  for (int n = 1; n < 10000; ++n) {
    std::string candidate = path + ".unreadable-" + std::to_string(n);
    if (Exists(candidate)) continue;
    std::error_code ec;
    std::filesystem::rename(path, candidate, ec);
    return ec ? std::string() : candidate;
  }
  return {};
}

}  // namespace files
}  // namespace engine
