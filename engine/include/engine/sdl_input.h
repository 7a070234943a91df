#pragma once
// The bridge from SDL's event queue to InputFeed, for the desktop loop:
//   SDL_Event e; while (SDL_PollEvent(&e)) engine::FeedSdlEvent(e);
// Mouse buttons left, right, middle become buttons 0, 1, 2; fingers get small
// ids (0, 1, ...) in the order they touch, positions in window pixels; the
// wheel feeds scroll steps (positive away from the user); a window size
// change updates engine::Screen. Other events are ignored. Mouse events
// that SDL makes from the first finger are passed on like any other, so on a
// touch screen that finger is also the primary pointer.
union SDL_Event;

namespace engine {

void FeedSdlEvent(const SDL_Event& event);

}  // namespace engine
