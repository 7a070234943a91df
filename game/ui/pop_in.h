#pragma once
// Makes its object grow into place every time it is shown: a dialog's card
// pops from a little smaller than full size. Real time, so a dialog opened
// while the game clock is paused (an advertisement) still arrives.
#include "engine/component.h"

class PopIn : public engine::Component {
 public:
  float startScale = 0.82f;
  float duration = 0.24f;

  void OnEnable() override;
  void OnDisable() override;
};
