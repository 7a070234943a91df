#pragma once
// A customer of the burger counter. It walks from the street to the till
// (anchors 0, 1, 2 of BurgerManager::characterMoveTargets; 2 s), shows the
// picture of the burger it wants, opens the order and starts the countdown;
// handed the closed burger it takes it in its hand, cheers or sulks, walks out
// past anchor 1 to anchor 3 and reports Win or Lose to the counter, then goes.
// Everything is a chain of tweens and timed calls of fixed length.
#include <cstdint>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"

namespace engine {
class Animator;
}

class BurgerCharacter : public engine::Component {
 public:
  engine::Ref<engine::GameObject> handTransform;
  std::vector<engine::Ref<engine::GameObject>> skins;
  std::vector<engine::Ref<engine::GameObject>> LevelItems;  // entry L - 1: the order of level L
  int32_t currentTarget = -1;
  bool isWin = false;

  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  void BurgerCompleted(bool win);
  // Hides every order picture, then shows entry `index` (none for -1).
  void ChangeLevelUI(int32_t index);

 private:
  void Move();
  void HalfMove();
  void ReachedCounter();
  void HandOverBurger();
  void React();
  void RemoveBurger();
  void WalkBack();
  void TurnToLeave();
  void WalkAway();
  void WalkFinished();
  engine::GameObject* Target(int index) const;
  engine::Animator* Anim() const;
};
