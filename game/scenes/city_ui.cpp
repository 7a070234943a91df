/*
 * Builds the main screen in two calls: the first creates the named canvas and fills it with the
 * HUD and dialogs, the second finds that canvas again by name and adds the upgrade panels.
 */
#include "game/scenes/city_ui.h"

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/city_ui_parts.h"
#include "game/ui/game_ui.h"

void BuildMainScreenFrame(int) {
  engine::GameObject* canvas = engine::GameObject::Create(city_ui::kCanvasName);
  canvas->AddComponent<engine::RectTransform>();
  // Drawn under the tutorial pop-ups (15) and the dialogs' own canvas (20).
  canvas->AddComponent<engine::Canvas>()->sortingOrder = 10;
  GameUI* ui = canvas->AddComponent<GameUI>();
  city_ui::BuildHud(canvas, *ui);
  city_ui::BuildDialogPanels(canvas, *ui);
}

void BuildCityPanels(int) {
  engine::GameObject* canvas = engine::GameObject::FindIncludingInactive(city_ui::kCanvasName);
  if (!canvas) {
    engine::Log::Error("city UI: the main screen frame is missing; no upgrade panels");
    return;
  }
  city_ui::BuildUpgradePanels(canvas);
}
