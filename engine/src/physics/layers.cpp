/*
 * Maps layer numbers 0 to 31 to names and builds bit masks from them. All functions share one
 * table, filled with the built-in names on first use, where an empty string marks an unnamed
 * layer.
 */
#include "engine/layers.h"

#include <array>

#include "engine/log.h"

namespace engine {
namespace {

std::array<std::string, 32>& Table() {
  static std::array<std::string, 32> names = [] {
    std::array<std::string, 32> n;
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}

}  // namespace

bool LayerMask::Define(int layer, std::string name) {
  if (layer < 8 || layer > 31 || name.empty()) {
    Log::Warning("layer ", layer, " '", name, "' cannot be defined: user layers are 8 to 31 and need a name");
    return false;
  }
  auto& t = Table();
  // The whole table is searched before writing, so a name never belongs to two layers. Repeating a
  // definition succeeds; a new name replaces the layer's old one.
  for (int i = 0; i < 32; ++i)
    if (t[static_cast<size_t>(i)] == name) {
      if (i == layer) return true;
      Log::Warning("layer name '", name, "' is taken by layer ", i);
      return false;
    }
  t[static_cast<size_t>(layer)] = std::move(name);
  return true;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Without this, an empty name would match the first unnamed layer.
  if (name.empty()) return -1;
  auto& t = Table();
  for (int i = 0; i < 32; ++i)
    if (t[static_cast<size_t>(i)] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return Table()[static_cast<size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  unsigned mask = 0;
  for (auto n : names) {
    int l = NameToLayer(n);
    if (l < 0) {
      Log::Warning("no layer is named '", n, "'");
      continue;
    }
    // Unsigned, so layer 31 can be shifted too. "Default" and "UI" give 1 | 32 = 33.
    mask |= 1u << l;
  }
  return static_cast<int>(mask);
}

}  // namespace engine
