/*
 * Lets the player drag a pile of money onto a table, then ends the round. Update polls the pointer
 * and passes a press, its movement and its end to Press, Drag and Release. A drop that hits the
 * table goes on to GoToTable, and the end of that slide calls TransactionsEnded. The shared
 * ExchangeManager::gameStatus gates the last part: the slide starts only in PayBackOntoTable and
 * moves the status on at once.
 */
#include "game/minigames/exchange_pay_back_parent.h"

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/layers.h"
#include "engine/tween.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_easy_controller.h"
#include "game/minigames/exchange_game_status.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_tutorial_controller.h"
#include "game/minigames/star_panel_controller.h"

namespace {
// Each pair shifts a drop probe up by its first number and towards negative z by its second, so
// {0.3, 0.2} tests a point 0.3 higher and 0.2 nearer on z. Together they forgive a drop that is
// not exact.
constexpr float kDropOffsets[][2] = {{0, 0},       {0.1f, 0.05f}, {0.2f, 0.1f}, {0.3f, 0.2f}, {0.4f, 0.25f},
                                     {0.5f, 0.3f}, {0.6f, 0.35f}, {0.7f, 0.4f}, {0.8f, 0.45f}};
}

void ExchangePayBackParent::Awake() {
  if (ExchangeOffice* office = ExchangeOffice::instance.Get())
    if (engine::GameObject* table = office->moneyTableTransform.Get()) {
      // A child of the table, so the drop area moves along with it. Its layer name must stay the
      // same as the one Release probes for.
      engine::GameObject* target = engine::GameObject::Create("TableDropTarget", &table->transform());
      target->transform().localPosition = {};
      target->layer = engine::LayerMask::NameToLayer("Table Money Iade");
      // Wider than the table top itself so that a thumb finds it.
      target->AddComponent<engine::BoxCollider>(engine::Vec3{3.0f, 0.1f, 1.5f});
    }
  // The home pose, which Release restores after a miss.
  pos = transform().position();
  rot = transform().eulerAngles();
  clickable = true;
}

void ExchangePayBackParent::Update() {
  // Unlocks a pile that was locked when the pay-back begins, but not in the middle of a press and
  // not once it is on its way to the table.
  if (ExchangeManager::gameStatus == GameStatus::PayBackOntoTable && !currentlyClicking && !clickable && !goingToTable)
    clickable = true;
  const engine::Vec2 pointer = engine::Input::mousePosition();
  if (engine::Input::GetMouseButtonDown(0) && ExchangeOffice::PointerOver(*gameObject(), pointer)) {
    Press();
    // Remembers that the press began on the pile, so the drag goes on even when the pointer runs
    // ahead of it. It is set for a locked pile too; Press, Drag and Release check clickable
    // themselves.
    held_ = true;
  }
  if (!held_) return;
  if (engine::Input::GetMouseButton(0)) Drag(pointer);
  if (engine::Input::GetMouseButtonUp(0)) {
    held_ = false;
    Release();
  }
}

void ExchangePayBackParent::Press() {
  currentlyClicking = true;
  if (clickable) transform().SetEulerAngles({23.5f, -37.85f, -17.6f});
}

void ExchangePayBackParent::Drag(engine::Vec2 screen) {
  currentlyClicking = true;
  engine::Camera* cam = engine::Camera::main();
  if (clickable && cam) transform().SetPosition(cam->ScreenToWorldPoint({screen.x, screen.y, mouseZ}));
}

void ExchangePayBackParent::Release() {
  currentlyClicking = false;
  if (!clickable) return;
  const engine::Vec3 at = transform().position();
  const engine::Vec2 pointer = engine::Input::mousePosition();
  bool hit = false;
  for (const auto& ab : kDropOffsets)
    if (ExchangeOffice::HitsLayer(at + engine::Vec3{0, ab[0], -ab[1]}, pointer, "Table Money Iade")) hit = true;
  if (!hit) {
    // A miss jumps home without a tween and leaves clickable set, so the player can try again at
    // once.
    transform().SetPosition(pos);
    transform().SetEulerAngles(rot);
    return;
  }
  if (ExchangeTutorialController::tutorialOn) ExchangeTutorialController::Check();
  GoToTable();
}

void ExchangePayBackParent::GoToTable() {
  if (goingToTable || ExchangeManager::gameStatus != GameStatus::PayBackOntoTable) return;
  // Flag, lock and status all change before the tween starts, so another release during the slide
  // is turned away and Update does not unlock the pile.
  goingToTable = true;
  clickable = false;
  ExchangeManager::gameStatus = GameStatus::CustomerComing;
  const float d = ExchangeEasyController::Get().Drawer_Money_3_Speed;
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  const engine::Vec3 table = office ? ExchangeOffice::PositionOf(office->moneyTableTransform) : engine::Vec3{};
  engine::Tween::Rotate(transform(), {12.42f, -34.702f, -6.5f}, d);
  // The pile may be destroyed while it slides, hence the checked reference instead of a plain
  // this.
  engine::Tween::Move(transform(), table, d).OnComplete([self = engine::Ref<ExchangePayBackParent>(this)] {
    if (self) self->TransactionsEnded();
  });
}

void ExchangePayBackParent::TransactionsEnded() {
  // Only an exact match counts as right: 150 paid where 151 is needed ends the round as wrong, and
  // so does 152.
  const bool right = ExchangeManager::totalAmount == ExchangeManager::neededTotalAmount;
  if (StarPanelController* panel = StarPanelController::instance.Get()) panel->DOEnd(right);
  if (ExchangeCharacter* customer = ExchangeCharacter::Current()) customer->TakeMoney();
}
