#pragma once
// The rich-text subset of labels: sprites, colours, bold and links.
#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace engine {

struct TextRun {
  std::string text;  // empty for a sprite
  Color color;
  bool bold = false;
  int sprite = -1;   // 0 coin, 1 gem, others as the sprite table grows
  std::string link;  // the id of an enclosing <link="id">, empty outside links
  bool isSprite() const { return sprite >= 0; }
};

// Splits marked-up text into runs. Unknown or malformed tags stay as text;
// closing tags without an opening one are ignored.
std::vector<TextRun> ParseRichText(std::string_view markup, Color baseColor, bool baseBold);
// The name of the procedural sprite drawn for "<sprite=N>".
const char* RichTextSpriteName(int index);

}  // namespace engine
