#pragma once
// What a label laid out last time, so steady frames neither parse nor
// measure again.
#include <string>

#include "text_layout.h"

namespace engine {

struct TextLayoutCache {
  std::string text;
  int px = -1;
  float maxWidth = -1, maxHeight = -1, lineSpacing = 0;
  bool wrap = false, rich = false, bold = false, autoSize = false;
  int minPx = 0;
  Color color;
  TextLayout layout;
};

}  // namespace engine
