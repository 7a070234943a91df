#pragma once
// The price button a scene (or a test) put behind a purchase's price tag.
#include "engine/handle.h"
#include "game/ui/buy_button.h"

namespace depot::testing {

template <class Tag>
engine::Ref<BuyButton> ButtonOf(const engine::Ref<Tag>& tag) {
  return static_cast<BuyButton*>(tag.Get());
}

}  // namespace depot::testing
