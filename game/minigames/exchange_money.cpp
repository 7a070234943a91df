/*
 * Moves a customer's note to the table pile. GoToTable only stores the offset and starts a delay;
 * DoGoTable then finds or builds the pile and slides the note in, so it arrives about 1 second
 * after the call.
 */
#include "game/minigames/exchange_money.h"

#include "engine/box_collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween.h"
#include "game/minigames/exchange_money_parent.h"
#include "game/minigames/exchange_office.h"

void ExchangeMoney::GoToTable(float up) {
  upPos = up;
  Invoke("DoGoTable", kLayDelay, [this] { DoGoTable(); });
}

void ExchangeMoney::DoGoTable() {
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  if (!office) return;
  const engine::Vec3 table = ExchangeOffice::PositionOf(office->moneyTableTransform);
  // Looked up by name at the time of laying, so later notes join the pile that the first one made.
  engine::GameObject* pile = engine::GameObject::Find("MoneyParent");
  if (!pile) {
    pile = engine::GameObject::Create("MoneyParent");
    pile->transform().SetPosition(table);
    pile->AddComponent<engine::BoxCollider>(engine::Vec3{0.5f, 1.0f, 0.6f});
    pile->AddComponent<ExchangeMoneyParent>();
  }
  transform().SetParent(&pile->transform());
  transform().SetEulerAngles({-90, 90, 0});
  engine::Tween::Move(transform(), table + engine::Vec3{0, upPos, 0}, kLaySeconds);
}
