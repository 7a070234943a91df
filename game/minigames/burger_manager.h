#pragma once
// The burger counter: ten customers a visit, one order each. Ingredient bins
// hand their layer to Clicked; a top bread closes the order and the burger is
// compared with the recipe of the persistent burger level, layer by layer.
// Each order is closed exactly once (result check, the 17th filling, or the
// time-out 15 s after the countdown ran out) and stays closed, with every bin
// locked, until the next customer reaches the till (OpenOrder). The leaving
// customer reports Win or Lose; after the tenth order the visit ends and the
// game returns to the city.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "game/minigames/burger_items_type.h"
#include "game/minigames/ingredient_bin.h"

class LeftPanelController;

class BurgerManager : public engine::Component {
 public:
  static inline engine::Instance<BurgerManager> instance;
  static inline float carTiming = 10.0f;
  static inline float characterTiming = 20.0f;
  static inline int32_t totalRounds = 10;
  static inline int32_t roundsLeft = 10;

  static constexpr int32_t kRounds = 10;
  static constexpr float kRoundSeconds = 20.0f;
  static constexpr int32_t kMaxLayers = 17;      // layers past this end the order as wrong
  static constexpr float kTimeOutGrace = 15.0f;  // after the countdown ran out
  static constexpr float kSpeedChangeEvery = 10.0f;

  int32_t currentIndex = 0;
  engine::Ref<engine::GameObject> currentItem;
  std::vector<BurgerItemsType> currentItems;

  engine::Ref<engine::GameObject> characterTemplate;
  std::vector<engine::Ref<engine::GameObject>> items;  // the 10 layer templates
  std::vector<engine::Ref<engine::GameObject>> characterMoveTargets;
  engine::Ref<LeftPanelController> leftPanel;

  static int32_t GetSetLevel();
  static void GetSetLevel(int32_t value);
  bool GoNextGame() const { return roundsLeft > 0; }
  bool OrderOpen() const { return orderOpen_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void Clicked(IngredientBin type);
  void CheckResults();
  void ForceFinish();
  void Win();
  void Lose();
  void StartLevel();
  void GameEnded();
  void SceneLoader();
  // A customer reached the till: the bins open for its order.
  void OpenOrder();

  // Whether a burger matches a recipe: at least the recipe's layers, equal
  // one by one; anything above the recipe's top is not looked at.
  static bool Matches(const std::vector<BurgerItemsType>& burger, const std::vector<BurgerItemsType>& recipe);

 private:
  void CloseOrder(bool win);
  void Shake();
  void TimeOut();
  void EndOrder();
  void ChangeCarSpeed();
  void ChangeCharacterSpeed();
  engine::GameObject* Template(int slot) const;

  engine::Ref<engine::GameObject> burger_;
  bool orderOpen_ = false;
};
