/*
 * Draws rectangles, sprites and text through an SDL renderer and keeps the textures made for them.
 * BeginFrame starts a frame: it advances the frame counter, reads the output size, clears the
 * target and from time to time evicts old textures. Sprite sends a request to a plain fill, nine
 * slices, a radial fan or one scaled copy, while TextRun draws one cached texture per string. On
 * software renderers BeginPixels and EndPixels bracket direct pixel writing. Cache entries are
 * stamped with the frame counter, and the size read by BeginFrame also sizes the streaming
 * texture.
 */
#include "draw_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "sprite_raster.h"

namespace engine {
namespace {

// Folds the bytes in one by one, so their order matters. Different strings can still share a hash,
// which is why the caches compare the stored text as well. Reading bytes as unsigned keeps those
// above 127 from being sign-extended.
uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
// Depends on order, so a 10 by 20 sprite gets another key than a 20 by 10 one.
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull; }

// Clamped before the cast: 1.2 would otherwise give 306 and wrap round to 50. 0.5 rounds to 128.
Uint8 U8(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {U8(c.r), U8(c.g), U8(c.b), U8(c.a)}; }

// The modulation stays on the texture after the draw. Cached textures are shared between colours,
// so a draw that depends on it must set it first.
void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, U8(c.r), U8(c.g), U8(c.b));
  SDL_SetTextureAlphaMod(t, U8(c.a));
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* r, SDL_Surface* surface)
    : renderer_(r), surface_(surface), radialVerts_(new std::vector<SDL_Vertex>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // A surface means the pixels lie in our own memory, whatever the renderer reports. The surface
  // is borrowed: the destructor leaves it alone.
  if (surface_) software_ = true;
}

namespace {
void Shifts(Uint32 format, PixelTarget& t) {
  Uint32 r, g, b, a;
  int bpp;
  SDL_PixelFormatEnumToMasks(format, &bpp, &r, &g, &b, &a);
  // Counts the zero bits below the mask: 0x00FF0000 gives 16. The test for zero ends the loop for
  // a channel the format lacks.
  auto shift = [](Uint32 m) {
    int s = 0;
    while (m && !(m & 1)) {
      m >>= 1;
      ++s;
    }
    return s;
  };
  t.rShift = shift(r);
  t.gShift = shift(g);
  t.bShift = shift(b);
  t.aShift = a ? shift(a) : 24;
}
}  // namespace

// Gives direct access to the target's pixels, or false when there is none and the caller must draw
// another way. After true, EndPixels must follow before the result can show; after false it does
// nothing. BeginFrame must have run, since the streaming texture takes its size from there.
bool DrawContext::BeginPixels(PixelTarget& t) {
  if (!software_) return false;
  SDL_RenderFlush(renderer_);  // queued clears must land before we write
  if (surface_ && surface_->format->BytesPerPixel == 4) {
    if (SDL_MUSTLOCK(surface_)) SDL_LockSurface(surface_);
    t.pixels = static_cast<uint32_t*>(surface_->pixels);
    // SDL counts the pitch in bytes, the target in pixels of four bytes. It can exceed the width,
    // so rows must be stepped by pitch.
    t.pitch = surface_->pitch / 4;
    t.width = surface_->w;
    t.height = surface_->h;
    Shifts(surface_->format->format, t);
    pixelsLocked_ = true;
    return true;
  }
  // A software window renderer: draw into a streaming texture and copy it.
  if (!streaming_ || streamingW_ != width_ || streamingH_ != height_) {
    if (streaming_) SDL_DestroyTexture(streaming_);
    streaming_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width_, height_);
    streamingW_ = width_;
    streamingH_ = height_;
    if (!streaming_) return false;
  }
  void* px = nullptr;
  int pitch = 0;
  // SDL does not promise that a locked texture still holds its old pixels, so the caller has to
  // write the whole area.
  if (SDL_LockTexture(streaming_, nullptr, &px, &pitch) != 0) return false;
  t.pixels = static_cast<uint32_t*>(px);
  t.pitch = pitch / 4;
  t.width = width_;
  t.height = height_;
  Shifts(SDL_PIXELFORMAT_ARGB8888, t);
  pixelsLocked_ = true;
  return true;
}

void DrawContext::EndPixels() {
  if (!pixelsLocked_) return;
  pixelsLocked_ = false;
  if (surface_) {
    if (SDL_MUSTLOCK(surface_)) SDL_UnlockSurface(surface_);
    return;
  }
  SDL_UnlockTexture(streaming_);
  // Without blending the copy replaces what is on the target, the cleared background included.
  SDL_SetTextureBlendMode(streaming_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, streaming_, nullptr, nullptr);
}

// Gives the CPU pixels of a sprite at one size, rasterised on first use. The cache owns the image,
// and a later call may empty the cache, so the reference must not be kept across calls.
const SpriteImage& DrawContext::SpritePixels(std::string_view name, int w, int h) {
  uint64_t key = Mix(Mix(Fnv(name), static_cast<uint64_t>(w)), static_cast<uint64_t>(h));
  auto it = spritePixels_.find(key);
  if (it != spritePixels_.end() && it->second.first == name && it->second.second->width == w &&
      it->second.second->height == h)
    return *it->second.second;
  if (spritePixels_.size() > 300) {
    for (auto& [k, v] : spritePixels_) delete v.second;
    spritePixels_.clear();
  }
  auto* img = new SpriteImage(RasterizeSprite(name, w, h, 0));
  if (it != spritePixels_.end()) {
    delete it->second.second;
    it->second = {std::string(name), img};
  } else {
    spritePixels_[key] = {std::string(name), img};
  }
  return *img;
}

// Must run while the renderer still exists, because destroying an SDL renderer frees its textures
// too.
DrawContext::~DrawContext() {
  for (auto& [k, v] : spritePixels_) delete v.second;
  if (streaming_) SDL_DestroyTexture(streaming_);
  for (auto& [k, c] : sprites_) SDL_DestroyTexture(c.texture);
  for (auto& [k, c] : texts_) SDL_DestroyTexture(c.texture);
  delete radialVerts_;
}

void DrawContext::BeginFrame(Color clear) {
  ++frame_;
  SDL_GetRendererOutputSize(renderer_, &width_, &height_);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, U8(clear.r), U8(clear.g), U8(clear.b), 255);
  SDL_RenderClear(renderer_);
  // Looking through the caches is left to one frame in 120.
  if (frame_ % 120 == 0) {
    Evict(sprites_, 600);
    Evict(texts_, 1500);
  }
}

void DrawContext::Evict(std::unordered_map<uint64_t, Cached>& cache, size_t limit) {
  // The limit is a threshold, not a cap: below it even stale entries stay, and above it entries in
  // recent use stay too, however many there are.
  if (cache.size() <= limit) return;
  // Drop what was not used in the last two seconds of frames.
  for (auto it = cache.begin(); it != cache.end();) {
    // At frame 600 an entry last used in frame 470 goes, being 130 frames old, and one from frame
    // 480 stays.
    if (frame_ - it->second.used > 120) {
      SDL_DestroyTexture(it->second.texture);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

void DrawContext::SetClip(const Rect* px) {
  if (!px) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(px->x)), static_cast<int>(std::floor(px->y)),
             static_cast<int>(std::ceil(px->width)), static_cast<int>(std::ceil(px->height))};
  if (r.w <= 0 || r.h <= 0) r = {-10, -10, 1, 1};  // nothing visible
  SDL_RenderSetClipRect(renderer_, &r);
}

void DrawContext::FillRect(const Rect& px, Color c) {
  if (c.a <= 0 || px.width <= 0 || px.height <= 0) return;
  SDL_SetRenderDrawColor(renderer_, U8(c.r), U8(c.g), U8(c.b), U8(c.a));
  SDL_FRect r{px.x, px.y, px.width, px.height};
  SDL_RenderFillRectF(renderer_, &r);
}

void DrawContext::Geometry(const SDL_Vertex* v, int count, const int* idx, int n, SDL_Texture* texture) {
  if (count > 0) SDL_RenderGeometry(renderer_, texture, v, count, idx, n);
}

// Returns a texture the cache owns, so callers must not destroy it, or null when SDL cannot make
// one. A failure is not stored, and the next call tries again. The radius enters the key in
// quarter pixels: 3.0 and 3.1 both become 12 and share one texture.
SDL_Texture* DrawContext::SpriteTexture(std::string_view name, int w, int h, float radiusPx) {
  uint64_t key = Mix(Mix(Mix(Fnv(name), static_cast<uint64_t>(w)), static_cast<uint64_t>(h)),
                     static_cast<uint64_t>(std::lround(radiusPx * 4)));
  auto it = sprites_.find(key);
  if (it != sprites_.end() && it->second.key == name && it->second.w == w && it->second.h == h) {
    it->second.used = frame_;
    return it->second.texture;
  }
  SpriteImage img = RasterizeSprite(name, w, h, radiusPx);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    Log::Warning("render: sprite texture failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  // An entry under the same key is about to be overwritten; its texture would leak if it were not
  // destroyed here.
  if (it != sprites_.end()) SDL_DestroyTexture(it->second.texture);
  sprites_[key] = {t, std::string(name), w, h, frame_};
  return t;
}

void DrawContext::DrawSliced(SDL_Texture* t, int texSize, float inset, const Rect& px, Color tint, bool shadow) {
  // Nine slices: corners at their size, the uniform middle as a plain fill,
  // edges tiled from the texture's uniform middle band. Tiling unscaled
  // pieces keeps software renderers on their fast blit path.
  Tint(t, tint);
  // The middle is a flat fill that never samples the texture, so for a shadow its black has to be
  // given here.
  const Color centre = shadow ? Color{0, 0, 0, tint.a} : tint;
  const int in = static_cast<int>(inset);
  // Must be positive, or the edge loops below would not advance. Sprite makes its textures 64
  // pixels larger than the two insets, so the band is 64.
  const int band = texSize - 2 * in;
  // The edges are rounded, not the size, so neighbours meet without a gap: a rectangle from 10.4
  // to 15.6 covers 10 to 16, and the next one, starting at 15.6, begins at 16.
  int x0 = static_cast<int>(std::lround(px.x)), y0 = static_cast<int>(std::lround(px.y));
  int x3 = static_cast<int>(std::lround(px.xMax())), y3 = static_cast<int>(std::lround(px.yMax()));
  int w = x3 - x0, h = y3 - y0;
  if (w <= 0 || h <= 0) return;
  if (w < 2 * in || h < 2 * in) {
    // Too small for whole corners: scale the whole image down.
    SDL_Rect d{x0, y0, w, h};
    SDL_RenderCopy(renderer_, t, nullptr, &d);
    return;
  }
  int x1 = x0 + in, x2 = x3 - in, y1 = y0 + in, y2 = y3 - in;
  auto copy = [&](int sx, int sy, int sw, int sh, int dx, int dy) {
    SDL_Rect s{sx, sy, sw, sh}, d{dx, dy, sw, sh};
    SDL_RenderCopy(renderer_, t, &s, &d);
  };
  const int far = texSize - in;
  copy(0, 0, in, in, x0, y0);
  copy(far, 0, in, in, x2, y0);
  copy(0, far, in, in, x0, y2);
  copy(far, far, in, in, x2, y2);
  // The last piece is cut to fit: a 180-pixel edge is drawn as 64, 64 and 52.
  for (int x = x1; x < x2; x += band) {
    int n = std::min(band, x2 - x);
    copy(in, 0, n, in, x, y0);
    copy(in, far, n, in, x, y2);
  }
  for (int y = y1; y < y2; y += band) {
    int n = std::min(band, y2 - y);
    copy(0, in, in, n, x0, y);
    copy(far, in, in, n, x2, y);
  }
  FillRect({static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2 - x1), static_cast<float>(y2 - y1)},
           centre);
}

// Draws the part of a sprite swept by an angle, as a fan of triangles round the centre whose outer
// points lie on the rectangle's border.
void DrawContext::DrawRadial(SDL_Texture* t, const Rect& px, Color tint, const SpriteFill& fill) {
  float amount = math::Clamp01(fill.amount);
  if (amount <= 0) return;
  // Angles in a y-up frame centred on the rectangle: origin 0 bottom, 1 right,
  // 2 top, 3 left. Clockwise sweeps towards decreasing angles.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(fill.origin, 0, 3)];
  float sweep = 360.0f * amount * (fill.clockwise ? -1.0f : 1.0f);
  std::vector<float>& angles = radialAngles_;
  angles.clear();
  // A full turn takes 64 steps, a quarter turn 16, and a tiny amount still gets two.
  const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  // The rectangle's corners must be vertices, or the fan cuts them off.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f, -45.0f, -135.0f, -225.0f, -315.0f, 405.0f, -405.0f}) {
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    if (corner > lo && corner < hi) angles.push_back(corner);
  }
  // Sorting slots the corners in between the regular steps, so that neighbours in the list are
  // neighbours on the border. The fan then runs by rising angle, whichever way the sweep went.
  std::sort(angles.begin(), angles.end());
  SDL_Color col = ToSdl(tint);
  auto& v = *radialVerts_;
  v.clear();
  radialIdx_.clear();
  v.push_back({{px.x + px.width * 0.5f, px.y + px.height * 0.5f}, col, {0.5f, 0.5f}});
  for (float a : angles) {
    float dx = std::cos(a * kDeg2Rad), dy = std::sin(a * kDeg2Rad);
    // Dividing by the larger part pushes the direction out to the square's border. At 30 degrees,
    // 0.866 and 0.5 become 1 and 0.577, giving u = 1 and w = 0.21; w is subtracted because screen
    // y runs downwards.
    float m = std::max(std::fabs(dx), std::fabs(dy));
    float u = 0.5f + dx / m * 0.5f, w = 0.5f - dy / m * 0.5f;  // on the unit square's border
    v.push_back({{px.x + u * px.width, px.y + w * px.height}, col, {u, w}});
  }
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    radialIdx_.push_back(0);
    radialIdx_.push_back(static_cast<int>(i));
    radialIdx_.push_back(static_cast<int>(i + 1));
  }
  // The tint is already in the vertex colours, so modulation left by an earlier draw is set back
  // to neutral.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), radialIdx_.data(),
                     static_cast<int>(radialIdx_.size()));
}

// Chooses how a sprite is drawn. A partial straight fill narrows the clip and calls this again
// without the fill; after that come plain rectangles, nine slices for the stretchable sprites, and
// a single texture for the rest. Radial fills skip the slices, since the fan needs the whole image
// in one texture.
void DrawContext::Sprite(std::string_view name, const Rect& px, Color tint, float radiusPx, const SpriteFill* fill,
                         float rotationDeg, float rasterScale) {
  if (tint.a <= 0.002f || px.width < 0.5f || px.height < 0.5f) return;
  Rect r = px;
  const bool radial = fill && fill->method == 2;
  if (fill && !radial) {
    float a = math::Clamp01(fill->amount);
    if (a <= 0) return;
    // Horizontal origin 0 keeps the left part; vertical origin 0 the bottom.
    Rect keep = r;
    if (fill->method == 0) {
      // A rectangle 200 wide with amount 0.25 keeps 50 pixels, moved to the right end for origin
      // 1. The sprite is still drawn at full size under the clip, so it is cut and not squashed.
      keep.width = r.width * a;
      if (fill->origin == 1) keep.x = r.xMax() - keep.width;
    } else {
      keep.height = r.height * a;
      if (fill->origin == 0) keep.y = r.yMax() - keep.height;
    }
    if (a < 1) {
      SDL_Rect prev;
      SDL_bool hadClip = SDL_RenderIsClipEnabled(renderer_);
      SDL_RenderGetClipRect(renderer_, &prev);
      Rect clip = keep;
      // The fill may sit inside a clipped area, so the two clips are intersected; otherwise it
      // would show outside that area. With no common part the size becomes 0 instead of negative.
      if (hadClip) {
        float x0 = std::max(clip.x, static_cast<float>(prev.x)), y0 = std::max(clip.y, static_cast<float>(prev.y));
        float x1 = std::min(clip.xMax(), static_cast<float>(prev.x + prev.w));
        float y1 = std::min(clip.yMax(), static_cast<float>(prev.y + prev.h));
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
      SetClip(&clip);
      Sprite(name, r, tint, radiusPx, nullptr, 0, rasterScale);
      if (hadClip)
        SDL_RenderSetClipRect(renderer_, &prev);
      else
        SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
  }
  if (name.empty() || name == "rect") {
    if (!radial) return FillRect(r, tint);
  }
  // A scale above 1 rasterises fewer pixels and lets the copy stretch them: 300 wide at scale 2
  // uses a 150-pixel texture. Sliced drawing does not use it.
  const float k = rasterScale > 0 ? rasterScale : 1;
  int w = std::max(1, static_cast<int>(std::lround(r.width / k)));
  int h = std::max(1, static_cast<int>(std::lround(r.height / k)));
  if (IsSlicedSprite(name) && !radial) {
    // Whole pixels: the slices are drawn at integer positions.
    float minSide = std::floor(std::min(std::round(r.width), std::round(r.height)) * 0.5f);
    float rad = name == "pill" ? minSide : radiusPx;
    // A shadow's inset can reach 1.2 times its radius, so the radius is held down to let the inset
    // fit into half the short side: 36 allows a radius of 30.
    if (name == "shadow") rad = std::clamp(rad, 0.0f, minSide / 1.2f);
    rad = std::floor(std::clamp(rad, 0.0f, minSide));
    if (name != "shadow" && rad < 1) return FillRect(r, tint);
    // The shadow needs more room than its radius: 10 gives an inset of 12, and 2 gives 4.
    float inset = name == "shadow" ? std::ceil(std::max(rad, 2 * std::max(2.0f, rad * 0.6f))) : rad;
    // The size follows from the inset and not from the rectangle, so panels of different sizes
    // with the same radius share one texture.
    int size = static_cast<int>(inset) * 2 + 64;  // a 64-pixel uniform band to tile edges from
    SDL_Texture* t = SpriteTexture(name == "pill" ? "rounded" : name, size, size, rad);
    if (t) DrawSliced(t, size, inset, r, tint, name == "shadow");
    return;
  }
  if (!IsKnownSprite(name)) {
    static std::string warned;
    // Remembers the last unknown name, so one wrong name drawn in each frame is logged once.
    if (warned != name) {
      Log::Warning("render: unknown sprite \"", name, "\", drawn as a rectangle");
      warned = std::string(name);
    }
    return FillRect(r, tint);
  }
  SDL_Texture* t = SpriteTexture(IsSlicedSprite(name) && name == "pill" ? "rounded" : name, w, h,
                                 name == "pill" ? std::min(r.width, r.height) * 0.5f : radiusPx);
  if (!t) return;
  if (radial) {
    SpriteFill f = *fill;
    SDL_Color c = ToSdl(tint);
    (void)c;
    DrawRadial(t, r, tint, f);
    return;
  }
  Tint(t, tint);
  SDL_FRect d{r.x, r.y, r.width, r.height};
  // SDL turns clockwise for positive angles; the minus sign makes positive rotationDeg turn
  // counterclockwise, about the rectangle's middle.
  if (rotationDeg != 0)
    SDL_RenderCopyExF(renderer_, t, nullptr, &d, -rotationDeg, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopyF(renderer_, t, nullptr, &d);
}

// Returns a texture the cache owns, with its size in w and h, or null when the font, the glyphs or
// the texture cannot be made. Nothing is stored on failure.
SDL_Texture* DrawContext::TextTexture(std::string_view s, FontFace face, int px, int& w, int& h) {
  uint64_t key = Mix(Mix(Fnv(s), static_cast<uint64_t>(face)), static_cast<uint64_t>(px));
  auto it = texts_.find(key);
  if (it != texts_.end() && it->second.key == s) {
    it->second.used = frame_;
    w = it->second.w;
    h = it->second.h;
    return it->second.texture;
  }
  TTF_Font* font = FontLibrary::Get().Font(face, px);
  if (!font) return nullptr;
  // SDL_ttf needs a terminated string, which a view does not promise. The copy is later moved into
  // the cache entry as its key.
  std::string text(s);
  // White glyphs, coloured by modulation: one texture serves every colour.
  SDL_Surface* surf = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surf) return nullptr;
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer_, surf);
  w = surf->w;
  h = surf->h;
  SDL_FreeSurface(surf);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (it != texts_.end()) SDL_DestroyTexture(it->second.texture);
  texts_[key] = {t, std::move(text), w, h, frame_};
  return t;
}

// Draws one run and returns the size it took on screen. Empty or almost transparent text and
// failures give a zero size, so this cannot serve to measure invisible text.
Vec2 DrawContext::TextRun(std::string_view s, FontFace face, int px, Vec2 pos, Color c, float scale) {
  if (s.empty() || c.a <= 0.002f) return {};
  int w = 0, h = 0;
  SDL_Texture* t = TextTexture(s, face, px, w, h);
  if (!t) return {};
  Tint(t, c);
  // At its own size the text is placed on whole pixels, since linear filtering would blur glyphs
  // that lie between them. Scaled text is filtered in any case and keeps its exact position.
  if (scale == 1) {
    SDL_FRect d{std::round(pos.x), std::round(pos.y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(renderer_, t, nullptr, &d);
  } else {
    SDL_FRect d{pos.x, pos.y, static_cast<float>(w) * scale, static_cast<float>(h) * scale};
    SDL_RenderCopyF(renderer_, t, nullptr, &d);
  }
  return {static_cast<float>(w) * scale, static_cast<float>(h) * scale};
}

}  // namespace engine
