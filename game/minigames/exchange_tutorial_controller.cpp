/*
 * Walks a pointing hand through a fixed series of steps. Other code calls the static Check once
 * for each finished action; it switches the animator flags "a" to "e" according to counter and
 * then raises counter. Update reads those same flags to keep the visible hand at the matching
 * target. Awake has to run first, since it finds the hand and resets the shared counter.
 */
#include "game/minigames/exchange_tutorial_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/prefs.h"

namespace {
// Held from creation on: a hidden hand is no longer found by its tag.
engine::Ref<engine::GameObject>& HandRef() {
  static engine::Ref<engine::GameObject> hand;
  return hand;
}
engine::GameObject* Hand() { return HandRef().Get(); }
engine::Animator* HandAnim() {
  engine::GameObject* h = Hand();
  return h ? h->GetComponent<engine::Animator>() : nullptr;
}
void ShowHand(bool show) {
  if (engine::GameObject* h = Hand()) h->SetActive(show);
}
void SetParam(const char* name, bool value) {
  if (engine::Animator* a = HandAnim()) a->SetBool(name, value);
}
}  // namespace

void ExchangeTutorialController::Awake() {
  instance = this;
  HandRef() = engine::Ref<engine::GameObject>(engine::GameObject::FindWithTag("TutorialHand"));
  counter = 0;
  tutorialOn = true;
  ShowHand(false);
  // A stored mark from an earlier run switches the tutorial off again, after the hand has been
  // hidden.
  if (engine::PlayerPrefs::GetInt("ExchangeTutorial", 0) != 0) tutorialOn = false;
}

void ExchangeTutorialController::Update() {
  engine::GameObject* hand = Hand();
  engine::Animator* anim = HandAnim();
  if (!hand || !anim || !hand->activeSelf()) return;
  static const char* const kParams[] = {"a", "b", "c", "d", "e"};
  // The first flag that is set decides the place, so "c" puts the hand at pointTargets[2]. A
  // shorter target list just leaves the later flags without a place.
  for (size_t i = 0; i < 5 && i < pointTargets.size(); ++i)
    if (anim->GetBool(kParams[i])) {
      if (engine::GameObject* target = pointTargets[i].Get())
        hand->transform().SetPosition(target->transform().position() + engine::Vec3{0.3f, 0.9f, 0.4f});
      return;
    }
}

void ExchangeTutorialController::OnDestroy() {
  if (instance == this) instance.Clear();
}

void ExchangeTutorialController::Check() {
  if (engine::Animator* a = HandAnim()) a->speed = 0.5f;
  ShowHand(true);
  switch (counter) {
    case 0:
      SetParam("a", true);
      break;
    // The hand disappears for kSwitchSeconds before it points at the second target; CheckSwitch1
    // then sets "b" and brings it back.
    case 1:
      SetParam("a", false);
      ShowHand(false);
      if (ExchangeTutorialController* c = instance.Get())
        c->Invoke("CheckSwitch1", kSwitchSeconds, [c] { c->CheckSwitch1(); });
      break;
    case 2:
      SetParam("c", true);
      SetParam("b", false);
      break;
    case 3:
      SetParam("d", true);
      SetParam("c", false);
      break;
    case 4:
      SetParam("e", true);
      SetParam("d", false);
      break;
    // The last step saves the mark that Awake reads, so the tutorial stays off in later sessions.
    case 5:
      SetParam("e", false);
      ShowHand(false);
      engine::PlayerPrefs::SetInt("ExchangeTutorial", 1);
      tutorialOn = false;
      break;
    default:
      break;
  }
  ++counter;
}

void ExchangeTutorialController::CheckSwitch1() {
  SetParam("b", true);
  ShowHand(true);
}
