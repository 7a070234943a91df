#pragma once
// The customer's notes on the table ("MoneyParent"). The player drags the
// pile into the machine (collision layer "Exchange Machine"); the machine
// counts it (CountMoney), shows the exchange on its display, stores the
// notes (MoneyTransactionEnded) and opens the drawer (OpenDrawer). A drop
// that misses the machine puts the pile back.
#include <cstdint>

#include "engine/component.h"
#include "engine/math.h"

class ExchangeMoneyParent : public engine::Component {
 public:
  static constexpr float kClickableAfter = 0.65f;
  static constexpr float kShowTotalAfter = 1.0f;

  static inline int32_t totalAmount = 0;  // the counted sum of the pile

  float mouseZ = 11.0f;
  engine::Vec3 startPos;
  bool clickable = false;

  void Awake() override;
  void Update() override;

  void Press();
  void Drag(engine::Vec2 screen);
  void Release();
  // The pile landed in the machine's intake: counting starts.
  void DropIntoMachine();

  void CountMoney();
  void MoneyTransactionEnded();
  void ChangeText();
  void OpenDrawer();

  int32_t Sum() const;

 private:
  bool held_ = false;
};
