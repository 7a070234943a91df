#pragma once
// Where session lengths would be reported to the attribution service: the
// session's real time is measured and nothing is sent. The ten event tokens
// (15, 30, 45, 60, 90, 120, 180, 240, 300 and more than 300 seconds) are
// settings of the attribution account, filled by the scene.
#include <array>
#include <string>

#include "engine/component.h"

class SessionEvents : public engine::Component {
 public:
  float sessionTimer = 0;
  std::array<std::string, 10> sessionLengthTokens;

  void Update() override;
};
