/*
 * Copies text components and computes the size their text wants. PreferredSize lays the text out
 * anew on each call and leaves the cache alone.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "text_layout_cache.h"

namespace engine {

Text::Text() : cache_(std::make_unique<TextLayoutCache>()) {}
// The copy starts with an empty layout cache of its own, so the two objects never share one.
Text::Text(const Text& o)
    : Graphic(o),
      text(o.text),
      fontSize(o.fontSize),
      bold(o.bold),
      alignment(o.alignment),
      wrap(o.wrap),
      richText(o.richText),
      lineSpacing(o.lineSpacing),
      autoSize(o.autoSize),
      minFontSize(o.minFontSize),
      outlineWidth(o.outlineWidth),
      outlineColor(o.outlineColor),
      shadow(o.shadow),
      shadowColor(o.shadowColor),
      shadowOffset(o.shadowOffset),
      cache_(std::make_unique<TextLayoutCache>()) {}
Text::~Text() = default;

Vec2 Text::PreferredSize(float maxWidth) const {
  std::vector<TextRun> runs =
      richText ? ParseRichText(text, color, bold) : std::vector<TextRun>{{text, color, bold, -1}};
  // The size is rounded and kept at 1 or more: 23.6 becomes 24, 0.2 becomes 1.
  int px = static_cast<int>(std::lround(std::max(1.0f, fontSize)));
  TextLayout l = LayoutText(runs, px, maxWidth, wrap, lineSpacing);
  return {l.width, l.height};
}

}  // namespace engine
