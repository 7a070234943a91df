#pragma once
// What a purchase shows its price on. The subsystems that price purchases
// (rewards, progression) set the price through this; the interface's price
// button implements it, so they need not know the widget.
#include "engine/component.h"

class PriceTag : public engine::Component {
 public:
  // One price, one purchase a tap.
  virtual void SetAmount(double amount) = 0;
};
