#include "game/minigames/exchange_tutorial_controller.h"

#include "engine/animator.h"
#include "engine/game_object.h"
#include "engine/prefs.h"

namespace {
engine::GameObject* Hand() {
  engine::GameObject* h = engine::GameObject::FindWithTag("TutorialHand");
  return h;
}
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
  counter = 0;
  tutorialOn = true;
  ShowHand(false);
  if (engine::PlayerPrefs::GetInt("ExchangeTutorial", 0) != 0) tutorialOn = false;
}

void ExchangeTutorialController::OnDestroy() {
  if (instance == this) instance.Clear();
}

void ExchangeTutorialController::Check() {
  if (engine::Animator* a = HandAnim()) a->speed = 0.5f;
  ShowHand(true);
  switch (counter) {
    case 0: SetParam("a", true); break;
    case 1:
      SetParam("a", false);
      ShowHand(false);
      if (ExchangeTutorialController* c = instance.Get())
        c->Invoke("CheckSwitch1", kSwitchSeconds, [c] { c->CheckSwitch1(); });
      break;
    case 2: SetParam("c", true); SetParam("b", false); break;
    case 3: SetParam("d", true); SetParam("c", false); break;
    case 4: SetParam("e", true); SetParam("d", false); break;
    case 5:
      SetParam("e", false);
      ShowHand(false);
      engine::PlayerPrefs::SetInt("ExchangeTutorial", 1);
      tutorialOn = false;
      break;
    default: break;
  }
  ++counter;
}

void ExchangeTutorialController::CheckSwitch1() {
  SetParam("b", true);
  ShowHand(true);
}
