#pragma once
// A small PNG writer: 8-bit RGBA, rows unfiltered, stored (uncompressed)
// deflate blocks. Screenshots are compared by tools and looked at by people;
// size does not matter, a dependency would.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width * height * 4 bytes, rows top to bottom.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
// Writes atomically enough for tools: a temporary file renamed into place.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
