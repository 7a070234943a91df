#include "game/minigames/exchange_drawer.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "game/minigames/exchange_easy_controller.h"

void ExchangeDrawer::Awake() { isOpen = false; }

void ExchangeDrawer::Open() {
  engine::Tween::Kill(transform());
  engine::Tween::Move(transform(), openPos, ExchangeEasyController::Get().Drawer_OpenCloseTime);
  isOpen = true;
}

void ExchangeDrawer::Close() {
  engine::Tween::Kill(transform());
  engine::Tween::Move(transform(), closePos, ExchangeEasyController::Get().Drawer_OpenCloseTime);
  isOpen = false;
}
