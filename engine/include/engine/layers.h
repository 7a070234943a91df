#pragma once
// Collision layers by name. A layer is an index 0..31 carried by every scene
// object (GameObject::layer); a mask is a bit set of layers. The table is
// the project's, shared by every engine in the process: the built-in layers
// are present from the start and the game defines its own at start-up.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
 public:
  static constexpr int kDefault = 0;
  static constexpr int kIgnoreRaycast = 2;
  static constexpr int kUI = 5;
  static constexpr int kEverything = -1;
  // Ray casts without a mask skip the "Ignore Raycast" layer.
  static constexpr int kDefaultRaycastLayers = ~(1 << kIgnoreRaycast);

  // Names a layer. Fails (false, a warning) for an index outside 8..31 (0..7
  // are built in), an empty name, or a name another layer has.
  static bool Define(int layer, std::string name);
  // -1 for a name no layer has.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed or invalid layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; an unknown name adds nothing and is logged.
  static int GetMask(std::initializer_list<std::string_view> names);
  static int GetMask(std::string_view name) { return GetMask({name}); }
  static bool Contains(int mask, int layer) {
    return layer >= 0 && layer < 32 && ((static_cast<unsigned>(mask) >> layer) & 1u) != 0;
  }
};

}  // namespace engine
