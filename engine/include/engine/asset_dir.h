#pragma once
// Where the authored data files live (the localization tables, ...): the
// environment variable DEPOT_ASSET_DIR when it is set and not empty, else
// the directory the build was configured with.
#include <string>

namespace engine {

class AssetDir {
 public:
  static std::string Path();
  // Path() + "/" + relative.
  static std::string File(const std::string& relative);
};

}  // namespace engine
