#include "draw_context.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "sprite_raster.h"

namespace engine {
namespace {

uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}
uint64_t Mix(uint64_t h, uint64_t v) { return (h ^ v) * 1099511628211ull + 0x9e3779b97f4a7c15ull; }

Uint8 U8(float v) { return static_cast<Uint8>(std::lround(math::Clamp01(v) * 255)); }
SDL_Color ToSdl(Color c) { return {U8(c.r), U8(c.g), U8(c.b), U8(c.a)}; }

void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, U8(c.r), U8(c.g), U8(c.b));
  SDL_SetTextureAlphaMod(t, U8(c.a));
}

}  // namespace

DrawContext::DrawContext(SDL_Renderer* r) : renderer_(r), radialVerts_(new std::vector<SDL_Vertex>()) {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

DrawContext::~DrawContext() {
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
  if (frame_ % 120 == 0) {
    Evict(sprites_, 600);
    Evict(texts_, 1500);
  }
}

void DrawContext::Evict(std::unordered_map<uint64_t, Cached>& cache, size_t limit) {
  if (cache.size() <= limit) return;
  // Drop what was not used in the last two seconds of frames.
  for (auto it = cache.begin(); it != cache.end();) {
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

SDL_Texture* DrawContext::SpriteTexture(std::string_view name, int w, int h, float radiusPx) {
  uint64_t key = Mix(Mix(Mix(Fnv(name), static_cast<uint64_t>(w)), static_cast<uint64_t>(h)),
                     static_cast<uint64_t>(std::lround(radiusPx * 4)));
  auto it = sprites_.find(key);
  if (it != sprites_.end() && it->second.key == name && it->second.w == w && it->second.h == h) {
    it->second.used = frame_;
    return it->second.texture;
  }
  SpriteImage img = RasterizeSprite(name, w, h, radiusPx);
  SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC, img.width, img.height);
  if (!t) {
    Log::Warning("render: sprite texture failed: ", SDL_GetError());
    return nullptr;
  }
  SDL_UpdateTexture(t, nullptr, img.rgba.data(), img.width * 4);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  if (it != sprites_.end()) SDL_DestroyTexture(it->second.texture);
  sprites_[key] = {t, std::string(name), w, h, frame_};
  return t;
}

void DrawContext::DrawSliced(SDL_Texture* t, int texSize, float inset, const Rect& px, Color tint) {
  // Nine slices: corners at their size, edges and middle stretched. The
  // source middle is uniform, so stretching it is exact.
  Tint(t, tint);
  float ins = std::min({inset, px.width * 0.5f, px.height * 0.5f});
  float src[4] = {0, inset, static_cast<float>(texSize) - inset, static_cast<float>(texSize)};
  float dx[4] = {px.x, px.x + ins, px.xMax() - ins, px.xMax()};
  float dy[4] = {px.y, px.y + ins, px.yMax() - ins, px.yMax()};
  // When the rectangle is smaller than two corners, the corners shrink together.
  float sx[4] = {src[0], src[1], src[2], src[3]}, sy[4] = {src[0], src[1], src[2], src[3]};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      SDL_Rect s{static_cast<int>(sx[i]), static_cast<int>(sy[j]), static_cast<int>(sx[i + 1] - sx[i]),
                 static_cast<int>(sy[j + 1] - sy[j])};
      SDL_FRect d{dx[i], dy[j], dx[i + 1] - dx[i], dy[j + 1] - dy[j]};
      if (s.w <= 0 || s.h <= 0 || d.w <= 0 || d.h <= 0) continue;
      SDL_RenderCopyF(renderer_, t, &s, &d);
    }
}

void DrawContext::DrawRadial(SDL_Texture* t, const Rect& px, Color tint, const SpriteFill& fill) {
  float amount = math::Clamp01(fill.amount);
  if (amount <= 0) return;
  // Angles in a y-up frame centred on the rectangle: origin 0 bottom, 1 right,
  // 2 top, 3 left. Clockwise sweeps towards decreasing angles.
  static constexpr float kStart[4] = {-90, 0, 90, 180};
  float start = kStart[std::clamp(fill.origin, 0, 3)];
  float sweep = 360.0f * amount * (fill.clockwise ? -1.0f : 1.0f);
  std::vector<float> angles;
  const int steps = std::max(2, static_cast<int>(std::ceil(64 * amount)));
  for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / static_cast<float>(steps));
  // The rectangle's corners must be vertices, or the fan cuts them off.
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f, -45.0f, -135.0f, -225.0f, -315.0f, 405.0f, -405.0f}) {
    float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
    if (corner > lo && corner < hi) angles.push_back(corner);
  }
  std::sort(angles.begin(), angles.end());
  SDL_Color col = ToSdl(tint);
  auto& v = *radialVerts_;
  v.clear();
  radialIdx_.clear();
  v.push_back({{px.x + px.width * 0.5f, px.y + px.height * 0.5f}, col, {0.5f, 0.5f}});
  for (float a : angles) {
    float dx = std::cos(a * kDeg2Rad), dy = std::sin(a * kDeg2Rad);
    float m = std::max(std::fabs(dx), std::fabs(dy));
    float u = 0.5f + dx / m * 0.5f, w = 0.5f - dy / m * 0.5f;  // on the unit square's border
    v.push_back({{px.x + u * px.width, px.y + w * px.height}, col, {u, w}});
  }
  for (size_t i = 1; i + 1 < v.size(); ++i) {
    radialIdx_.push_back(0);
    radialIdx_.push_back(static_cast<int>(i));
    radialIdx_.push_back(static_cast<int>(i + 1));
  }
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), radialIdx_.data(),
                     static_cast<int>(radialIdx_.size()));
}

void DrawContext::Sprite(std::string_view name, const Rect& px, Color tint, float radiusPx, const SpriteFill* fill,
                         float rotationDeg) {
  if (tint.a <= 0.002f || px.width < 0.5f || px.height < 0.5f) return;
  Rect r = px;
  const bool radial = fill && fill->method == 2;
  if (fill && !radial) {
    float a = math::Clamp01(fill->amount);
    if (a <= 0) return;
    // Horizontal origin 0 keeps the left part; vertical origin 0 the bottom.
    Rect keep = r;
    if (fill->method == 0) {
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
      if (hadClip) {
        float x0 = std::max(clip.x, static_cast<float>(prev.x)), y0 = std::max(clip.y, static_cast<float>(prev.y));
        float x1 = std::min(clip.xMax(), static_cast<float>(prev.x + prev.w));
        float y1 = std::min(clip.yMax(), static_cast<float>(prev.y + prev.h));
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
      }
      SetClip(&clip);
      Sprite(name, r, tint, radiusPx, nullptr, 0);
      if (hadClip) SDL_RenderSetClipRect(renderer_, &prev);
      else SDL_RenderSetClipRect(renderer_, nullptr);
      return;
    }
  }
  if (name.empty() || name == "rect") {
    if (!radial) return FillRect(r, tint);
  }
  int w = std::max(1, static_cast<int>(std::lround(r.width)));
  int h = std::max(1, static_cast<int>(std::lround(r.height)));
  if (IsSlicedSprite(name) && !radial) {
    float rad = name == "pill" ? std::min(r.width, r.height) * 0.5f : radiusPx;
    rad = std::clamp(rad, 0.0f, std::min(r.width, r.height) * 0.5f);
    if (name != "shadow" && rad < 0.75f) return FillRect(r, tint);
    float inset = name == "shadow" ? std::ceil(std::max(rad, 2 * std::max(2.0f, rad * 0.6f))) + 1 : std::ceil(rad) + 1;
    int size = static_cast<int>(inset) * 2 + 2;
    SDL_Texture* t = SpriteTexture(name == "pill" ? "rounded" : name, size, size, rad);
    if (t) DrawSliced(t, size, inset, r, tint);
    return;
  }
  if (!IsKnownSprite(name)) {
    static std::string warned;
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
  if (rotationDeg != 0)
    SDL_RenderCopyExF(renderer_, t, nullptr, &d, -rotationDeg, nullptr, SDL_FLIP_NONE);
  else
    SDL_RenderCopyF(renderer_, t, nullptr, &d);
}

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
  if (it != texts_.end()) SDL_DestroyTexture(it->second.texture);
  texts_[key] = {t, std::move(text), w, h, frame_};
  return t;
}

Vec2 DrawContext::TextRun(std::string_view s, FontFace face, int px, Vec2 pos, Color c) {
  if (s.empty() || c.a <= 0.002f) return {};
  int w = 0, h = 0;
  SDL_Texture* t = TextTexture(s, face, px, w, h);
  if (!t) return {};
  Tint(t, c);
  SDL_FRect d{std::round(pos.x), std::round(pos.y), static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderCopyF(renderer_, t, nullptr, &d);
  return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
