/*
 * Drives the lesson with the static counter, which Check raises by one per event. The first step
 * lights the booking and schedules the hand; the second ends the lesson, clears its displays and
 * stores that it is done. TicketOnScreen makes such a step itself before it schedules the ticket's
 * highlight. The static tutorialOn gates the steps and is also read by the customer line.
 */
#include "game/minigames/ticket_tutorial_controller.h"

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/tween.h"
#include "engine/ui/rect_transform.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_ticket_controller.h"

namespace {
constexpr const char* kKey = "TicketTutorial";
constexpr float kHandSweep = 140.0f;

void SetActive(const engine::Ref<engine::GameObject>& o, bool on) {
  if (engine::GameObject* g = o.Get()) g->SetActive(on);
}

void HighlightBooking(bool on) {
  if (TicketManager* desk = TicketManager::instance.Get())
    if (TicketTicketController* booking = desk->RealTicket()) booking->SetHighlight(on);
}
}  // namespace

// A missing entry reads as 0, so a new player gets the lesson.
bool TicketTutorialController::CheckShowTutorial() { return engine::PlayerPrefs::GetInt(kKey, 0) == 0; }

void TicketTutorialController::Awake() {
  instance = this;
  counter = 0;
  // TicketPlaceController::Start reads this flag, so it has to be set before then.
  tutorialOn = CheckShowTutorial();
}

void TicketTutorialController::OnDestroy() {
  if (instance == this) instance.Clear();
}

void TicketTutorialController::Check() {
  if (!tutorialOn) return;
  if (TicketTutorialController* t = instance.Get())
    t->Step();
  else
    ++counter;
}

void TicketTutorialController::Step() {
  if (counter == 0) {
    HighlightBooking(true);
    Invoke("ShowHandAndPanel", kHandDelay, [this] { ShowHandAndPanel(); });
  } else if (counter == 1) {
    HighlightBooking(false);
    if (TicketTicketController* t = ticket.Get()) t->SetHighlight(false);
    // Drops a hand or ticket highlight still waiting for its delay. Without this, a swipe made
    // before 6.2 s would end the lesson and the hand would still appear later.
    CancelInvoke();
    SetActive(hand, false);
    SetActive(swipeHint, false);
    engine::PlayerPrefs::SetInt(kKey, 1);
    tutorialOn = false;
  }
  ++counter;
}

void TicketTutorialController::ShowHandAndPanel() {
  SetActive(hand, true);
  SetActive(swipeHint, true);
  // The hand sweeps left and right over the ticket to show the gesture.
  engine::GameObject* h = hand.Get();
  engine::RectTransform* rect = h ? h->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // Ends an earlier sweep before a new one starts, so that two do not move the hand at once.
  engine::Tween::Kill(*h);
  const engine::Vec2 home = rect->anchoredPosition();
  engine::Ref<engine::RectTransform> ref(rect);
  // Moves x from home - 140 to home + 140 in 0.9 s and back again without end; y stays at home.
  engine::Tween::Value(
      -kHandSweep, kHandSweep, 0.9f,
      [ref, home](float x) {
        if (engine::RectTransform* r = ref.Get()) r->SetAnchoredPosition({home.x + x, home.y});
      },
      h)
      .SetLoops(-1, engine::LoopType::Yoyo);
}

void TicketTutorialController::TicketOnScreen(TicketTicketController* shown) {
  if (!tutorialOn) return;
  // If a swipe has already raised counter to 1, this call is the second step and turns tutorialOn
  // off, so the flag must be read again below.
  Check();
  TicketTutorialController* t = instance.Get();
  // A swipe made while the ticket was still on its way has ended the lesson.
  if (!tutorialOn || !t || !shown) return;
  // Remembered so that the closing step can switch this ticket's highlight off.
  t->ticket = shown;
  engine::Ref<TicketTicketController> ref(shown);
  t->Invoke("HighlightTicket", kTicketHighlightDelay, [ref] {
    if (TicketTicketController* tk = ref.Get()) tk->SetHighlight(true);
  });
}

void TicketTutorialController::HideHand() {
  if (TicketTutorialController* t = instance.Get()) SetActive(t->hand, false);
}

// Also used outside the lesson, by TicketPlaceController, so it does not look at tutorialOn.
void TicketTutorialController::ShowHintPanel(bool on) {
  if (TicketTutorialController* t = instance.Get()) SetActive(t->swipeHint, on);
}
