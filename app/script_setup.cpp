#include "app/script_setup.h"

#include "engine/engine.h"
#include "engine/render/renderer.h"
#include "engine/script_player.h"

namespace depot::app {

// The player logs every error with its line number itself.
bool LoadScript(const std::string& path) {
  engine::Engine::Get().Service<engine::Renderer>();  // its screenshot hook serves the script
  return engine::ScriptPlayer::Get().LoadFile(path);
}

bool ScriptPlayedCleanly() { return !engine::ScriptPlayer::Get().failed(); }

}  // namespace depot::app
