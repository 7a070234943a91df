#pragma once
// File operations for the save: whole-file reads with a size limit, atomic
// replacement that never leaves a half-written save behind, and moving an
// unreadable file aside so the player's data is kept rather than overwritten.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/save_result.h"

class SaveFile {
 public:
  // Larger files are refused unread, and never written; a save is a few
  // kilobytes.
  static constexpr size_t kMaxBytes = 4u << 20;

  static bool Exists(const std::string& path);
  // Opens and reads a regular file. A file that is missing, or is not a
  // regular file, fails with IoError; one that is there but cannot be opened
  // or read (permissions, an I/O error) fails with ReadError.
  static SaveResult<std::vector<uint8_t>> ReadAll(const std::string& path);
  // Writes a temporary file in the same directory, flushes it to disk, and
  // renames it over `path`. With a non-empty `backupPath`, the file being
  // replaced is kept there first (replacing an older backup in one step, so
  // some backup always exists). On failure the previous file is untouched
  // and the temporary file is removed. A symbolic link at `path` is kept and
  // the file it leads to replaced; a `path` that is not a regular file (a
  // device, a directory, ...) is refused and left alone. Temporaries that a
  // killed run left beside the file are removed before its first write.
  static SaveStatus WriteAtomically(const std::string& path, std::span<const uint8_t> bytes,
                                    const std::string& backupPath = {});
  // Renames `path` to "<path>.unreadable-N" with the first N that names no
  // existing file, and returns the new name. Never overwrites anything.
  static SaveResult<std::string> MoveAside(const std::string& path);

  // For tests, which run as a user whom permissions do not stop: when set,
  // asked before each ReadAll, and a non-zero errno it returns is that read's
  // failure. Unset in the game.
  static inline std::function<int(const std::string& path)> InjectReadError;
};
