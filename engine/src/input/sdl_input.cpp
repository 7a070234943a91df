/*
 * Turns SDL mouse, touch and window events into InputFeed calls and Screen size updates.
 * FeedSdlEvent is the entry point and picks the translation by event type. Touch events first go
 * through a shared slot list, which gives a finger a small id when it goes down and holds it until
 * that finger goes up.
 */
#include "engine/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/input.h"

namespace engine {
namespace {

// SDL numbers the middle button before the right one, so the value cannot simply be shifted down;
// -1 marks a button the game does not receive.
int Button(uint8_t sdlButton) {
  switch (sdlButton) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// SDL finger ids are large and device-specific; the game sees 0, 1, 2, ...
struct FingerSlot {
  SDL_TouchID touch;
  SDL_FingerID finger;
  int id;
};
std::vector<FingerSlot>& Slots() {
  static std::vector<FingerSlot> slots;
  return slots;
}

int FingerId(SDL_TouchID touch, SDL_FingerID finger, bool create) {
  auto& s = Slots();
  for (auto& f : s)
    if (f.touch == touch && f.finger == finger) return f.id;
  if (!create) return -1;
  // Takes the lowest id not in use: with 0 and 2 held, a new finger gets 1.
  int id = 0;
  while (std::any_of(s.begin(), s.end(), [id](const FingerSlot& f) { return f.id == id; })) ++id;
  s.push_back({touch, finger, id});
  return id;
}

void ReleaseFinger(SDL_TouchID touch, SDL_FingerID finger) {
  std::erase_if(Slots(), [&](const FingerSlot& f) { return f.touch == touch && f.finger == finger; });
}

Vec2 FingerPoint(const SDL_TouchFingerEvent& f) {
  // SDL reports touch positions as fractions of the window, so x = 0.5 on a 1280 wide screen
  // becomes 640, the pixel scale mouse events already use.
  return {f.x * static_cast<float>(Screen::width()), f.y * static_cast<float>(Screen::height())};
}

}  // namespace

void FeedSdlEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEMOTION:
      InputFeed::PointerMove({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      int b = Button(e.button.button);
      if (b < 0) break;
      Vec2 p{static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
      if (e.type == SDL_MOUSEBUTTONDOWN)
        InputFeed::PointerDown(p, b);
      else
        InputFeed::PointerUp(p, b);
      break;
    }
    case SDL_MOUSEWHEEL: {
#if SDL_VERSION_ATLEAST(2, 0, 18)
      float steps = e.wheel.preciseY;
#else
      float steps = static_cast<float>(e.wheel.y);
#endif
      // A flipped wheel reports its values with the opposite sign; negating them keeps one scroll
      // direction for the game.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) steps = -steps;
      InputFeed::Scroll(steps);
      break;
    }
    case SDL_FINGERDOWN:
      InputFeed::FingerDown(FingerId(e.tfinger.touchId, e.tfinger.fingerId, true), FingerPoint(e.tfinger));
      break;
    case SDL_FINGERMOTION: {
      // Motion never creates a slot, so a finger whose press was not seen is ignored.
      int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (id >= 0) InputFeed::FingerMove(id, FingerPoint(e.tfinger));
      break;
    }
    case SDL_FINGERUP: {
      int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, false);
      if (id >= 0) InputFeed::FingerUp(id, FingerPoint(e.tfinger));
      // Must follow the lookup above, which needs the slot; from here the id can go to another
      // finger.
      ReleaseFinger(e.tfinger.touchId, e.tfinger.fingerId);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Screen::SetSize(e.window.data1, e.window.data2);
      break;
    default:
      break;
  }
}

}  // namespace engine
