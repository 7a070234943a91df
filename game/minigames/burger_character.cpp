/*
 * Runs a customer's visit as a chain in which each step schedules the next by a tween's completion
 * or a timed call. On the way in, currentTarget is the state: Move acts on it and HalfMove
 * advances it until ReachedCounter opens the order. The chain then rests until BurgerCompleted is
 * called with the result. The way out is a fixed sequence of methods that ends in WalkFinished,
 * which reports the stored result and destroys the customer.
 */
#include "game/minigames/burger_character.h"

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/hamburger_tutorial_controller.h"
#include "game/minigames/star_panel_controller.h"

namespace {
constexpr float kHandOverDelay = 0.3f;
constexpr float kReactDelay = 0.9f;
constexpr float kCheerSeconds = 2.11f;
constexpr float kSulkSeconds = 3.0f;
}  // namespace

// Points the copied references at the clone's own objects; otherwise a clone would switch the
// skins and pictures of its template.
void BurgerCharacter::OnCloned(const engine::CloneMap& map) {
  handTransform = engine::Ref<engine::GameObject>(map.Map(handTransform.Get()));
  for (auto& s : skins) s = engine::Ref<engine::GameObject>(map.Map(s.Get()));
  for (auto& l : LevelItems) l = engine::Ref<engine::GameObject>(map.Map(l.Get()));
}

// Looked up anew on each call and null when there is no animator, so callers test it and the visit
// goes on without animation.
engine::Animator* BurgerCharacter::Anim() const { return gameObject()->GetComponentInChildren<engine::Animator>(true); }

// Null when there is no counter, the index is out of range or the anchor is gone; callers must
// test it.
engine::GameObject* BurgerCharacter::Target(int index) const {
  BurgerManager* counter = BurgerManager::instance.Get();
  if (!counter || index < 0 || static_cast<size_t>(index) >= counter->characterMoveTargets.size()) return nullptr;
  return counter->characterMoveTargets[static_cast<size_t>(index)].Get();
}

void BurgerCharacter::Start() {
  if (!skins.empty()) {
    const int pick = engine::Random::Range(0, static_cast<int>(skins.size()));
    for (size_t i = 0; i < skins.size(); ++i)
      if (engine::GameObject* s = skins[i].Get()) s->SetActive(static_cast<int>(i) == pick);
  }
  // State -1 makes Move place the customer on anchor 0 and go straight on to state 0.
  currentTarget = -1;
  Move();
  ChangeLevelUI(-1);
}

// Timeline with all anchors present: at 0 s the walk to anchor 1 starts; at 0.5 s the timed
// HalfMove enters state 1, which turns the customer during the walk; at 1 s the tween's end enters
// state 2 and the walk to anchor 2; at 2 s ReachedCounter runs.
void BurgerCharacter::Move() {
  engine::Animator* anim = Anim();
  engine::Ref<BurgerCharacter> self(this);
  // Wraps a step so that it does nothing if the customer is destroyed before the tween or timer
  // ends.
  auto later = [self](void (BurgerCharacter::*step)()) {
    return [self, step] {
      if (BurgerCharacter* c = self.Get()) (c->*step)();
    };
  };
  switch (currentTarget) {
    case -1:
      if (anim) anim->SetBool("walk", true);
      if (engine::GameObject* t = Target(0)) transform().SetPosition(t->transform().position());
      currentTarget = 0;
      Move();
      return;
    case 0:
      if (anim) anim->SetBool("walk", true);
      if (engine::GameObject* t = Target(1)) {
        engine::Tween::Move(transform(), t->transform().position(), 1.0f).OnComplete(later(&BurgerCharacter::HalfMove));
      } else {
        // Returning here also skips the timed HalfMove, so the state stays 0 and no order opens.
        engine::Log::Warning("burger customer: no walking points; it waits where it stands");
        return;
      }
      // The second of two HalfMove calls set up in this state. Both are needed, one to enter state
      // 1 and one to enter state 2, and this one must fire first.
      Invoke("HalfMove", 0.5f, later(&BurgerCharacter::HalfMove));
      return;
    case 1:
      if (anim) anim->SetBool("walk", true);
      engine::Tween::Rotate(transform(), {0, 90, 0}, 0.5f, engine::RotateMode::Relative);
      return;
    case 2:
      if (engine::GameObject* t = Target(2))
        engine::Tween::Move(transform(), t->transform().position(), 1.0f)
            .OnComplete(later(&BurgerCharacter::ReachedCounter));
      return;
    default:
      return;
  }
}

void BurgerCharacter::HalfMove() {
  ++currentTarget;
  Move();
}

void BurgerCharacter::ReachedCounter() {
  if (HamburgerTutorialController::tutorialOn) HamburgerTutorialController::Check();
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOReset();
  // State 3 has no case in Move, so a further call would do nothing.
  currentTarget = 3;
  if (engine::Animator* anim = Anim()) {
    anim->SetBool("walk", false);
    // The number is set before the trigger, so that it is already in place when the trigger is
    // handled.
    anim->SetInteger("events", engine::Random::Range(0, 5));
    anim->SetTrigger("eventTrigger");
  }
  // Entries count from 0 and levels from 1: level 3 shows entry 2.
  ChangeLevelUI(BurgerManager::GetSetLevel() - 1);
  if (BurgerManager* counter = BurgerManager::instance.Get()) counter->OpenOrder();
}

void BurgerCharacter::ChangeLevelUI(int32_t index) {
  // Hiding comes first, so an index without a picture leaves none showing.
  for (auto& item : LevelItems)
    if (engine::GameObject* o = item.Get()) o->SetActive(false);
  if (index < 0) return;
  if (static_cast<size_t>(index) >= LevelItems.size()) {
    engine::Log::Warning("burger customer: no order picture for entry ", index);
    return;
  }
  if (engine::GameObject* o = LevelItems[static_cast<size_t>(index)].Get()) o->SetActive(true);
}

// Starts the way out. With all anchors present a win takes 0.3 + 0.9 + 2.11 + 0.5 + 1.25 + 1.0 =
// 6.06 s until the counter is told, and a loss 6.95 s because of the longer sulk.
void BurgerCharacter::BurgerCompleted(bool win) {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(win);
  ChangeLevelUI(-1);
  // Kept for React, which picks the animation and its length by it, and for WalkFinished.
  isWin = win;
  if (engine::Animator* anim = Anim()) anim->SetTrigger("getHamburger");
  Invoke("HamburgeriEleVer", kHandOverDelay, [this] { HandOverBurger(); });
}

void BurgerCharacter::HandOverBurger() {
  // The burger is found by its object name, so renaming that object would leave the hand empty.
  engine::GameObject* burger = engine::GameObject::Find("Burger");
  engine::GameObject* hand = handTransform.Get();
  if (burger && hand) {
    // Tweens still moving the burger would work against the move into the hand.
    engine::Tween::Kill(*burger);
    burger->transform().SetParent(&hand->transform(), true);
    engine::Tween::MoveLocal(burger->transform(), {0.3f, 0, 0}, 0.2f);
    engine::Tween::RotateLocal(burger->transform(), {0, 0, 0}, 0.2f);
  }
  // Outside the test above, so the customer reacts and leaves even without a burger or hand.
  Invoke("SevinUzul", kReactDelay, [this] { React(); });
}

void BurgerCharacter::React() {
  if (engine::Animator* anim = Anim()) anim->SetTrigger(isWin ? "sevin" : "uzul");
  Invoke("HamburgeriYokEt", isWin ? kCheerSeconds : kSulkSeconds, [this] { RemoveBurger(); });
}

// The burger stays in the hand; this step turns the customer round and starts the walk out once
// the turn is done.
void BurgerCharacter::RemoveBurger() {
  if (engine::Animator* anim = Anim()) anim->SetBool("walk", true);
  engine::Ref<BurgerCharacter> self(this);
  engine::Tween::Rotate(transform(), {0, -180, 0}, 0.5f, engine::RotateMode::Relative).OnComplete([self] {
    if (BurgerCharacter* c = self.Get()) c->WalkBack();
  });
}

void BurgerCharacter::WalkBack() {
  engine::Ref<BurgerCharacter> self(this);
  if (engine::GameObject* t = Target(1))
    engine::Tween::Move(transform(), t->transform().position(), 1.25f).OnComplete([self] {
      if (BurgerCharacter* c = self.Get()) c->WalkAway();
    });
  else
    WalkAway();
  // Falls halfway through the 1.25 s walk, so the customer turns while moving, as on the way in.
  Invoke("GeriyeYuru2", 0.625f, [this] { TurnToLeave(); });
}

void BurgerCharacter::TurnToLeave() {
  engine::Tween::Rotate(transform(), {0, 90, 0}, 0.5f, engine::RotateMode::Relative);
}

// Without anchor 3 the visit finishes at once, so the counter still gets its result.
void BurgerCharacter::WalkAway() {
  engine::Ref<BurgerCharacter> self(this);
  if (engine::GameObject* t = Target(3))
    engine::Tween::Move(transform(), t->transform().position(), 1.0f).OnComplete([self] {
      if (BurgerCharacter* c = self.Get()) c->WalkFinished();
    });
  else
    WalkFinished();
}

// The result is reported before the object is destroyed; without a counter the customer just goes.
void BurgerCharacter::WalkFinished() {
  if (BurgerManager* counter = BurgerManager::instance.Get()) {
    if (isWin)
      counter->Win();
    else
      counter->Lose();
  }
  engine::Destroy(gameObject());
}
