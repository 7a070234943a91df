#pragma once
// The cash drawer: slides between its closed and open positions.
#include "engine/component.h"
#include "engine/math.h"

class ExchangeDrawer : public engine::Component {
 public:
  static inline bool isOpen = false;
  engine::Vec3 openPos;
  engine::Vec3 closePos;

  void Awake() override;
  void Open();
  void Close();
};
