#pragma once
#include "engine/component.h"

// The interstitial path of the AdHandler; the interstitials the game shows
// come from the player level's schedule, so this shows nothing.
class InterstitialsHandler : public engine::Component {
 public:
  void Show() {}
};
