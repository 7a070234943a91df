#pragma once
// The behaviour of a smiley copy: it pops up, floats a little and removes
// itself after `lifetime` seconds of game time. The removal is a delayed
// call, so it happens even when the passenger carrying the smiley enters the
// station (and is deactivated) meanwhile.
#include "engine/component.h"

class SmileyPop : public engine::Component {
 public:
  float lifetime = 1.4f;
  float rise = 1.2f;  // world units floated over the lifetime

  SmileyPop() = default;
  SmileyPop(const SmileyPop&) = default;

  void OnEnable() override;
  void Update() override;

 private:
  float age_ = 0;
  float baseY_ = 0;
  bool scheduled_ = false;
};
