#pragma once
// A button that pays money for watching an advertisement (the welcome-back,
// level-up, airdrop and time-travel offers). It keeps the amount it offers
// and shows it on its label. Its tap requests the advertisement; until the
// advertisement flow is part of the game, a tap only closes the dialog when
// asked to.
#include <string>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Text;
class Button;
}  // namespace engine

class RewardButton : public engine::Component {
 public:
  double _amount = 0;
  engine::Ref<engine::Button> _button;
  engine::Ref<engine::Text> amountText;
  bool noAds = false;
  std::string placementKey;
  bool CloseDialogAfterClick = true;

  void SetAmount(double amount);
  double GetAmount() const { return _amount; }
  void GiveReward();

  void Awake() override;
};
