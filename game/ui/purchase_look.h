#pragma once
// How a purchase button looks for a price: shared by the coin and the gem
// buy buttons, which differ only in the currency they test and take.
#include "engine/handle.h"
#include "engine/math.h"
#include "game/ui/ui_sprite.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

struct PurchaseLook {
  engine::Image* image = nullptr;
  engine::Button* button = nullptr;
  engine::Text* priceText = nullptr;
  bool affordable = false;
  bool levelDependent = false;  // hidden below the required level
  bool levelEnough = true;
  bool interactableMode = false;  // disable (and grey when level dependent) instead of swapping sprites
  const UiSprite* canBuy = nullptr;
  const UiSprite* canNotBuy = nullptr;
  engine::Color initialColor = engine::Color::White();

  // Applies the look. `greyed` is set when the image now shows the grey of
  // an unaffordable price, and cleared when it shows its own colour again.
  void Apply(bool& greyed) const;
};
