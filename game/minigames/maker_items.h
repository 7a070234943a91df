#pragma once
// An ingredient bin of the burger counter. Pressing an unlocked bin picks up
// a copy of its layer; the copy follows the pointer at depth `mouseZ` from the
// camera and, released over the tray (collision layer "BurgerTable"), is
// placed on the burger through BurgerManager::Clicked. A miss flies the copy
// back; a tap that never leaves the bin places the layer as a drop on the
// tray would. A bin locks while it holds a copy and stays locked once the order is
// closed, until the next customer opens the next one.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "game/minigames/ingredient_bin.h"

class MakerItems : public engine::Component {
 public:
  static constexpr float kDropSeconds = 0.1f;     // copy destroyed after the release
  static constexpr float kUnlockSeconds = 0.15f;  // bin free again after the release
  static constexpr float kDropGrace = 14.0f;      // after the countdown ran out
  static constexpr float kTapSlop = 24.0f;        // window pixels a tap may wander

  IngredientBin type = IngredientBin::Bread;
  bool clickable = false;
  engine::Ref<engine::GameObject> currentItem;
  float mouseZ = 10.0f;

  // Every bin of the scene, in creation order.
  static const std::vector<engine::Ref<MakerItems>>& All();
  static void MakeAllClickable();
  static void MakeAllNotClickable();

  void MakeClickable() { clickable = true; }
  void MakeNotClickable() { clickable = false; }

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  // The pointer went down on this bin / moved / came up, in window pixels.
  void Press();
  void Drag(engine::Vec2 screen);
  void Release();

 private:
  bool TutorialAllows() const;
  bool pressedHere_ = false;
  bool moved_ = false;
  engine::Vec2 pressedAt_;
};
