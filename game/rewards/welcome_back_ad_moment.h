#pragma once
// On the welcome-back panel: showing the panel counts as an advertisement
// moment, so no interstitial follows right after the player comes back.
#include "engine/component.h"

class WelcomeBackAdMoment : public engine::Component {
 public:
  void OnEnable() override;
};
