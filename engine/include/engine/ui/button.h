#pragma once
// A pressable button: onClick runs when it is released over itself while
// interactable.
//   auto* b = obj->AddComponent<Button>();
//   b->onClick.Add(this, [this] { Buy(); });
#include "engine/event.h"
#include "engine/ui/selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Event<> onClick;
  void OnPointerClick(Vec2) override;
  // Runs onClick as a tap would (when interactable).
  void Click();
};

}  // namespace engine
