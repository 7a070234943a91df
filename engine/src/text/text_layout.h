#pragma once
// Breaks rich-text runs into lines at a pixel size: words wrap at spaces,
// CJK text between any two characters, "\n" always. Each line is a list of
// pieces of one face and colour, ready to draw or to size a rectangle.
#include <string>
#include <vector>

#include "engine/ui/rich_text.h"
#include "font_library.h"

namespace engine {

struct TextPiece {
  std::string text;  // empty for a sprite
  FontFace face = FontFace::Regular;
  Color color;
  int sprite = -1;
  std::string link;
  float x = 0, width = 0;
};

struct TextLine {
  std::vector<TextPiece> pieces;
  float width = 0;
};

struct TextLayout {
  std::vector<TextLine> lines;
  int px = 0;
  float lineHeight = 0, ascent = 0;
  float width = 0, height = 0;
};

TextLayout LayoutText(const std::vector<TextRun>& runs, int px, float maxWidth, bool wrap, float lineSpacing);

}  // namespace engine
