/*
 * Builds asset paths from the DEPOT_ASSET_DIR environment variable if it is non-empty, otherwise
 * from the directory fixed at build time.
 */
#include "engine/asset_dir.h"

#include <cstdlib>

#ifndef DEPOT_ASSET_DIR
#define DEPOT_ASSET_DIR "assets"
#endif

namespace engine {

std::string AssetDir::Path() {
  if (const char* env = std::getenv("DEPOT_ASSET_DIR"); env && *env) return env;
  return DEPOT_ASSET_DIR;
}

std::string AssetDir::File(const std::string& relative) { return Path() + "/" + relative; }

}  // namespace engine
