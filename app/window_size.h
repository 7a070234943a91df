#pragma once
// The size of the game's window: portrait, fitted to the display it opens
// on, and the size the player last gave it. The size is remembered in the
// preference store under "window_width" and "window_height" (window pixels).
#include <optional>

namespace depot::app {

struct WindowSize {
  int width = 0;
  int height = 0;
  bool operator==(const WindowSize&) const = default;
};

// The phone-shaped size the window opens at on a large screen.
inline constexpr WindowSize kDefaultWindowSize{540, 960};

// The size to open at on a display whose usable area (without task bars) is
// `usable`: the remembered size when there is one, shrunk (keeping its
// shape) until it fits; otherwise the default, shrunk to at most 90 % of the
// usable height and to the usable width. An unknown display (a size of 0)
// leaves the size as it is.
WindowSize FitWindowSize(WindowSize usable, std::optional<WindowSize> remembered);

// The remembered size, if a sane one is stored.
std::optional<WindowSize> RememberedWindowSize();
// Stores the size the window has now, to open at it next time.
void RememberWindowSize(WindowSize size);

}  // namespace depot::app
