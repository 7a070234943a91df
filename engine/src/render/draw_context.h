#pragma once
// Drawing on one SDL renderer: rectangles, procedural sprites (with fill and
// nine-slice), triangle batches and text, with the texture caches that make
// steady frames allocation-free. One context per SDL renderer (the window's
// and the offscreen one each have theirs).
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "engine/ui/rect.h"
#include "text/font_library.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Surface;

namespace engine {
struct SpriteImage;

struct SpriteFill {
  int method = -1;  // -1 none, 0 horizontal, 1 vertical, 2 radial
  int origin = 0;
  float amount = 1;
  bool clockwise = true;
};

// Direct access to pixels for the software world raster: 32-bit pixels with
// the channel shifts of the target's format.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // in pixels
  int width = 0, height = 0;
  int rShift = 0, gShift = 8, bShift = 16, aShift = 24;
  uint32_t Pack(uint8_t r, uint8_t g, uint8_t b) const {
    return (uint32_t{r} << rShift) | (uint32_t{g} << gShift) | (uint32_t{b} << bShift) | (0xffu << aShift);
  }
};

class DrawContext {
 public:
  // `surface`: the software surface the renderer draws into, when it is one.
  explicit DrawContext(SDL_Renderer* renderer, SDL_Surface* surface = nullptr);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;

  SDL_Renderer* sdl() const { return renderer_; }
  int width() const { return width_; }
  int height() const { return height_; }

  void BeginFrame(Color clear);
  void FillRect(const Rect& px, Color c);
  // A named sprite over a pixel rectangle, multiplied by `tint`.
  // `rasterScale` k: the icon is drawn into k times the size it is
  // rasterized at, so a briefly scaled icon (press, punch) reuses its image.
  void Sprite(std::string_view name, const Rect& px, Color tint, float radiusPx = 0, const SpriteFill* fill = nullptr,
              float rotationDeg = 0, float rasterScale = 1);
  void Geometry(const SDL_Vertex* v, int count, const int* indices, int indexCount, SDL_Texture* texture = nullptr);
  // One run of text with its top-left at `pos`, drawn `scale` times its
  // glyph size (labels under a press or punch scale keep their glyphs).
  Vec2 TextRun(std::string_view utf8, FontFace face, int px, Vec2 pos, Color c, float scale = 1);

  void SetClip(const Rect* px);  // null: none

  // Software renderers are slow at triangles; the world is then filled by
  // our own span raster into these pixels (false on a GPU renderer).
  bool BeginPixels(PixelTarget& out);
  void EndPixels();
  bool software() const { return software_; }
  // The pixels of a sprite at a size, for the software raster.
  const SpriteImage& SpritePixels(std::string_view name, int w, int h);

  SDL_Texture* SpriteTexture(std::string_view name, int w, int h, float radiusPx);
  size_t cachedTextures() const { return sprites_.size() + texts_.size(); }

 private:
  struct Cached {
    SDL_Texture* texture = nullptr;
    std::string key;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  SDL_Texture* TextTexture(std::string_view utf8, FontFace face, int px, int& w, int& h);
  void Evict(std::unordered_map<uint64_t, Cached>& cache, size_t limit);
  void DrawSliced(SDL_Texture* t, int texSize, float inset, const Rect& px, Color tint, bool shadow);
  void DrawRadial(SDL_Texture* t, const Rect& px, Color tint, const SpriteFill& fill);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  SDL_Texture* streaming_ = nullptr;
  int streamingW_ = 0, streamingH_ = 0;
  bool software_ = false;
  bool pixelsLocked_ = false;
  std::unordered_map<uint64_t, std::pair<std::string, SpriteImage*>> spritePixels_;
  int width_ = 0, height_ = 0;
  uint64_t frame_ = 0;
  std::unordered_map<uint64_t, Cached> sprites_;
  std::unordered_map<uint64_t, Cached> texts_;
  std::string keyScratch_;
  std::vector<SDL_Vertex>* radialVerts_;
  std::vector<int> radialIdx_;
  std::vector<float> radialAngles_;
};

}  // namespace engine
