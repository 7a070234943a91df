#pragma once
// Replacing a file by renaming another over it.

namespace engine::files {

// rename(2) of `from` over `to`, which may exist: 0, or -1 with errno.
// The browser's memory file system keeps a file that a rename replaced
// findable under its name, and it comes back with its old bytes once the new
// file leaves that name (a save moved aside); there `to` is removed first.
// Nothing else runs between the two steps in the browser, and its storage is
// synced only after them.
int RenameOver(const char* from, const char* to);

}  // namespace engine::files
