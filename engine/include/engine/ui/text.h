#pragma once
// A text label. Sizes are canvas units; the glyphs are drawn at the pixel
// size the canvas scale gives, so text stays sharp at any window size.
// With richText on, "<sprite=0>" (coin) and "<sprite=1>" (gem) become inline
// icons, "<color=#RRGGBB>"/"<color=#RRGGBBAA>" ... "</color>" and
// "<b>" ... "</b>" change the colour and weight of a run, and
// "<link="id">" ... "</link>" marks a run FindLinkAt can report.
// Chinese (and other CJK) characters are drawn with the CJK font.
#include <memory>
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

struct TextLayoutCache;

class Text : public Graphic {
 public:
  enum class Align { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

  Text();
  Text(const Text& o);
  ~Text() override;

  std::string text;
  float fontSize = 48;
  bool bold = false;
  Align alignment = Align::Center;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1.0f;
  // Shrinks the size (down to minFontSize) until the text fits its rectangle.
  bool autoSize = false;
  float minFontSize = 18;
  // An outline (width in canvas units, 0 for none) and a drop shadow.
  float outlineWidth = 0;
  Color outlineColor = Color::Rgb(0x000000, 0.6f);
  bool shadow = false;
  Color shadowColor = Color::Rgb(0x000000, 0.35f);
  Vec2 shadowOffset{3, -4};

  // The size of the laid-out text, in canvas units, at the reference size
  // (works headless, without a window).
  Vec2 PreferredSize(float maxWidth = 1e9f) const;

  // The id of the "<link=\"id\">...</link>" under a window pixel, as last
  // laid out; empty when the point is on no link or the label is hidden.
  std::string FindLinkAt(Vec2 windowPixel) const;

  TextLayoutCache& layoutCache() const { return *cache_; }

 private:
  std::unique_ptr<TextLayoutCache> cache_;
};

}  // namespace engine
