#pragma once
// One banknote: its face value and its offset in the stack it lies in.
#include <cstdint>

#include "engine/component.h"

class ExchangeMoney : public engine::Component {
 public:
  static constexpr float kLayDelay = 0.5f;  // after it left the customer's hand
  static constexpr float kLaySeconds = 0.5f;

  int32_t amount = 1;
  float upPos = 0.0f;

  // Lays the note on the customer pile "MoneyParent" (created when missing)
  // kLayDelay seconds from now, `up` above the table.
  void GoToTable(float up);

 private:
  void DoGoTable();
};
