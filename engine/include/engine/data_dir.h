#pragma once
// The per-application data directory and small file operations on it.
#include <string>

namespace engine {

class DataDir {
 public:
  // The directory of the current engine (created on first use).
  static const std::string& Path();
  // --data-dir, else DEPOT_DATA_DIR, else $XDG_DATA_HOME/depot, else ~/.local/share/depot.
  static std::string Resolve(const std::string& commandLineValue);
};

namespace files {
bool Exists(const std::string& path);
bool CreateDirectories(const std::string& path);
bool Remove(const std::string& path);
// Reads a whole file; false when it cannot be read.
bool ReadAll(const std::string& path, std::string& out);
// Writes a temporary file beside `path`, flushes it to disk and renames it
// over `path`, so a failure leaves the previous file intact.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Moves a file aside as "<path>.unreadable-N" (never overwriting) and returns
// the new name, or an empty string when that failed.
std::string KeepAside(const std::string& path);
}  // namespace files

}  // namespace engine
