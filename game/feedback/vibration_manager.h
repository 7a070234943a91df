#pragma once
// The haptics facade the game calls (callers check that it exists). One
// instance lives across scene loads; a second one destroys its object.
#include "engine/component.h"
#include "engine/instance.h"

class VibrationManager : public engine::Component {
 public:
  static inline engine::Instance<VibrationManager> instance;

  void Awake() override;
  void OnDisable() override {}

  virtual void TriggerDefault();  // the device's plain vibration
  virtual void TriggerVibrate();  // the haptics service's plain vibration
  virtual void TriggerSelection();
  virtual void TriggerSuccess();
  virtual void TriggerWarning();
  virtual void TriggerFailure();
  virtual void TriggerLightImpact();
  virtual void TriggerMediumImpact();
  virtual void TriggerHeavyImpact();
};
