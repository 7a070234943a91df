#pragma once
// Makes a ticket follow a sideways flick of the first finger: a jump of more
// than 70 pixels in one frame sends it towards x = -4 or x = +4, easing up to
// a height of 2.5 on the way.
#include "engine/component.h"
#include "engine/handle.h"

class TicketFlick : public engine::Component {
 public:
  static constexpr float kFlickPixels = 70.0f;
  static constexpr float kSideX = 4.0f;
  static constexpr float kHeight = 2.5f;

  engine::Ref<engine::GameObject> targetTicket;
  float MoveSpeed = 0.1f;
  float MoveSpeed2 = 0.1f;
  bool left = false;
  bool right = false;

  void Update() override;
  // One frame with the first finger having moved `deltaX` pixels (0 when no finger).
  void Step(bool touching, float deltaX);
};
