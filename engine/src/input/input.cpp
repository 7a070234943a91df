/*
 * Gathers pointer, wheel and finger events and turns them into one steady picture per frame.
 * InputFeed writes pending state, OnFrameBegin carries it into current, scroll and touches, and
 * the Input queries read those, so their answers do not change in mid-frame. All of it sits in the
 * InputState service of the current engine. The screen size is the exception and takes effect at
 * once.
 */
#include "engine/input.h"

#include <algorithm>

#include "engine/engine.h"
#include "input_state.h"

namespace engine {
namespace {
InputState& State() { return Engine::Get().Service<InputState>(); }
bool ValidButton(int b) { return b >= 0 && b < 3; }
}  // namespace

void InputState::OnFrameBegin() {
  current.position = pendingPosition;
  for (int b = 0; b < 3; ++b) {
    // A press and release between two frames give down and up both true with held false, so a
    // short click is still seen.
    current.down[b] = pendingDown[b];
    current.up[b] = pendingUp[b];
    current.held[b] = pendingHeld[b];
    // Down and up last one frame, while pendingHeld stays until the release.
    pendingDown[b] = pendingUp[b] = false;
  }
  scroll = pendingScroll;
  pendingScroll = 0;

  // Touches: a finger that went down and up between frames still shows Began
  // this frame and Ended the next.
  std::vector<Touch> next;
  for (auto& f : fingers) {
    Touch t;
    t.fingerId = f.id;
    t.position = f.position;
    // A finger without a touch from the last frame is measured from where it went down.
    Vec2 last = f.start;
    for (auto& old : touches)
      if (old.fingerId == f.id) last = old.position;
    t.deltaPosition = f.position - last;
    if (f.began) {
      t.phase = TouchPhase::Began;
      t.deltaPosition = {};
      f.began = false;
    } else if (f.ended) {
      t.phase = TouchPhase::Ended;
    } else {
      t.phase = (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) ? TouchPhase::Moved : TouchPhase::Stationary;
    }
    next.push_back(t);
  }
  touches = std::move(next);
  // An ended finger goes only once its Ended touch has been put out; one that showed Began in this
  // frame stays for another.
  std::erase_if(fingers, [&](const Finger& f) {
    if (!f.ended) return false;
    for (auto& t : touches)
      if (t.fingerId == f.id && t.phase == TouchPhase::Ended) return true;
    return false;
  });
}

Vec2 Input::mousePosition() { return State().current.position; }
// The range test comes first, so a bad button number never indexes the array.
bool Input::GetMouseButtonDown(int b) { return ValidButton(b) && State().current.down[b]; }
bool Input::GetMouseButton(int b) { return ValidButton(b) && State().current.held[b]; }
bool Input::GetMouseButtonUp(int b) { return ValidButton(b) && State().current.up[b]; }
int Input::touchCount() { return static_cast<int>(State().touches.size()); }
Touch Input::GetTouch(int index) {
  auto& t = State().touches;
  if (index < 0 || static_cast<size_t>(index) >= t.size()) return {};
  return t[static_cast<size_t>(index)];
}
float Input::mouseScrollDelta() { return State().scroll; }

int Screen::width() { return State().screenW; }
int Screen::height() { return State().screenH; }
void Screen::SetSize(int w, int h) {
  State().screenW = std::max(1, w);
  State().screenH = std::max(1, h);
}

void InputFeed::PointerMove(Vec2 p) { State().pendingPosition = p; }
void InputFeed::PointerDown(Vec2 p, int b) {
  if (!ValidButton(b)) return;
  auto& s = State();
  s.pendingPosition = p;
  s.pendingDown[b] = true;
  s.pendingHeld[b] = true;
}
void InputFeed::PointerUp(Vec2 p, int b) {
  if (!ValidButton(b)) return;
  auto& s = State();
  s.pendingPosition = p;
  s.pendingUp[b] = true;
  s.pendingHeld[b] = false;
}
// Adds up, since several wheel events can arrive before the next frame.
void InputFeed::Scroll(float steps) { State().pendingScroll += steps; }
void InputFeed::FingerDown(int id, Vec2 p) {
  auto& f = State().fingers;
  // Drops an older entry with this id, so that an id occurs once in the list.
  std::erase_if(f, [id](const InputState::Finger& x) { return x.id == id; });
  f.push_back({id, p, p, true, false});
}
void InputFeed::FingerMove(int id, Vec2 p) {
  for (auto& x : State().fingers)
    if (x.id == id && !x.ended) x.position = p;
}
void InputFeed::FingerUp(int id, Vec2 p) {
  for (auto& x : State().fingers)
    if (x.id == id) {
      x.position = p;
      x.ended = true;
    }
}

}  // namespace engine
