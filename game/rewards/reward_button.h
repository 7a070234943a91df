#pragma once
// A button that pays money for watching an advertisement (the welcome-back,
// level-up, airdrop and time-travel offers). It keeps the amount it offers
// and shows it on its label. Its tap requests a rewarded advertisement and
// then closes the dialog (when asked to); when one is ready the collect
// button of the reward-information panel is armed with the amount, and the
// money arrives when the player collects it.
//
// The request is answered before the dialog closes, so a dialog that pays a
// plain amount when it closes knows from OnRewarded whether the
// advertisement took its place.
#include <string>

#include "engine/component.h"
#include "engine/event.h"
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
  // Raised when the offer was granted: the advertisement started (the
  // collect button is armed) or the free airdrop paid. Not raised when no
  // advertisement could be shown.
  engine::Event<> OnRewarded;

  void SetAmount(double amount);
  double GetAmount() const { return _amount; }
  void GiveReward();
  void CompleteMethod(bool completed);
  // The airdrop's free claim: paid at once, no advertisement.
  void FreeAirdrop();

  void Awake() override;
};
