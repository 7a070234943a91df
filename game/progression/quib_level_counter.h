#pragma once
// A label that reads "Level " and the active city's bus ticket level.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
}
struct NewCityModel;

class quib_LevelCounter : public engine::Component {
 public:
  engine::Ref<engine::Text> lvlText;  // null: the Text on this object

  static NewCityModel* ActiveCity();

  void Awake() override;
  void Update() override;
};
