/*
 * Slides a drawer between openPos and closePos and shows its contents only while they can be seen:
 * they appear before the opening move and vanish after the closing one.
 */
#include "game/minigames/exchange_drawer.h"

#include "engine/game_object.h"
#include "engine/tween.h"
#include "game/minigames/exchange_easy_controller.h"

void ExchangeDrawer::Awake() { isOpen = false; }

void ExchangeDrawer::Start() {
  if (!isOpen) ShowContents(false);
}

void ExchangeDrawer::ShowContents(bool show) {
  for (const auto& c : contents)
    if (engine::GameObject* o = c.Get()) o->SetActive(show);
}

void ExchangeDrawer::Open() {
  engine::Tween::Kill(transform());
  ShowContents(true);
  engine::Tween::Move(transform(), openPos, ExchangeEasyController::Get().Drawer_OpenCloseTime);
  isOpen = true;
}

void ExchangeDrawer::Close() {
  engine::Tween::Kill(transform());
  engine::Tween::Move(transform(), closePos, ExchangeEasyController::Get().Drawer_OpenCloseTime)
      .OnComplete([self = engine::Ref<ExchangeDrawer>(this)] {
        // Tested when the move ends, not when it starts, so a drawer opened again meanwhile keeps
        // its contents.
        if (self && !isOpen) self->ShowContents(false);
      });
  isOpen = false;
}
