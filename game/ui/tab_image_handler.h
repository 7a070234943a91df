#pragma once
// The three tab images of the upgrade panels (station, bus, crowd), kept in
// one place for whoever highlights the open tab.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
}

class TabImageHandler : public engine::Component {
 public:
  engine::Ref<engine::Image> stationTab;
  engine::Ref<engine::Image> busTab;
  engine::Ref<engine::Image> crowdTab;
};
