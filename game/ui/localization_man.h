#pragma once
// Restores the language the player chose: when created, sets the current
// language to the stored "language" value (empty before any choice, which
// shows English).
#include "engine/component.h"

class LocalizationMan : public engine::Component {
 public:
  void Awake() override;
};
