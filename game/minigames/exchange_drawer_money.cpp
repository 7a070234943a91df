/*
 * Turns a mouse drag from a drawer slot into a payment. Update feeds the pointer to Press, Drag
 * and Release; a note released over the machine then runs through DropIntoMachine,
 * ClickedMoney_Count and ClickedMoney_TransactionEnded, chained by tween callbacks.
 * ExchangeManager::anyMoneyDrawing goes up at the press and stays up until the note is discarded
 * or has settled on the pile, so the slots handle one note at a time between them. The game status
 * is tested again along the way because a time-out can end the exchange while a note is moving.
 */
#include "game/minigames/exchange_drawer_money.h"

#include <algorithm>
#include <string>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/tween.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_game_status.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money.h"
#include "game/minigames/exchange_money_parent.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_pay_back_parent.h"
#include "game/minigames/exchange_tutorial_controller.h"

namespace {
std::vector<engine::Ref<ExchangeDrawerMoney>>& Slots() {
  static std::vector<engine::Ref<ExchangeDrawerMoney>> slots;
  return slots;
}
constexpr float kDropOffsets[] = {0, 0.25f, 0.5f, 0.625f, 0.75f, 1, 1.25f, 1.5f, 1.625f, 1.75f, 2, 2.25f};
}  // namespace

// Drops dead references before returning, so callers may dereference the entries unchecked. The
// result is the live list itself: creating or destroying a slot while looping over it would change
// the vector under the loop.
const std::vector<engine::Ref<ExchangeDrawerMoney>>& ExchangeDrawerMoney::All() {
  auto& s = Slots();
  s.erase(std::remove_if(s.begin(), s.end(), [](const auto& r) { return !r; }), s.end());
  return s;
}

// Currency 1 switches on colors[1] in each slot and switches off the others; an index past the end
// of the list leaves a slot with no look showing.
void ExchangeDrawerMoney::ShowColor(int32_t currency) {
  selectedColorIndex = currency;
  for (const auto& slot : All())
    for (size_t i = 0; i < slot->colors.size(); ++i)
      if (engine::GameObject* look = slot->colors[i].Get()) look->SetActive(static_cast<int32_t>(i) == currency);
}

void ExchangeDrawerMoney::LockAll() {
  for (const auto& slot : All()) slot->clickable = false;
}

void ExchangeDrawerMoney::Awake() { Slots().emplace_back(this); }

void ExchangeDrawerMoney::OnDestroy() {
  auto& s = Slots();
  s.erase(std::remove_if(s.begin(), s.end(), [this](const auto& r) { return !r || r.Get() == this; }), s.end());
}

// Replaces the copied references by what the clone map gives for them, so that ShowColor on a copy
// can act on the copy's own looks.
void ExchangeDrawerMoney::OnCloned(const engine::CloneMap& map) {
  for (auto& c : colors) c = engine::Ref<engine::GameObject>(map.Map(c.Get()));
}

// Unlocking does not by itself allow a payment: Press still wants the PayFromDrawer phase and an
// open drawer.
void ExchangeDrawerMoney::NewGame() {
  clickable = false;
  currentCount = kNotesPerCustomer;
  Invoke("Unlock", kUnlockAfter, [this] { clickable = true; });
}

// The step and slot pairs (2 with 4, 3 with 3, 4 with 0) are repeated in DropIntoMachine, where
// they decide when the tutorial is told, so change both together. Other steps leave the slots
// free.
bool ExchangeDrawerMoney::TutorialAllows() const {
  if (!ExchangeTutorialController::tutorialOn) return true;
  switch (ExchangeTutorialController::counter) {
    case 2:
      return index == 4;
    case 3:
      return index == 3;
    case 4:
      return index == 0;
    default:
      return true;
  }
}

bool ExchangeDrawerMoney::Press() {
  // currentMoney stays set until the note settles and blocks a second note from this slot, while
  // anyMoneyDrawing blocks the other slots.
  if (!clickable || currentMoney || currentCount <= 0 || !ExchangeDrawer::isOpen || ExchangeManager::anyMoneyDrawing ||
      ExchangeManager::gameStatus != GameStatus::PayFromDrawer || !TutorialAllows())
    return false;
  ExchangeManager* desk = ExchangeManager::instance.Get();
  engine::GameObject* tpl = desk ? desk->NoteTemplate(ExchangeManager::selectedDrawerMoneyType, index) : nullptr;
  if (!tpl) return false;
  // Raised only once a template is found, so a failed press does not leave the other slots
  // blocked.
  ExchangeManager::anyMoneyDrawing = true;
  engine::GameObject* note = engine::Instantiate(tpl, &transform());
  note->name = "DrawerNote";
  note->SetActive(true);
  note->transform().SetPosition(transform().position() + engine::Vec3{0, 0.3f, 0});
  note->transform().SetEulerAngles({-90, 90, 0});
  currentMoney = note;
  held_ = true;
  return true;
}

// Undoes a press. The count and the paid total need no correction, since a payment changes them
// only in DropIntoMachine.
void ExchangeDrawerMoney::DropHand() {
  if (engine::GameObject* note = currentMoney.Get()) engine::Destroy(note);
  currentMoney.Reset();
  ExchangeManager::anyMoneyDrawing = false;
  held_ = false;
}

void ExchangeDrawerMoney::Drag(engine::Vec2 screen) {
  engine::GameObject* note = currentMoney.Get();
  if (!note || !held_) return;
  // A time-out during the drag moved the phase on. The note in hand is a child of the slot, not of
  // a pile, so clearing the piles does not remove it and it is destroyed here.
  if (ExchangeManager::gameStatus != GameStatus::PayFromDrawer) {
    DropHand();
    return;
  }
  if (engine::Camera* cam = engine::Camera::main())
    note->transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, mouseZ}));
}

void ExchangeDrawerMoney::Release() {
  engine::GameObject* note = currentMoney.Get();
  if (!note || !held_) return;
  held_ = false;
  if (ExchangeManager::gameStatus != GameStatus::PayFromDrawer) {
    DropHand();
    return;
  }
  const engine::Vec3 at = note->transform().position();
  const engine::Vec2 pointer = engine::Input::mousePosition();
  bool hit = false;
  for (float dy : kDropOffsets)
    if (ExchangeOffice::HitsLayer(at - engine::Vec3{0, dy, 0}, pointer, "Exchange Machine")) hit = true;
  if (hit)
    DropIntoMachine();
  else
    DropHand();
}

void ExchangeDrawerMoney::DropIntoMachine() {
  engine::GameObject* note = currentMoney.Get();
  if (!note || ExchangeManager::gameStatus != GameStatus::PayFromDrawer) return;
  held_ = false;
  clickable = false;
  // The amount counts from the drop, before the tweens run; the test for a complete payment waits
  // for ClickedMoney_TransactionEnded.
  if (auto* money = note->GetComponent<ExchangeMoney>()) ExchangeManager::totalAmount += money->amount;
  const auto& tune = ExchangeEasyController::Get();
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 intake = office ? ExchangeOffice::PositionOf(office->moneyTransformOnMachine) : engine::Vec3{};
  engine::Tween::RotateLocal(note->transform(), {60, 75, 77}, tune.Drawer_Money_1_Speed);
  engine::Tween::Move(note->transform(), intake, tune.Drawer_Money_1_Speed)
      .OnComplete([self = engine::Ref<ExchangeDrawerMoney>(this)] {
        if (self) self->ClickedMoney_Count();
      });
  --currentCount;
  if (ExchangeTutorialController::tutorialOn) {
    const int32_t step = ExchangeTutorialController::counter;
    if ((step == 2 && index == 4) || (step == 3 && index == 3) || (step == 4 && index == 0))
      ExchangeTutorialController::Check();
  }
}

void ExchangeDrawerMoney::ClickedMoney_Count() {
  engine::GameObject* note = currentMoney.Get();
  ExchangeManager* desk = ExchangeManager::instance.Get();
  if (!note || !desk) return;
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  auto* money = note->GetComponent<ExchangeMoney>();
  const float up = money ? money->upPos : 0.0f;
  // Notes are shifted by their own upPos and climb 0.01 for each note already placed: with upPos
  // 0.1 and three placed, the offset is (-0.1, 0.03, -0.2).
  const engine::Vec3 target = (office ? ExchangeOffice::PositionOf(office->moneyTransformOnMachine2) : engine::Vec3{}) +
                              engine::Vec3{-up, 0.01f * static_cast<float>(desk->payBackNotesPlaced), -2 * up};
  engine::GameObject* pile = engine::GameObject::Find("GeriOdemeParent");
  if (!pile) {
    pile = engine::GameObject::Create("GeriOdemeParent");
    pile->transform().SetPosition(target);
  }
  note->transform().SetParent(&pile->transform());
  const float d = ExchangeEasyController::Get().Drawer_Money_2_Speed;
  engine::Tween::Rotate(note->transform(), {-105, 30, 0}, d);
  engine::Tween::Move(note->transform(), target, d).OnComplete([self = engine::Ref<ExchangeDrawerMoney>(this)] {
    if (self) self->ClickedMoney_TransactionEnded();
  });
  ++desk->payBackNotesPlaced;
}

void ExchangeDrawerMoney::ClickedMoney_TransactionEnded() {
  // A time-out meanwhile ended the exchange; the pile went with it.
  if (ExchangeManager::gameStatus != GameStatus::PayFromDrawer) {
    currentMoney.Reset();
    ExchangeManager::anyMoneyDrawing = false;
    return;
  }
  if (ExchangeOffice* office = ExchangeOffice::instance.Get())
    office->SetText(std::to_string(ExchangeManager::totalAmount) + " / " +
                    std::to_string(ExchangeMoneyParent::totalAmount));
  currentMoney.Reset();
  if (currentCount > 0) clickable = true;
  // Overpaying ends the payment too: with 70 needed and 50 paid, a note of 20 gives 70 and a note
  // of 50 gives 100, and both complete the pile.
  if (ExchangeManager::totalAmount >= ExchangeManager::neededTotalAmount) {
    if (engine::GameObject* pile = engine::GameObject::Find("GeriOdemeParent")) {
      pile->AddComponent<engine::BoxCollider>(engine::Vec3{1.4f, 0.6f, 1.0f});
      pile->AddComponent<ExchangePayBackParent>();
    }
    // Has to follow the unlocking above, or this slot would stay clickable after the payment is
    // complete.
    LockAll();
    ExchangeManager::gameStatus = GameStatus::PayBackOntoTable;
  }
  ExchangeManager::anyMoneyDrawing = false;
}

void ExchangeDrawerMoney::Update() {
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && ExchangeOffice::PointerOver(*gameObject(), pointer)) Press();
  if (!held_) return;
  if (engine::Input::GetMouseButton(0)) Drag(pointer);
  if (engine::Input::GetMouseButtonUp(0)) Release();
}
