#include "engine/render/png.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace engine {
namespace {

// The most a PNG of `raw` filtered bytes can take: zlib's bound for data
// that does not compress, the IDAT chunks libpng splits it into, and the
// signature, header and end chunk.
size_t PngBound(size_t raw) {
  const size_t z = raw + (raw >> 12) + (raw >> 14) + (raw >> 25) + 64;
  return z + (z / 8192 + 1) * 12 + 1024;
}

}  // namespace

std::vector<uint8_t> EncodePng(const uint8_t* rgba, int width, int height) {
  if (!rgba || width <= 0 || height <= 0) return {};
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(rgba), width, height, 32, width * 4,
                                                            SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    Log::Error("screenshot: ", SDL_GetError());
    return {};
  }
  // Encoded in memory: the file is written in one atomic step afterwards.
  std::vector<uint8_t> out(PngBound(static_cast<size_t>(height) * (static_cast<size_t>(width) * 4 + 1)));
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  const int rc = rw ? IMG_SavePNG_RW(surface, rw, 0) : -1;
  const Sint64 written = rw ? SDL_RWtell(rw) : -1;
  if (rw) SDL_RWclose(rw);
  SDL_FreeSurface(surface);
  if (rc != 0 || written <= 0) {
    Log::Error("screenshot: PNG encoding failed: ", IMG_GetError());
    return {};
  }
  out.resize(static_cast<size_t>(written));
  return out;
}

bool WritePng(const std::string& path, const uint8_t* rgba, int width, int height) {
  std::vector<uint8_t> bytes = EncodePng(rgba, width, height);
  if (bytes.empty()) {
    Log::Error("screenshot: nothing to write to ", path);
    return false;
  }
  // A screenshot goes into a directory that exists; it makes none.
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  std::error_code ec;
  if (!parent.empty() && !std::filesystem::is_directory(parent, ec)) {
    Log::Error("screenshot: no directory ", parent.string(), " for ", path);
    return false;
  }
  std::string error;
  if (!files::WriteAtomically(path, std::string(bytes.begin(), bytes.end()), &error)) {
    Log::Error("screenshot: ", error);
    return false;
  }
  return true;
}

}  // namespace engine
