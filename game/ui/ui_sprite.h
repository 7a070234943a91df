#pragma once
// A sprite as the buttons swap it: the procedural sprite's name and the
// colours it is drawn in. Putting it on an image sets both, so a "can buy"
// and a "cannot buy" look differ in colour as well as in shape.
#include <string>

#include "engine/math.h"
#include "engine/ui/image.h"

struct UiSprite {
  std::string name = "rounded";
  engine::Color tint = engine::Color::White();

  bool operator==(const UiSprite&) const = default;
  void ApplyTo(engine::Image& image) const {
    image.sprite = name;
    image.color = tint;
  }
  bool IsOn(const engine::Image& image) const { return image.sprite == name && image.color == tint; }
};
