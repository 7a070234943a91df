#pragma once
// The fonts of the process: DejaVu Sans (regular and bold) for Latin text
// and WenQuanYi Micro Hei for CJK, opened once per pixel size. Works without
// a window, so headless runs can measure text for layout. Missing font files
// give a logged warning and estimated metrics.
#include <cstdint>
#include <string_view>

typedef struct _TTF_Font TTF_Font;

namespace engine {

enum class FontFace : uint8_t { Regular = 0, Bold = 1, Cjk = 2 };

struct FontMetrics {
  int ascent = 0, descent = 0, lineSkip = 0;
};

class FontLibrary {
 public:
  static FontLibrary& Get();
  // Null when the font cannot be opened.
  TTF_Font* Font(FontFace face, int px);
  FontMetrics Metrics(FontFace face, int px);
  // Width in pixels of a UTF-8 string in one face.
  int Measure(FontFace face, int px, std::string_view utf8);
  bool available() const { return ready_; }

  static bool IsCjk(uint32_t codePoint);
  // Decodes one code point from UTF-8, advancing i; U+FFFD on bad bytes.
  static uint32_t NextCodePoint(std::string_view s, size_t& i);

 private:
  FontLibrary();
  ~FontLibrary();
  bool ready_ = false;
  struct Impl;
  Impl* impl_;
};

}  // namespace engine
