#include "engine/data_dir.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

const std::string& DataDir::Path() {
  const std::string& dir = Engine::Get().config().dataDir;
  static std::string created;
  if (created != dir) {
    if (!files::CreateDirectories(dir)) Log::Warning("data directory ", dir, " could not be created");
    created = dir;
  }
  return dir;
}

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
  return std::filesystem::is_directory(path, ec);
}

bool Remove(const std::string& path) {
  std::error_code ec;
  return std::filesystem::remove(path, ec);
}

bool ReadAll(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buf;
  buf << in.rdbuf();
  if (in.bad()) return false;
  out = std::move(buf).str();
  return true;
}

bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = what + " (" + path + "): " + std::strerror(errno);
    return false;
  };
  std::filesystem::path target(path);
  if (target.has_parent_path()) CreateDirectories(target.parent_path().string());
  std::string temp = path + ".tmp";
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return fail("cannot create temporary file");
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0) {
      if (errno == EINTR) continue;
      int saved = errno;
      ::close(fd);
      ::unlink(temp.c_str());
      errno = saved;
      return fail("cannot write");
    }
    written += static_cast<size_t>(n);
  }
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
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    int saved = errno;
    ::unlink(temp.c_str());
    errno = saved;
    return fail("cannot replace");
  }
  return true;
}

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
