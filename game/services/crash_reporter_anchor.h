#pragma once
// Keeps the crash reporter's object alive across scene loads; nothing else.
#include "engine/component.h"

class CrashReporterAnchor : public engine::Component {
 public:
  void Awake() override;
};
