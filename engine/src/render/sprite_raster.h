#pragma once
// Procedural sprites drawn into pixels with anti-aliased edges from signed
// distances. Icons are drawn in a centred square of the shorter side;
// "rounded", "pill", "shadow" and "rect" use the whole rectangle.
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine {

struct SpriteImage {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // straight alpha, rows top to bottom
};

bool IsKnownSprite(std::string_view name);
// Sprites whose middle stretches (drawn as nine slices from a small image).
bool IsSlicedSprite(std::string_view name);
SpriteImage RasterizeSprite(std::string_view name, int width, int height, float radiusPx);

}  // namespace engine
