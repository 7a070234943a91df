/*
 * Runs the queue by index. From Start on, Characters grows in order of arrival, and
 * currentCharacter marks the customer being served, with the waiting ones behind it. Start sends
 * in the first customer, and arrivals at the middle point bring in the next until nine exist.
 * CallNewCharacter moves on to the next customer, and CallNewCharacter2 closes up the line once
 * that customer's walk ends. Tween callbacks link these steps and hold handles that they check
 * before use.
 */
#include "game/minigames/ticket_place_controller.h"

#include <algorithm>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "game/minigames/left_panel_controller.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/ticket_character.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_tutorial_controller.h"

namespace {
constexpr int32_t kPlaces = 9;

void SetWalk(TicketCharacter* c, bool on) {
  if (!c) return;
  if (engine::Animator* a = c->Anim()) a->SetBool("walk", on);
}
}  // namespace

void TicketPlaceController::Awake() {
  instance = this;
  // currentCharacter is static and would otherwise keep its value from an earlier visit.
  currentCharacter = 0;
}

void TicketPlaceController::OnDestroy() {
  // Clears the pointer only if it is still this object, so a controller that has since taken over
  // stays registered.
  if (instance == this) instance.Clear();
}

TicketCharacter* TicketPlaceController::CurrentCharacter() {
  TicketPlaceController* p = instance.Get();
  return p && currentCharacter >= 0 ? p->CharacterAt(static_cast<size_t>(currentCharacter)) : nullptr;
}

TicketCharacter* TicketPlaceController::CharacterAt(size_t index) const {
  // An index past the end gives null, which CurrentCharacter relies on once currentCharacter has
  // moved beyond the last customer.
  if (index >= Characters.size()) return nullptr;
  engine::GameObject* o = Characters[index].Get();
  return o ? o->GetComponent<TicketCharacter>() : nullptr;
}

void TicketPlaceController::ShowRounds(int32_t left) {
  if (LeftPanelController* label = leftPanel.Get()) label->DOUpdate(left, TicketManager::GetTotalTicketCount());
}

void TicketPlaceController::Start() {
  // Outside the lesson the hint shows from the opening until the first CallNewCharacter hides it.
  if (!TicketTutorialController::tutorialOn) TicketTutorialController::ShowHintPanel(true);
  ShowRounds(TicketManager::GetTotalTicketCount());
  Characters.clear();
  currentCharacter = 0;
  // Later code indexes outSidesL[0] and inSides[0..8] without checking the sizes again, so the
  // line must not start unless they fit here.
  if (outSidesL.empty() || inSides.size() != static_cast<size_t>(kPlaces) || !outMid.Get() ||
      !characterTemplate.Get()) {
    engine::Log::Error("ticket desk: the line needs an entrance, a middle point, ", kPlaces,
                       " places and a customer; nobody comes");
    return;
  }
  CreateCharacter(outSidesL[0].Get(), inSides[0].Get(), kJoinSeconds);
  // At 1.5 s this fires just before the first customer arrives: 0.45 s to the middle plus 1.25 +
  // 0.05 s to the desk makes 1.75 s.
  Invoke("FirstCountdown", kFirstCountdownDelay, [] {
    if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOReset();
  });
}

// Starts the first leg, from the entrance to the middle point; its callback starts the second leg
// to the target, with the given duration as base time. Returns null and creates nothing when an
// end point or the template is missing.
engine::GameObject* TicketPlaceController::CreateCharacter(engine::GameObject* from, engine::GameObject* to,
                                                           float duration) {
  if (!from || !to || !characterTemplate.Get()) return nullptr;
  engine::GameObject* o = engine::Instantiate(characterTemplate.Get());
  o->name = "Character";
  o->transform().SetPosition(from->transform().position());
  o->transform().SetEulerAngles({0, 90, 0});
  o->SetActive(true);
  // queueOrder is taken before the count goes up, so the first customer gets 0.
  if (TicketCharacter* c = o->GetComponent<TicketCharacter>()) c->queueOrder = charactersCreated;
  ++charactersCreated;
  engine::Ref<engine::GameObject> self(o);
  engine::Ref<engine::GameObject> target(to);
  engine::Ref<TicketPlaceController> place(this);
  if (engine::GameObject* mid = outMid.Get())
    engine::Tween::Move(o->transform(), mid->transform().position(), kToMidSeconds)
        .OnComplete([place, self, target, duration] {
          if (TicketPlaceController* p = place.Get()) p->WalkFromMidToPlace(self, target, duration);
        });
  // The turn takes 0.9 s against 0.45 s for the first leg, so it runs on into the second.
  engine::Tween::Rotate(o->transform(), to->transform().eulerAngles(), kTurnSeconds, engine::RotateMode::Shortest);
  Characters.emplace_back(o);
  return o;
}

void TicketPlaceController::WalkFromMidToPlace(engine::Ref<engine::GameObject> customer,
                                               engine::Ref<engine::GameObject> target, float duration) {
  // charactersCreated is also the next free place while the line fills. With 3 created, the fourth
  // goes to inSides[3]; the call raises the count to 4, so its index is set to 4 - 1 = 3. At 9 the
  // chain stops, and later customers come from CallNewCharacter2.
  if (charactersCreated <= kPlaces - 1 && NeedsNewCharacter())
    if (engine::GameObject* next =
            CreateCharacter(outSidesL[0].Get(), inSides[static_cast<size_t>(charactersCreated)].Get(), kJoinSeconds))
      if (TicketCharacter* c = next->GetComponent<TicketCharacter>()) c->currentTransformIndex = charactersCreated - 1;
  // Each arrival makes the second leg 0.05 s longer: the first customer takes 1.30 s and the ninth
  // 1.70 s.
  ++charactersAtMidpoint;
  engine::GameObject* c = customer.Get();
  engine::GameObject* t = target.Get();
  if (!c || !t) return;
  engine::Ref<TicketPlaceController> place(this);
  engine::Tween::Move(c->transform(), t->transform().position(),
                      duration + kStepSeconds * static_cast<float>(charactersAtMidpoint))
      .OnComplete([place, customer] {
        if (TicketPlaceController* p = place.Get()) p->WalkEnded(customer.Get());
      });
}

void TicketPlaceController::WalkEnded(engine::GameObject* customer) {
  if (!customer) return;
  if (TicketCharacter* c = customer->GetComponent<TicketCharacter>()) c->WalkEnded();
}

// Compares everyone created so far, served customers included, with the visit's total, since
// Characters keeps those who have left.
bool TicketPlaceController::NeedsNewCharacter() const {
  return static_cast<int32_t>(Characters.size()) < TicketManager::GetTotalTicketCount();
}

void TicketPlaceController::CallNewCharacter() {
  if (!TicketTutorialController::tutorialOn) TicketTutorialController::ShowHintPanel(false);
  ++characterCalled;
  ShowRounds(TicketManager::GetTotalTicketCount() - characterCalled);
  ++currentCharacter;
  // With a total of 3, the third call raises currentCharacter to 3, which equals the size, and the
  // visit ends.
  if (currentCharacter >= static_cast<int32_t>(Characters.size())) {
    if (TicketManager* desk = TicketManager::instance.Get()) desk->GameEnded();
    return;
  }
  TicketCharacter* next = CurrentCharacter();
  if (!next || inSides.empty() || !inSides[0].Get()) {
    engine::Log::Warning("ticket desk: the next customer is gone; skipping to the one after");
    CallNewCharacter2();
    return;
  }
  SetWalk(next, true);
  engine::Ref<TicketPlaceController> place(this);
  // A customer called while still walking to a place must drop that move first, or two tweens
  // would set the same position. Only the move is ended, so a running turn can finish.
  engine::Tween::Kill(next->transform(), false, engine::TweenKind::Move);
  engine::Tween::Move(next->transform(), inSides[0]->transform().position(), kMoveUpSeconds).OnComplete([place] {
    if (TicketPlaceController* p = place.Get()) p->CallNewCharacter2();
  });
}

void TicketPlaceController::CallNewCharacter2() {
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOReset();
  if (TicketCharacter* current = CurrentCharacter()) {
    SetWalk(current, false);
    current->WalkEnded();
  }
  engine::Ref<TicketPlaceController> place(this);
  // Starts behind the customer at the desk, whose own currentTransformIndex therefore stays as it
  // was.
  for (size_t i = static_cast<size_t>(currentCharacter) + 1; i < Characters.size(); ++i) {
    TicketCharacter* c = CharacterAt(i);
    if (!c) continue;
    SetWalk(c, true);
    // The index follows the move, for example from 8 to 7; the lower bound of 0 keeps it valid for
    // inSides.
    c->currentTransformIndex = std::max(0, c->currentTransformIndex - 1);
    engine::GameObject* place2 = inSides[static_cast<size_t>(c->currentTransformIndex)].Get();
    if (!place2) continue;
    engine::Tween::Kill(c->transform(), false, engine::TweenKind::Move);
    engine::Tween::Move(c->transform(), place2->transform().position(), kMoveUpSeconds).OnComplete([place] {
      if (TicketPlaceController* p = place.Get()) p->StopWalkingBehind();
    });
  }
  // This has to follow the loop above: the last customer's index drops from 8 to 7 there, and only
  // an index of 7 or less shows that the back place is free.
  TicketCharacter* last = Characters.empty() ? nullptr : CharacterAt(Characters.size() - 1);
  if (last && last->currentTransformIndex <= kPlaces - 2 && NeedsNewCharacter())
    if (engine::GameObject* o = CreateCharacter(outSidesL[0].Get(), inSides[kPlaces - 1].Get(), kJoinSeconds))
      if (TicketCharacter* c = o->GetComponent<TicketCharacter>()) c->currentTransformIndex = kPlaces - 1;
}

// Runs once for each customer who moved up. Those walks start together and last the same time, so
// the repeated calls only set the same flag again.
void TicketPlaceController::StopWalkingBehind() {
  for (size_t i = static_cast<size_t>(currentCharacter) + 1; i < Characters.size(); ++i) SetWalk(CharacterAt(i), false);
}
