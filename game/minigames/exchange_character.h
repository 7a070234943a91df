#pragma once
// One customer of the currency desk: walks in through the door to the
// counter, hands over its notes, waits, takes the pay-back pile, cheers or
// sulks, walks out and reports the result to the desk.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Animator;
}

class ExchangeCharacter : public engine::Component {
 public:
  static inline int32_t moneyType = 0;
  static constexpr float kGiveMoneySeconds = 1.133f;
  static constexpr float kCheerSeconds = 2.11f;
  static constexpr float kSulkSeconds = 3.0f;

  std::vector<engine::Ref<engine::GameObject>> skins;
  engine::Ref<engine::GameObject> handTransform;
  float moveSpeedMultiplier = 1.0f;
  float rotateSpeedMultiplier = 1.0f;
  int32_t animatorCounter = 0;
  bool win = false;

  // The customer of the current exchange, if one exists.
  static ExchangeCharacter* Current();

  void OnEnable() override;
  void OnCloned(const engine::CloneMap& map) override;

  void CreateCharacter();
  // The customer's notes, summing to the amount (generated here).
  std::vector<engine::GameObject*> GetRandomMoney();
  void TakeMoney();
  void TurnAndLeave();

  void ChangeAnimation(int preset);
  float WalkSeconds() const;
  float TurnSeconds() const;

 private:
  engine::Animator* Anim() const;
  void MoveCharacter();
  void AtCounter();
  void ExtendToMoney();
  void End();
  bool left_ = false;
};
