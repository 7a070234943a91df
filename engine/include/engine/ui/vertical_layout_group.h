#pragma once
// Stacks the active children from the top down, each keeping its own
// height and stretched to the width less the padding; with fitContent the
// object's own height follows. Laid out every frame before drawing and
// hit-testing.
#include "engine/component.h"

namespace engine {

class VerticalLayoutGroup : public Component {
 public:
  float spacing = 16;
  float paddingTop = 0, paddingBottom = 0, paddingLeft = 0, paddingRight = 0;
  bool fitContent = true;
  bool stretchWidth = true;
};

}  // namespace engine
