#pragma once
// A coin-price purchase button. It shows its price, shows whether the player
// can pay it (by swapping its sprite or by disabling itself), hides itself
// below a required player level, and when tapped charges the price and then
// runs its purchase action.
//
// While enabled it follows every balance change (and, when level dependent,
// every level change), so its look is always that of the current balance.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/ui/ui_sprite.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class BuyButton : public engine::Component {
 public:
  enum class Behaviour : int32_t { SpriteChange = 0, Interactable = 1 };

  engine::Ref<engine::Text> _text;
  Behaviour BehaviourWhenCanNotBuy = Behaviour::SpriteChange;
  UiSprite canBuySprite;
  UiSprite canNotBuySprite;
  bool showCoinSprite = false;
  bool IsLevelDependentToShow = false;
  std::function<void()> buyMethod;
  bool HasHeaderText = false;
  engine::Ref<engine::Text> HeaderText;
  double _amount = 0;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _button;
  int32_t requiredLevelToActive = 0;
  engine::Color initialColor = engine::Color::White();

  // The player level's change event, which level-dependent buttons follow.
  static engine::Event<>& LevelChangeEvent();

  void SetAmount(double amount);
  void SetHeader(const std::string& s);
  void SetRequiredLevel(int32_t level) { requiredLevelToActive = level; }
  bool IsLevelEnough() const;
  bool CanAfford() const;
  void UpdateState();
  void Clicked();

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void FindOwnParts();
  bool clickAttached_ = false;
  bool greyed_ = false;  // the image shows the grey of an unaffordable price
};
