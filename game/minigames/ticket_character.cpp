/*
 * Drives one customer from the desk to the exit as a chain of timers and tween callbacks.
 * WalkEnded creates the ticket, PutTicketOnTable and TicketToScreen bring it up to the player, and
 * Swipe or FailureTime fixes ticketAccepted. Both decisions go through MoveTicketToDesk into
 * DoStamp, which scores the answer and then starts ReturnTicket. Those last two are step machines
 * that call themselves again through a callback, each with its own counter. The last step asks
 * TicketPlaceController for the next customer.
 */
#include "game/minigames/ticket_character.h"

#include <algorithm>
#include <cmath>

#include "engine/animator.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/feedback/ui_feedback.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/ticket_manager.h"
#include "game/minigames/ticket_place_controller.h"
#include "game/minigames/ticket_stamp.h"
#include "game/minigames/ticket_ticket_controller.h"
#include "game/minigames/ticket_tutorial_controller.h"

namespace {
// Each delay counts from the step before it. kScreenDelay has to stay longer than kMoveSeconds, or
// the ticket would be lifted while still on its way to the table.
constexpr float kTableDelay = 0.8f;
constexpr float kScreenDelay = 0.87f;
constexpr float kMoveSeconds = 0.25f;
constexpr float kHeldTilt = 16.1f;
constexpr float kStampSeconds = 0.5f;
constexpr float kHandBackDelay = 0.8f;
constexpr float kTurnDelay = 0.87f;
constexpr float kLeaveSpeed = 1.2f;
constexpr float kTurnSeconds = 0.7f;
constexpr float kExitSeconds = 2.75f;
constexpr float kNextDelay = 1.25f;
const engine::Vec3 kInHand{0, 90, 0};

engine::GameObject* Obj(const engine::Ref<engine::GameObject>& r) { return r.Get(); }
}  // namespace

// The copied handles refer to the source customer's objects; the map exchanges them for the
// clone's own, so that a clone does not dress or use the hand of another customer.
void TicketCharacter::OnCloned(const engine::CloneMap& map) {
  handTransform = engine::Ref<engine::GameObject>(map.Map(handTransform.Get()));
  ticket = engine::Ref<engine::GameObject>(map.Map(ticket.Get()));
  for (auto& s : skins) s = engine::Ref<engine::GameObject>(map.Map(s.Get()));
}

engine::Animator* TicketCharacter::Anim() const { return gameObject()->GetComponentInChildren<engine::Animator>(true); }

TicketTicketController* TicketCharacter::Ticket() const {
  engine::GameObject* t = ticket.Get();
  return t ? t->GetComponent<TicketTicketController>() : nullptr;
}

void TicketCharacter::Start() {
  ChooseLook();
  if (engine::Animator* a = Anim()) a->SetBool("walk", true);
  swiped = false;
}

// Draws among the looks not yet in the list shared through TicketManager. With 4 skins and {0, 2}
// used, free is {1, 3}, so a draw of 1 picks look 3 and adds it to the list. A repeated look is
// not added, as it is there already.
void TicketCharacter::ChooseLook() {
  if (skins.empty()) return;
  auto& used = TicketManager::CharacterSkinsUsedIndexes;
  std::vector<int32_t> free;
  for (int32_t i = 0; i < static_cast<int32_t>(skins.size()); ++i)
    if (std::find(used.begin(), used.end(), i) == used.end()) free.push_back(i);
  int32_t pick;
  if (free.empty()) {
    // More customers than looks: repeat one rather than search forever.
    engine::Log::Warning("ticket customer: every look is taken; one repeats");
    pick = engine::Random::Range(0, static_cast<int>(skins.size()));
  } else {
    pick = free[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(free.size())))];
    used.push_back(pick);
  }
  skinIndex = pick;
  for (size_t i = 0; i < skins.size(); ++i)
    if (engine::GameObject* s = skins[i].Get()) s->SetActive(static_cast<int32_t>(i) == pick);
}

void TicketCharacter::WalkEnded() {
  engine::Animator* a = Anim();
  if (a) a->SetBool("walk", false);
  // Customers further back in the line also end their walk here; only the one whose turn it is
  // goes on to hand over a ticket.
  if (queueOrder != TicketPlaceController::currentCharacter) return;
  TicketManager* desk = TicketManager::instance.Get();
  engine::GameObject* hand = handTransform.Get();
  if (!desk || !desk->ticketTemplate.Get() || !hand) {
    engine::Log::Warning("ticket customer: no desk, ticket or hand; it waits");
    return;
  }
  if (a) a->SetTrigger("paraVer");
  engine::GameObject* t = engine::Instantiate(desk->ticketTemplate.Get(), &hand->transform());
  t->name = "Ticket";
  t->SetActive(true);
  // Stored before Create is called, because Ticket() finds the controller through this handle.
  ticket = t;
  if (TicketTicketController* c = Ticket()) c->Create();
  t->transform().SetLocalEulerAngles(kInHand);
  t->transform().SetPosition(hand->transform().position());
  Invoke("PutTicketOnTable", kTableDelay, [this] { PutTicketOnTable(); });
}

void TicketCharacter::PutTicketOnTable() {
  TicketManager* desk = TicketManager::instance.Get();
  engine::GameObject* t = ticket.Get();
  if (!desk || !t) return;
  // Taken off the hand, so that the arm's animation no longer carries it along.
  t->transform().SetParent(nullptr, true);
  if (engine::GameObject* table = Obj(desk->tableTicketTransform)) {
    engine::Tween::Move(t->transform(), table->transform().position(), kMoveSeconds);
    engine::Tween::Rotate(t->transform(), {0, 0, 0}, kMoveSeconds);
  }
  Invoke("TicketToScreen", kScreenDelay, [this] { TicketToScreen(); });
}

void TicketCharacter::TicketToScreen() {
  TicketManager* desk = TicketManager::instance.Get();
  engine::GameObject* t = ticket.Get();
  engine::GameObject* screen = desk ? Obj(desk->screenTicketTransform) : nullptr;
  if (!t || !screen) return;
  engine::Tween::Scale(t->transform(), 1.0f, kMoveSeconds);
  engine::Vec3 e = screen->transform().eulerAngles();
  // Tilts the ticket back from the screen anchor's own angle: an anchor at 30 degrees gives 13.9.
  e.x -= kHeldTilt;
  engine::Tween::Rotate(t->transform(), e, kMoveSeconds);
  engine::Ref<TicketCharacter> self(this);
  engine::Tween::Move(t->transform(), screen->transform().position(), kMoveSeconds).OnComplete([self] {
    if (TicketCharacter* c = self.Get()) c->TicketOnTheScreen();
  });
  // Set as the ticket starts to rise, not when it arrives, so a decision can come while the tweens
  // still run; MoveTicketToDesk allows for that.
  canSwipe = true;
}

void TicketCharacter::TicketOnTheScreen() {
  if (TicketTutorialController::tutorialOn) TicketTutorialController::TicketOnScreen(Ticket());
}

void TicketCharacter::Update() {
  if (!canSwipe) {
    pressed_ = false;
    return;
  }
  // A release only counts after a press made while the ticket was up, so a
  // press left over from before (or from the last customer) decides nothing.
  if (engine::Input::GetMouseButtonDown(0)) {
    input = engine::Input::mousePosition();
    pressed_ = true;
  }
  if (engine::Input::GetMouseButtonUp(0) && pressed_) {
    pressed_ = false;
    output = engine::Input::mousePosition();
    Swipe(input.x - output.x);
  }
  // A finger works the same where the platform does not turn touches into
  // mouse presses; the first release decides, a second finds canSwipe clear.
  if (canSwipe && engine::Input::touchCount() > 0) {
    const engine::Touch t = engine::Input::GetTouch(0);
    if (t.phase == engine::TouchPhase::Began) {
      input = t.position;
      pressed_ = true;
    }
    if (t.phase == engine::TouchPhase::Ended && pressed_) {
      pressed_ = false;
      output = t.position;
      Swipe(input.x - output.x);
    }
  }
}

// dx is press minus release, so a move to the right is negative: pressed at 300 and released at
// 450 gives -150, which accepts. Below 100 pixels either way nothing changes and canSwipe stays
// set, so the player can try again.
bool TicketCharacter::Swipe(float dx) {
  if (!canSwipe || dx == 0.0f || std::fabs(dx) < kMinSwipePixels) return false;
  TicketTutorialController::HideHand();
  TicketTutorialController::Check();
  // Has to be set before MoveTicketToDesk, which without a ticket or table goes straight to
  // DoStamp, where it is read.
  ticketAccepted = dx < 0;
  swiped = true;
  UiFeedback::SelectionHaptic();
  MoveTicketToDesk();
  return true;
}

// A decision already swiped stands. Swipes that come later are refused, because MoveTicketToDesk
// clears canSwipe.
void TicketCharacter::FailureTime() {
  if (swiped) return;
  TicketTicketController* c = Ticket();
  // The wrong decision: a faulty ticket goes through, a right one is turned away.
  ticketAccepted = c ? c->ThatTicketIsWrong : false;
  MoveTicketToDesk();
}

void TicketCharacter::MoveTicketToDesk() {
  // Cleared before anything else: a second decision would start a second chain of DoStamp calls on
  // the same step counter.
  canSwipe = false;
  TicketManager* desk = TicketManager::instance.Get();
  engine::GameObject* t = ticket.Get();
  engine::GameObject* table = desk ? Obj(desk->tableTicketTransform) : nullptr;
  if (!t || !table) {
    DoStamp();
    return;
  }
  // A decision made while the ticket is still rising finishes that move
  // first, so that its arrival (and the lesson's step) is not lost.
  engine::Tween::Kill(*t, true);
  engine::Tween::Rotate(t->transform(), {0, 0, 0}, kMoveSeconds);
  engine::Tween::Scale(t->transform(), engine::Vec3{2, 1, 2}, kMoveSeconds);
  engine::Ref<TicketCharacter> self(this);
  engine::Tween::Move(t->transform(), table->transform().position(), kMoveSeconds).OnComplete([self] {
    if (TicketCharacter* c = self.Get()) c->DoStamp();
  });
}

// Each call does the step named by doStampCount, and the end of the stamp's movement calls it
// again. The count goes up before next is used, since without a stamp next runs at once and would
// otherwise repeat the same step without end.
void TicketCharacter::DoStamp() {
  TicketManager* desk = TicketManager::instance.Get();
  engine::GameObject* stampObject = desk ? Obj(desk->stamp) : nullptr;
  TicketStamp* stamp = stampObject ? stampObject->GetComponent<TicketStamp>() : nullptr;
  engine::Ref<TicketCharacter> self(this);
  auto next = [self] {
    if (TicketCharacter* c = self.Get()) c->DoStamp();
  };
  switch (doStampCount) {
    case 0: {
      TicketTicketController* c = Ticket();
      const bool faulty = c ? c->ThatTicketIsWrong : true;
      // Rejecting a faulty ticket or accepting a good one is right; the other two pairs are wrong.
      answerCorrect = faulty ? !ticketAccepted : ticketAccepted;
      // Scored before the stamp moves, which stops the countdown so that the animation costs the
      // player no time.
      if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(answerCorrect);
      ++doStampCount;
      if (!stamp) return next();
      stampObject->SetActive(true);
      stampObject->transform().SetPosition(stamp->upPos);
      engine::Tween::Move(stampObject->transform(), stamp->downPos, kStampSeconds).OnComplete(next);
      return;
    }
    case 1:
      // The stamp is at its lowest point now, so the mark appears under it before it lifts.
      if (TicketTicketController* c = Ticket()) c->ShowMark(ticketAccepted);
      UiFeedback::PlaySound(UiFeedback::Sound::ButtonClick);
      ++doStampCount;
      if (!stamp) return next();
      engine::Tween::Move(stampObject->transform(), stamp->upPos, kStampSeconds).OnComplete(next);
      return;
    default:
      if (stampObject) stampObject->SetActive(false);
      // Both counters go back to 0 before the hand-back, as ReturnTicket chooses its first step
      // from returnTicketStep.
      doStampCount = 0;
      returnTicketStep = 0;
      ReturnTicket();
      return;
  }
}

void TicketCharacter::TicketToHand() {
  engine::GameObject* t = ticket.Get();
  engine::GameObject* hand = handTransform.Get();
  if (!t || !hand) return;
  // A tween still running would go on pulling the ticket to its old goal after it is back in the
  // hand.
  engine::Tween::Kill(*t);
  t->transform().SetParent(&hand->transform(), true);
  t->transform().SetLocalEulerAngles(kInHand);
  t->transform().SetPosition(hand->transform().position());
}

void TicketCharacter::ReturnTicket() {
  // Read and raised in one go, so whatever calls next enters the following step. Each step up to 3
  // must arrange exactly one such call: none would stop the queue, two would skip ahead.
  const int32_t step = returnTicketStep++;
  engine::Animator* a = Anim();
  engine::Ref<TicketCharacter> self(this);
  auto next = [self] {
    if (TicketCharacter* c = self.Get()) c->ReturnTicket();
  };
  switch (step) {
    case 0:
      if (a) a->SetTrigger("paraVer");
      Invoke("TicketIade", kHandBackDelay, next);
      return;
    case 1:
      // The feedback object is looked up by its tag; when it or its animator is missing, the
      // hand-back simply goes on.
      if (engine::GameObject* f = engine::GameObject::FindWithTag(answerCorrect ? "correctAns" : "wrongAns"))
        if (engine::Animator* fa = f->GetComponent<engine::Animator>()) fa->SetTrigger("a");
      TicketToHand();
      if (TicketTicketController* t = Ticket()) t->Blank();
      Invoke("TicketIade", kTurnDelay, next);
      return;
    case 2:
      if (a) {
        a->speed = kLeaveSpeed;
        a->SetTrigger(ticketAccepted ? "happyWalk" : "sadWalk");
      }
      // The quarter turn is relative to the present heading, and its sign has to match the exit
      // chosen in the next step: -90 for rightExit, 90 for leftExit.
      engine::Tween::Rotate(transform(), {0, ticketAccepted ? -90.0f : 90.0f, 0}, kTurnSeconds,
                            engine::RotateMode::Relative)
          .OnComplete(next);
      return;
    case 3: {
      TicketManager* desk = TicketManager::instance.Get();
      if (engine::GameObject* exit = desk ? Obj(ticketAccepted ? desk->rightExit : desk->leftExit) : nullptr)
        engine::Tween::Move(transform(), exit->transform().position(), kExitSeconds);
      // The timer, not the end of the walk, leads on: the next customer is called after 1.25 s,
      // 1.5 s before this one finishes its 2.75 s walk. It also runs when there is no exit, so the
      // line keeps moving.
      Invoke("TicketIade", kNextDelay, next);
      return;
    }
    case 4:
      // The counter now stands at 5, so a further call would end in the default case and do
      // nothing.
      if (TicketPlaceController* place = TicketPlaceController::instance.Get()) place->CallNewCharacter();
      return;
    default:
      return;
  }
}
