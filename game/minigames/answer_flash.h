#pragma once
// The look of a feedback object of the ticket desk: when its animator's
// trigger "a" fires, its picture pops up and fades out again.
#include "engine/component.h"

class AnswerFlash : public engine::Component {
 public:
  static constexpr float kShowSeconds = 0.9f;

  void Update() override;
};
