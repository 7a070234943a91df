#pragma once
// A purchase button with a price in coins or in gems. It shows its price,
// shows whether the player can pay it (by swapping its sprite or by disabling
// itself), hides itself below a required player level, and when tapped
// charges the price and then runs its purchase action.
//
// A coin price reads as money ("1.2K") and a bought tap bounces the button; a
// gem price reads as a whole number and a bought tap answers with the success
// haptic instead.
//
// While enabled it follows every balance change (and, when level dependent,
// every level change), so its look is always that of the current balance.
//
// An upgrade's coin button can also sell several levels a tap (SetLevels): it
// then shows how many levels the balance covers and their summed price, is
// greyed while not even the next level is affordable, and a tap buys those
// levels one by one, each charged and followed by the purchase action as a
// single purchase is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/progression/level_price_tag.h"
#include "game/progression/multi_level_purchase.h"
#include "game/ui/ui_sprite.h"

namespace engine {
class Text;
class Image;
class Button;
}  // namespace engine

class BuyButton : public LevelPriceTag {
 public:
  enum class Behaviour : int32_t { SpriteChange = 0, Interactable = 1 };
  enum class Currency : int32_t { Coins = 0, Gems = 1 };

  // Set before the button first enables; it does not change afterwards.
  Currency currency = Currency::Coins;
  engine::Ref<engine::Text> _text;
  Behaviour BehaviourWhenCanNotBuy = Behaviour::SpriteChange;
  UiSprite canBuySprite;
  UiSprite canNotBuySprite;
  bool showCoinSprite = false;  // puts the currency's icon in front of the price
  bool IsLevelDependentToShow = false;
  std::function<void()> buyMethod;
  bool HasHeaderText = false;
  engine::Ref<engine::Text> HeaderText;
  double _amount = 0;  // a gem price is a whole number
  engine::Ref<engine::Image> _image;
  engine::Ref<engine::Button> _button;
  int32_t requiredLevelToActive = 0;
  engine::Color initialColor = engine::Color::White();

  // The player level's change event, which level-dependent buttons follow.
  static engine::Event<>& LevelChangeEvent();

  // One price, one purchase a tap; also ends selling several levels. A gem
  // price is taken as its whole number of gems.
  void SetAmount(double amount) override;
  // Up to `limit` levels a tap, priced by `price` (see MultiLevelPurchase);
  // a limit of 1 is SetAmount of the next level's price.
  void SetLevels(int32_t limit, MultiLevelPurchase::PriceOf price) override;
  // The levels a tap buys now and their summed price; one level at most
  // unless SetLevels asked for more.
  MultiLevelPurchase::Plan LevelPlan() const;
  int32_t LevelLimit() const { return levelLimit_; }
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
  bool SellsSeveralLevels() const { return currency == Currency::Coins && levelLimit_ > 1 && levelPrice_; }
  int32_t GemPrice() const;
  // The price text of what a tap buys now, and its summed price in _amount.
  void ShowLevelPlan(const MultiLevelPurchase::Plan& plan);
  bool clickAttached_ = false;
  bool greyed_ = false;  // the image shows the grey of an unaffordable price
  int32_t levelLimit_ = 1;
  MultiLevelPurchase::PriceOf levelPrice_;
};
