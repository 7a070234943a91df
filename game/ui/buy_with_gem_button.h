#pragma once
// A gem-price purchase button: the coin buy button's twin for prices in gems.
// It shows the price as a whole number, swaps its sprite or disables itself
// when the gems do not cover it, hides below a required player level, and
// when tapped takes the gems and then runs its purchase action.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/ui/ui_sprite.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class BuyWithGemButton : public engine::Component {
 public:
  enum class Behaviour : int32_t { SpriteChange = 0, Interactable = 1 };

  engine::Ref<engine::Text> _text;
  Behaviour BehaviourWhenCanNotBuy = Behaviour::SpriteChange;
  UiSprite CanBuyWithGemsSprite;
  UiSprite canNotBuySprite;
  bool showCoinSprite = false;  // puts the gem icon in front of the price
  bool IsLevelDependentToShow = false;
  std::function<void()> buyMethod;
  bool HasHeaderText = false;
  engine::Ref<engine::Text> HeaderText;
  int32_t _amount = 0;
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _button;
  int32_t requiredLevelToActive = 0;
  engine::Color initialColor = engine::Color::White();

  void SetAmount(int32_t amount);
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
  bool greyed_ = false;
};
