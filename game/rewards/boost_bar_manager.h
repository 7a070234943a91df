#pragma once
// Two fill bars of the remaining boost times: speed on the scale of the
// speed display (1500 s), profit on the 12-hour cap.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
}

class BoostBarManager : public engine::Component {
 public:
  engine::Ref<engine::Image> SpeedBoostBar, ProfitBoostBar;

  void Update() override;
};
