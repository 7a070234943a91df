/*
 * Works out the size the game window opens at and keeps the player's last size in the preference
 * store. One range test runs both before writing and after reading, so an out-of-range size is
 * neither saved nor used. Remembered or default, the wanted size then goes through a shrink step
 * that never enlarges it.
 */
#include "app/window_size.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/prefs.h"

namespace depot::app {
namespace {

constexpr const char* kWidthKey = "window_width";
constexpr const char* kHeightKey = "window_height";
// Smaller than this the screen cannot be used; larger than any display.
constexpr int kMinSide = 160, kMaxSide = 16384;

bool Sane(WindowSize s) {
  return s.width >= kMinSide && s.height >= kMinSide && s.width <= kMaxSide && s.height <= kMaxSide;
}

// A single scale for both sides keeps the shape: 540 x 960 within 1280 x 720 scales by 0.75 to 405
// x 720.
WindowSize ShrinkToFit(WindowSize s, int maxWidth, int maxHeight) {
  const double scale =
      std::min({1.0, static_cast<double>(maxWidth) / s.width, static_cast<double>(maxHeight) / s.height});
  return {std::max(1, static_cast<int>(std::floor(s.width * scale))),
          std::max(1, static_cast<int>(std::floor(s.height * scale)))};
}

}  // namespace

WindowSize FitWindowSize(WindowSize usable, std::optional<WindowSize> remembered) {
  const WindowSize wanted = remembered && Sane(*remembered) ? *remembered : kDefaultWindowSize;
  if (usable.width <= 0 || usable.height <= 0) return wanted;
  const int maxHeight = static_cast<int>(std::floor(usable.height * 0.9));
  return ShrinkToFit(wanted, usable.width, maxHeight);
}

std::optional<WindowSize> RememberedWindowSize() {
  const WindowSize s{engine::PlayerPrefs::GetInt(kWidthKey, 0), engine::PlayerPrefs::GetInt(kHeightKey, 0)};
  // Two zeros mean nothing is stored and pass silently; a single zero gets the warning below.
  if (s.width == 0 && s.height == 0) return std::nullopt;
  if (!Sane(s)) {
    engine::Log::Warning("window: stored size ", s.width, "x", s.height, " is not usable; opening at the default");
    return std::nullopt;
  }
  return s;
}

void RememberWindowSize(WindowSize size) {
  if (!Sane(size)) return;
  engine::PlayerPrefs::SetInt(kWidthKey, size.width);
  engine::PlayerPrefs::SetInt(kHeightKey, size.height);
  engine::PlayerPrefs::Save();
}

}  // namespace depot::app
