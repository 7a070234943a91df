/*
 * Renames a file over another, unlinking the target first under Emscripten, where a missing target
 * is fine.
 */
#include "engine/file_replace.h"

#include <stdio.h>
#include <unistd.h>

#include <cerrno>

namespace engine::files {

int RenameOver(const char* from, const char* to) {
#if defined(__EMSCRIPTEN__)
  if (::unlink(to) != 0 && errno != ENOENT) return -1;
#endif
  return ::rename(from, to);
}

}  // namespace engine::files
