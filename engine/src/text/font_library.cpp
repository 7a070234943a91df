/*
 * Opens fonts through SDL_ttf and measures text with them, caching both the fonts and the widths.
 * Font is the common entry: Metrics and Measure ask it for a face and fall back to estimates when
 * it returns null. NextCodePoint is the UTF-8 decoder that the estimate and the line layout share.
 */
#include "font_library.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <unordered_map>

#include "engine/log.h"

namespace engine {
namespace {

const char* FontPath(FontFace f) {
  switch (f) {
    case FontFace::Bold:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
    case FontFace::Cjk:
      return "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
    default:
      return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  }
}

// The start value can be replaced, which lets Measure mix face and size into the hash.
uint64_t Fnv(std::string_view s, uint64_t h = 1469598103934665603ull) {
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

}  // namespace

struct FontLibrary::Impl {
  std::unordered_map<int, TTF_Font*> fonts;  // key: face * 4096 + px
  // Keyed by face alone, so a font that failed at one size is not tried again at another.
  std::unordered_map<int, bool> failed;
  struct Width {
    // The full text is kept so that two strings with the same hash are not confused.
    std::string text;
    int width;
  };
  std::unordered_map<uint64_t, Width> widths;
};

FontLibrary& FontLibrary::Get() {
  static FontLibrary library;
  return library;
}

FontLibrary::FontLibrary() : impl_(new Impl) {
  ready_ = TTF_WasInit() || TTF_Init() == 0;
  if (!ready_) Log::Warning("text: the font library did not start: ", TTF_GetError());
}

FontLibrary::~FontLibrary() {
  // Fonts die with the process; closing them after SDL_ttf may have been
  // shut down by someone else would be worse than leaking at exit.
  delete impl_;
}

TTF_Font* FontLibrary::Font(FontFace face, int px) {
  if (!ready_) return nullptr;
  // Sizes stay below 4096, so keys of different faces cannot meet: Bold at 24 is 4096 + 24 = 4120.
  px = std::clamp(px, 4, 400);
  int key = static_cast<int>(face) * 4096 + px;
  auto it = impl_->fonts.find(key);
  if (it != impl_->fonts.end()) return it->second;
  int faceKey = static_cast<int>(face);
  // A missing Bold or Cjk face falls back to Regular, and a missing Regular gives null, so the
  // recursion goes at most one level deep.
  if (impl_->failed.count(faceKey)) return face == FontFace::Regular ? nullptr : Font(FontFace::Regular, px);
  TTF_Font* f = TTF_OpenFont(FontPath(face), px);
  if (!f) {
    Log::Warning("text: cannot open ", FontPath(face), ": ", TTF_GetError());
    impl_->failed[faceKey] = true;
    return face == FontFace::Regular ? nullptr : Font(FontFace::Regular, px);
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  // The library keeps the font for later calls, so callers must not close it.
  impl_->fonts[key] = f;
  return f;
}

FontMetrics FontLibrary::Metrics(FontFace face, int px) {
  TTF_Font* f = Font(face, px);
  // Estimates for 20 px are an ascent of 16, a descent of -4 and a line skip of 23.
  if (!f) return {px * 8 / 10, -px / 5, px * 117 / 100};
  return {TTF_FontAscent(f), TTF_FontDescent(f), TTF_FontLineSkip(f)};
}

int FontLibrary::Measure(FontFace face, int px, std::string_view s) {
  if (s.empty()) return 0;
  uint64_t key = Fnv(s, static_cast<uint64_t>(static_cast<int>(face) * 4096 + px) * 1099511628211ull);
  auto it = impl_->widths.find(key);
  if (it != impl_->widths.end() && it->second.text == s) return it->second.width;
  int w = 0;
  TTF_Font* f = Font(face, px);
  // SDL_ttf needs a terminated string, which a string_view does not promise.
  std::string text(s);
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, nullptr) != 0) {
    size_t count = 0;
    for (size_t i = 0; i < s.size();) {
      NextCodePoint(s, i);
      ++count;
    }
    // The estimate counts code points, not bytes: three at 20 px give 34.8, cut to 34.
    w = static_cast<int>(static_cast<float>(count) * static_cast<float>(px) * 0.58f);
  }
  // The cache is emptied wholesale once it passes 20000 entries, which bounds its memory.
  if (impl_->widths.size() > 20000) impl_->widths.clear();
  impl_->widths[key] = {std::move(text), w};
  return w;
}

bool FontLibrary::IsCjk(uint32_t c) {
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// The caller must pass i below s.size(). Each call moves i forward by at least one byte, so
// decoding loops end even on bad input.
uint32_t FontLibrary::NextCodePoint(std::string_view s, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  unsigned char c = byte(i);
  int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
  if (extra < 0 || i + static_cast<size_t>(extra) >= s.size()) {
    ++i;
    return 0xFFFD;
  }
  // The mask keeps the payload bits of the lead byte. For E4 B8 AD, extra is 2 and the mask 0x0F,
  // leaving 4; the two following bytes then build up U+4E2D.
  uint32_t cp = extra == 0 ? c : (c & (0x3F >> extra));
  for (int k = 1; k <= extra; ++k) {
    unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a valid character right after a broken one is still
      // read.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return cp;
}

}  // namespace engine
