#pragma once
// The rounds label of a mini-game: "left / total".
#include <cstdint>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}

class LeftPanelController : public engine::Component {
 public:
  engine::Ref<engine::Text> text;
  void DOUpdate(int32_t left, int32_t total);
};
