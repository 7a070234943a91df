#pragma once
// One note slot of the drawer (denomination `index`). Pressing an unlocked
// slot while the drawer is open and the machine waits for payment takes a
// note of the drawer's currency into the hand; dropped on the machine it is
// paid in and moves onto the pay-back pile "GeriOdemeParent". A slot gives at
// most kNotesPerCustomer notes a customer.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"

class ExchangeDrawerMoney : public engine::Component {
 public:
  static constexpr int32_t kNotesPerCustomer = 10;
  static constexpr float kUnlockAfter = 0.65f;
  static inline int32_t selectedColorIndex = 0;

  int32_t index = 0;
  std::vector<engine::Ref<engine::GameObject>> colors;  // one look per currency
  float mouseZ = 9.0f;
  bool clickable = true;
  engine::Ref<engine::GameObject> currentMoney;  // the note in hand
  int32_t currentCount = kNotesPerCustomer;

  static const std::vector<engine::Ref<ExchangeDrawerMoney>>& All();
  static void ShowColor(int32_t currency);
  static void LockAll();

  void Awake() override;
  void OnDestroy() override;
  void OnCloned(const engine::CloneMap& map) override;
  void Update() override;

  // For a new customer: locked, refilled, unlocked a moment later.
  void NewGame();
  // True when a note was taken into the hand.
  bool Press();
  void Drag(engine::Vec2 screen);
  void Release();
  // The note in hand was dropped on the machine.
  void DropIntoMachine();
  void ClickedMoney_Count();
  void ClickedMoney_TransactionEnded();

 private:
  bool TutorialAllows() const;
  void DropHand();
  bool held_ = false;
};
