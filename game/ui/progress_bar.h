#pragma once
// A fill bar: `content` is drawn filled to `Progress` (0 to 1); with
// IconOnEdge, `edgeIcon` rides on the fill's edge.
#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Image;
class RectTransform;
}  // namespace engine

class ProgressBar : public engine::Component {
 public:
  bool IconOnEdge = false;
  engine::Ref<engine::RectTransform> edgeIcon;
  engine::Ref<engine::Image> content;

  float Progress() const { return fillAmount; }
  void SetProgress(float value) { fillAmount = value; }

  // After every Update, so a progress set during a frame shows in it.
  void LateUpdate() override;

  float fillAmount = 0;
};
