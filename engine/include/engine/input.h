#pragma once
// Pointer, touch and scroll input, sampled once at the start of a frame.
// Positions are window pixels with the origin at the top-left corner.
// The desktop loop feeds SDL events in; tests and scripts feed the same
// path through InputFeed, so a script exercises the real wiring.
#include <vector>

#include "engine/math.h"
#include "engine/subsystem.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

class Input {
 public:
  // The primary pointer: the mouse, or the first finger.
  static Vec2 mousePosition();
  static bool GetMouseButtonDown(int button = 0);  // pressed this frame
  static bool GetMouseButton(int button = 0);      // held
  static bool GetMouseButtonUp(int button = 0);    // released this frame
  static int touchCount();
  static Touch GetTouch(int index);
  static float mouseScrollDelta();  // wheel steps this frame, positive away from the user
};

// Window size in pixels (the reference canvas size headless).
class Screen {
 public:
  static int width();
  static int height();
  static void SetSize(int w, int h);
};

// The raw events, from the desktop loop, tests and scripts. Events fed
// between two frames take effect at the start of the next frame.
class InputFeed {
 public:
  static void PointerMove(Vec2 position);
  static void PointerDown(Vec2 position, int button = 0);
  static void PointerUp(Vec2 position, int button = 0);
  static void Scroll(float steps);
  static void FingerDown(int fingerId, Vec2 position);
  static void FingerMove(int fingerId, Vec2 position);
  static void FingerUp(int fingerId, Vec2 position);
};

}  // namespace engine
