#pragma once
// Screenshots as compressed PNGs (SDL2_image), written atomically.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// `rgba` holds width * height * 4 bytes, rows top to bottom. Empty on failure.
std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height);
// Encodes in memory, then replaces `path` atomically (links kept, non-regular
// targets refused); a failed write leaves the old file as it was.
bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height);

}  // namespace engine
