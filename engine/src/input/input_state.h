#pragma once
#include <vector>

#include "engine/input.h"

namespace engine {

// What the frame sees (current) and what arrived since (pending).
class InputState final : public Subsystem {
 public:
  struct Pointer {
    Vec2 position;
    bool held[3] = {false, false, false};
    bool down[3] = {false, false, false};
    bool up[3] = {false, false, false};
  };
  struct Finger {
    int id;
    Vec2 position;
    Vec2 start;
    bool began = false, ended = false;
  };

  void OnFrameBegin() override;

  Pointer current;
  std::vector<Touch> touches;
  float scroll = 0;
  int screenW = 1080, screenH = 1920;

  // Pending, applied at the next frame start.
  Vec2 pendingPosition;
  bool pendingHeld[3] = {false, false, false};
  bool pendingDown[3] = {false, false, false};
  bool pendingUp[3] = {false, false, false};
  float pendingScroll = 0;
  std::vector<Finger> fingers;
  std::vector<Vec2> lastFingerPos;
};

}  // namespace engine
