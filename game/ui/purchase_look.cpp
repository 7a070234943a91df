/*
 * Picks one of three looks: level dependent, interactable only, or swapped sprites. Below the
 * required level the parts are hidden and the rest is left untouched. The caller's greyed flag is
 * written only when both modes are on and the level is reached; other paths keep its value.
 */
#include "game/ui/purchase_look.h"

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace {
constexpr engine::Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
}

void PurchaseLook::Apply(bool& greyed) const {
  if (levelDependent) {
    const bool shown = levelEnough;
    if (button) button->SetEnabled(shown);
    if (image) image->SetEnabled(shown);
    if (priceText) priceText->gameObject()->SetActive(shown);
    if (!shown) return;
    if (interactableMode) {
      if (button) button->interactable = affordable;
      if (image) image->color = affordable ? initialColor : kGrey;
      greyed = image && !affordable;
      return;
    }
  } else if (interactableMode) {
    if (button) button->interactable = affordable;
    return;
  }
  // A level-dependent button that is shown without interactableMode also ends here, and stays
  // clickable even when the price is unaffordable.
  if (image && canBuy && canNotBuy) (affordable ? *canBuy : *canNotBuy).ApplyTo(*image);
  if (button) button->interactable = true;
}
