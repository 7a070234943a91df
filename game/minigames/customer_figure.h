#pragma once
// The look of a burger customer's moods: it bobs while "walk" is set, hops
// on "sevin" (pleased), droops and shakes on "uzul" (let down), and leans in
// on "getHamburger". Reads the animation parameters the customer sets and
// moves only its own object (the body under the customer).
#include "engine/component.h"

class CustomerFigure : public engine::Component {
 public:
  void Update() override;

 private:
  float walkPhase_ = 0;
  float hop_ = 0;    // seconds left of a hop
  float droop_ = 0;  // seconds left of a droop
};
