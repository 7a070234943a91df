#pragma once
// Loads the --script file into the engine's script player.
#include <string>

namespace depot::app {

// False when the script cannot be used (its errors are logged by line).
bool LoadScript(const std::string& path);
// True when every command found its target.
bool ScriptPlayedCleanly();

}  // namespace depot::app
