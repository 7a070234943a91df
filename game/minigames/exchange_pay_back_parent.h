#pragma once
// The completed pay-back pile ("GeriOdemeParent"). The player drags it onto
// the table (collision layer "Table Money Iade"); it slides to the customer,
// the round is scored, and the customer takes it. A drop that misses puts it
// back where it was.
#include "engine/component.h"
#include "engine/math.h"

class ExchangePayBackParent : public engine::Component {
 public:
  float mouseZ = 11.0f;
  bool clickable = false;
  engine::Vec3 pos;
  engine::Vec3 rot;
  bool currentlyClicking = false;
  bool goingToTable = false;

  void Awake() override;
  void Update() override;

  void Press();
  void Drag(engine::Vec2 screen);
  void Release();
  void GoToTable();
  void TransactionsEnded();

 private:
  bool held_ = false;
};
