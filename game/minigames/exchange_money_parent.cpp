/*
 * Carries the customer's pile through the machine: a drop on it leads to DropIntoMachine,
 * CountMoney, MoneyTransactionEnded and OpenDrawer, linked by tween callbacks. Awake starts the
 * NotesOnTable phase and MoneyTransactionEnded starts PayFromDrawer, which the drawer slots wait
 * for. The static totalAmount holds the pile's sum, which the slots show behind the paid amount.
 * The notes are children of the pile and are only hidden after storage, so they last as long as
 * the pile does.
 */
#include "game/minigames/exchange_money_parent.h"

#include <memory>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/random.h"
#include "engine/tween.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_game_status.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_tutorial_controller.h"

void ExchangeMoneyParent::Awake() {
  ExchangeManager::gameStatus = GameStatus::NotesOnTable;
  clickable = false;
  // 0.65 s outlasts the 0.5 s slide of the note that created the pile. HandingOverNotes is
  // accepted as well, and the phase set again, in case it changed back during the wait.
  Invoke("MakeClickable", kClickableAfter, [this] {
    // The customer may have been sent away meanwhile.
    if (ExchangeManager::gameStatus != GameStatus::NotesOnTable &&
        ExchangeManager::gameStatus != GameStatus::HandingOverNotes)
      return;
    ExchangeManager::gameStatus = GameStatus::NotesOnTable;
    clickable = true;
  });
}

void ExchangeMoneyParent::Update() {
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && ExchangeOffice::PointerOver(*gameObject(), pointer)) Press();
  if (!held_) return;
  if (engine::Input::GetMouseButton(0)) Drag(pointer);
  if (engine::Input::GetMouseButtonUp(0)) Release();
}

// startPos is where Release returns the pile after a miss, so it is taken before the first Drag
// moves the pile.
void ExchangeMoneyParent::Press() {
  if (!clickable) return;
  held_ = true;
  startPos = transform().position();
}

void ExchangeMoneyParent::Drag(engine::Vec2 screen) {
  engine::Camera* cam = engine::Camera::main();
  if (!clickable || !cam) return;
  transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, mouseZ}));
}

void ExchangeMoneyParent::Release() {
  held_ = false;
  if (!clickable) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec2 pointer = engine::Input::mousePosition();
  bool hit = false;
  // Probes a little to either side as well: a pile at z 1.0 is tested from 1.0, 1.2 and 0.8, and
  // one hit is enough.
  for (float dz : {0.0f, 0.2f, -0.2f})
    if (ExchangeOffice::HitsLayer(at + engine::Vec3{0, 0, dz}, pointer, "Exchange Machine")) hit = true;
  if (hit) {
    DropIntoMachine();
  } else {
    transform().SetPosition(startPos);
  }
}

void ExchangeMoneyParent::DropIntoMachine() {
  if (!clickable) return;
  // Closes the pile to further input; a second drop would have it counted twice.
  clickable = false;
  held_ = false;
  const auto& tune = ExchangeEasyController::Get();
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 intake = office ? ExchangeOffice::PositionOf(office->moneyTransformOnMachine) : engine::Vec3{};
  engine::Tween::Rotate(transform(), {0, -60, -90}, tune.Money_GoMachine_1_Speed);
  // The callback holds a handle instead of the bare pointer, so a pile destroyed by a time-out on
  // its way is not counted.
  engine::Tween::Move(transform(), intake, tune.Money_GoMachine_1_Speed)
      .OnComplete([self = engine::Ref<ExchangeMoneyParent>(this)] {
        if (self) self->CountMoney();
      });
  if (ExchangeTutorialController::tutorialOn) ExchangeTutorialController::Check();
}

// Children without an ExchangeMoney add nothing, and an empty pile gives 0.
int32_t ExchangeMoneyParent::Sum() const {
  int32_t sum = 0;
  for (engine::Transform* child : transform().children())
    if (auto* note = child->gameObject()->GetComponent<ExchangeMoney>()) sum += note->amount;
  return sum;
}

void ExchangeMoneyParent::CountMoney() {
  const int32_t s = Sum();
  // For s = 75 the bounds are 37 and 75. The figure goes to the display only; the total kept later
  // is the real sum.
  const int32_t r = engine::Random::Range(s / 2, s);  // decorative "rate" figure
  if (ExchangeOffice* office = ExchangeOffice::instance.Get())
    office->SetText(std::string(ExchangeManager::Symbol(ExchangeCharacter::moneyType)) + std::to_string(r) + " = " +
                    ExchangeManager::Symbol(ExchangeManager::selectedDrawerMoneyType) + std::to_string(s));
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 counting = office ? ExchangeOffice::PositionOf(office->moneyTransformOnMachine2) : engine::Vec3{};
  const auto& children = transform().children();
  const float base = ExchangeEasyController::Get().Money_Machine_2_Speed;
  // With no notes there is no tween to finish, so the next step is called directly.
  if (children.empty()) {
    MoneyTransactionEnded();
    return;
  }
  // Shared by the callbacks, which run after this method has returned; the note that finishes last
  // brings it to 0 and starts the next step.
  auto remaining = std::make_shared<size_t>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Transform* note = children[i];
    const float up = note->gameObject()->GetComponent<ExchangeMoney>()
                         ? note->gameObject()->GetComponent<ExchangeMoney>()->upPos
                         : 0.0f;
    // Later notes take longer and so trail behind: with the default base of 0.4, the third note (i
    // = 2) needs 0.5 s.
    const float d = base + 0.05f * static_cast<float>(i);
    engine::Tween::Rotate(*note, {-105, 30, 0}, d);
    engine::Tween::Move(*note, counting + engine::Vec3{-up, 0, -2 * up}, d)
        .OnComplete([self = engine::Ref<ExchangeMoneyParent>(this), remaining] {
          if (--*remaining == 0 && self) self->MoneyTransactionEnded();
        });
  }
}

void ExchangeMoneyParent::MoneyTransactionEnded() {
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 store = office ? ExchangeOffice::PositionOf(office->moneyTransformOnMachine3) : engine::Vec3{};
  const float base = ExchangeEasyController::Get().Money_Machine_3_Speed;
  const auto& children = transform().children();
  auto remaining = std::make_shared<size_t>(children.size());
  for (size_t i = 0; i < children.size(); ++i) {
    engine::Transform* note = children[i];
    auto* money = note->gameObject()->GetComponent<ExchangeMoney>();
    const float up = money ? money->upPos : 0.0f;
    const float d = base + 0.05f * static_cast<float>(i);
    engine::Tween::RotateLocal(*note, {0, -90, 180}, d);
    engine::Tween::Move(*note, store + engine::Vec3{0, up, 0}, d)
        .OnComplete([self = engine::Ref<ExchangeMoneyParent>(this), remaining,
                     stored = engine::Ref<engine::GameObject>(note->gameObject())] {
          // Counted and put away inside the machine: out of sight, so the
          // pay-back pile is the only money on it.
          if (engine::GameObject* o = stored.Get()) o->SetActive(false);
          if (--*remaining == 0 && self) self->OpenDrawer();
        });
  }
  if (children.empty()) OpenDrawer();
  totalAmount = Sum();
  // Set while the notes are still moving to storage; OpenDrawer, called when the last one arrives,
  // does nothing unless it finds this phase.
  ExchangeManager::gameStatus = GameStatus::PayFromDrawer;
  Invoke("ChangeText", kShowTotalAfter, [this] { ChangeText(); });
}

// Replaces the rate line by the paid and the due amount as they stand at that moment: 0 / 75, or
// 20 / 75 if a note of 20 went in during the delay.
void ExchangeMoneyParent::ChangeText() {
  // A time-out meanwhile cleared the display for the customer walking away.
  if (ExchangeManager::gameStatus != GameStatus::PayFromDrawer) return;
  if (ExchangeOffice* office = ExchangeOffice::instance.Get())
    office->SetText(std::to_string(ExchangeManager::totalAmount) + " / " + std::to_string(totalAmount));
}

// The phase is tested because the drawer must stay shut once the exchange has ended.
void ExchangeMoneyParent::OpenDrawer() {
  if (ExchangeManager::gameStatus != GameStatus::PayFromDrawer) return;
  ExchangeManager* desk = ExchangeManager::instance.Get();
  if (!desk) return;
  if (engine::GameObject* d = desk->drawer.Get())
    if (auto* drawer = d->GetComponent<ExchangeDrawer>()) drawer->Open();
}
