#pragma once
// A coloured, procedurally drawn sprite filling its rectangle.
//
// Sprites by name (white ones take the colour; "coin", "gem", "star" carry
// their own colours and are tinted by it):
//   ""/"rect"     plain rectangle        "rounded"  rounded rectangle (cornerRadius)
//   "circle"      disc                   "ring"     circle outline
//   "coin" "gem" "star"                  "shadow"   soft rounded shadow (cornerRadius)
//   "glow"        soft radial light      "pill"     fully rounded ends
//   "bus" "arrow" "chevron" "lock" "gear" "check" "cross" "plus" "minus"
//   "heart" "play" "clock" "home" "cart" "person" "hand" "speaker" "note"
//   "map" "trophy" "gift" "video" "info" "bolt" "chart"
// Filled images show a part of the sprite: horizontal and vertical cut the
// rectangle at fillAmount from fillOrigin; radial sweeps from fillOrigin.
#include <string>

#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top.
  // Radial360: 0 bottom, 1 right, 2 top, 3 left.
  std::string sprite;
  float cornerRadius = 24;  // canvas units, for "rounded" and "shadow"
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;  // keep icons square inside a wide rectangle
  float rotation = 0;           // degrees, counter-clockwise, Simple images only
};

}  // namespace engine
