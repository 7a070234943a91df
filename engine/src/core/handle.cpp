#include "engine/handle.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<uint32_t> g_nextGeneration{1};
}

HandleId HandleTable::Add(Object* object) {
  uint32_t generation = g_nextGeneration.fetch_add(1);
  if (generation == 0) generation = g_nextGeneration.fetch_add(1);  // skip the null value on wrap
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(slots_.size());
    slots_.push_back({});
    count_ = static_cast<uint32_t>(slots_.size());
  }
  slots_[index] = {object, generation};
  return {index, generation};
}

void HandleTable::Remove(HandleId id) {
  // A null id matches a free slot, which must not be freed twice.
  if (id.generation == 0 || id.index >= slots_.size() || slots_[id.index].generation != id.generation) return;
  slots_[id.index] = {nullptr, 0};
  free_.push_back(id.index);
}

}  // namespace engine
