/*
 * Leads a new player through a short burger by moving a hand between two ingredients. Check is the
 * only way forward: it acts on the current counter, then raises it. MakerItems reads the same
 * counter and tutorialOn to refuse other ingredients, so the step numbers in both places must
 * agree.
 */
#include "game/minigames/hamburger_tutorial_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/prefs.h"

namespace {

// Looks by tag first and then among the controller's direct children, so a hidden hand has to hang
// right below the controller to be found. Null if neither search succeeds.
engine::GameObject* Hand() {
  engine::GameObject* hand = engine::GameObject::FindWithTag("TutorialHand");
  if (!hand) {
    // Hidden objects are not found by tag; the hand is hidden between steps.
    if (HamburgerTutorialController* t = HamburgerTutorialController::instance.Get())
      for (engine::Transform* child : t->transform().children())
        if (child->gameObject()->CompareTag("TutorialHand")) return child->gameObject();
  }
  return hand;
}

}  // namespace

bool HamburgerTutorialController::CheckShowTutorial() {
  return engine::PlayerPrefs::GetInt("HamburgerTutorial", 0) == 0;
}

void HamburgerTutorialController::Awake() {
  instance = this;
  counter = 0;
  tutorialOn = true;
  if (engine::GameObject* hand = Hand()) hand->SetActive(false);
  if (!CheckShowTutorial()) tutorialOn = false;
}

void HamburgerTutorialController::OnDestroy() {
  if (instance == this) instance.Clear();
}

void HamburgerTutorialController::Check() {
  engine::GameObject* hand = Hand();
  // Fetched before step 0 shows the hand, so the search has to include inactive objects.
  engine::Animator* anim = hand ? hand->GetComponentInChildren<engine::Animator>(true) : nullptr;
  switch (counter) {
    case 0:
      if (hand) hand->SetActive(true);
      if (anim) {
        anim->speed = 0.5f;
        anim->SetBool("a", true);
      }
      break;
    case 1:
      if (anim) {
        anim->SetBool("a", false);
        anim->SetBool("b", true);
      }
      break;
    // Flag "a" serves twice, because the third step points at the same place as the first.
    case 2:
      if (anim) {
        anim->SetBool("a", true);
        anim->SetBool("b", false);
      }
      break;
    case 3:
      if (anim) anim->SetBool("a", false);
      if (hand) hand->SetActive(false);
      engine::PlayerPrefs::SetInt("HamburgerTutorial", 1);
      tutorialOn = false;
      break;
    default:
      break;
  }
  // Counter is already one ahead while the player acts: after the first call it is 1 and the hand
  // waits for bread.
  ++counter;
}
