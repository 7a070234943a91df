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
// over `path`, so a failure leaves the previous file intact. `path` goes
// through WriteTarget first: a link is kept and its target replaced, and
// anything that is not a regular file is refused, never replaced.
bool WriteAtomically(const std::string& path, const std::string& bytes, std::string* error = nullptr);
// Where files stay in memory until the platform copies them to storage (the
// browser's), the hook runs after every file replaced: by WriteAtomically
// and by the save writer (through Replaced). None by default.
void SetReplacedHook(void (*hook)());
void Replaced();
// The file a write to `path` must replace: the end of the chain of symbolic
// links at `path`, or `path` itself. False (with `error`) when that exists
// and is not a regular file (a device, a directory, a FIFO, a socket), when
// the links loop, or when it cannot be looked at.
bool WriteTarget(const std::string& path, std::string& target, std::string& error);
// A temporary name beside `target`, unique to this process and call:
// "<target>.tmp-PID-N". RemoveStaleTemporaries deletes those of `target`
// whose process is gone (left by a kill or a crash).
std::string TemporaryNameFor(const std::string& target);
void RemoveStaleTemporaries(const std::string& target);
// Moves a file aside as "<path>.unreadable-N" (never overwriting) and returns
// the new name, or an empty string when that failed.
std::string KeepAside(const std::string& path);
}  // namespace files

}  // namespace engine
