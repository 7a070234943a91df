/*
 * Lists the living slots, which join on construction and leave on destruction, so they can be
 * cleared together.
 */
#include "engine/instance.h"

#include <algorithm>

namespace engine {
namespace {
std::vector<InstanceSlotBase*>& Registry() {
  // Built on first use, so global slots can register whatever the order of initialization.
  static std::vector<InstanceSlotBase*> slots;
  return slots;
}
}  // namespace

InstanceSlotBase::InstanceSlotBase() { Registry().push_back(this); }
InstanceSlotBase::~InstanceSlotBase() { std::erase(Registry(), this); }

std::vector<const InstanceSlotBase*> InstanceSlotBase::LiveSlots() {
  std::vector<const InstanceSlotBase*> live;
  for (auto* s : Registry())
    if (s->IsSet()) live.push_back(s);
  return live;
}

void InstanceSlotBase::ClearAll() {
  for (auto* s : Registry()) s->Clear();
}

}  // namespace engine
