#pragma once
// An on/off switch. A tap flips isOn; onValueChanged reports every change.
// The graphic (say a check mark) is drawn only while on; offGraphic only
// while off (optional).
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Ref<Graphic> offGraphic;
  Event<bool> onValueChanged;

  bool isOn() const { return isOn_; }
  void SetIsOn(bool on);  // notifies on change
  void SetIsOnWithoutNotify(bool on);
  void OnPointerClick(Vec2) override;
  void OnEnable() override { ApplyGraphic(); }

 private:
  void ApplyGraphic();
  bool isOn_ = true;
};

}  // namespace engine
