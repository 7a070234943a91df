#include "game/scenes/city_side_columns.h"

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/log.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/city_ui_widgets.h"

namespace {

using engine::GameObject;

// Below the top bar and the player level: what hangs lower on a side edge
// is a side-column button, its timer or its pointer.
constexpr float kColumnsTop = -330;

// Shows the columns exactly while the sheet is closed. The layer is switched
// rather than its buttons, so the systems that show and hide single buttons
// (offers, timers, tutorial pointers) keep their own say.
class SideColumnsAside : public engine::Component {
 public:
  engine::Ref<GameObject> sheet;
  engine::Ref<GameObject> columns;
  void Update() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    GameObject* s = sheet.Get();
    GameObject* c = columns.Get();
    if (!s || !c) return;
    const bool show = !s->activeSelf();
    if (c->activeSelf() != show) c->SetActive(show);
  }
};

bool OnASideEdge(GameObject& o) {
  auto* rt = o.GetComponent<engine::RectTransform>();
  if (!rt || rt->anchorMin.x != rt->anchorMax.x || rt->anchorMin.y != 1 || rt->anchorMax.y != 1) return false;
  const float x = rt->anchorMin.x;
  return (x == 0 || x == 1) && rt->anchoredPosition().y <= kColumnsTop;
}

}  // namespace

void GroupSideColumns(GameObject* canvasRoot) {
  if (!canvasRoot) return;
  GameObject* sheet = nullptr;
  std::vector<GameObject*> side;
  for (engine::Transform* t : canvasRoot->transform().children()) {
    GameObject* o = t->gameObject();
    if (o->name == "UpgradeSheet") sheet = o;
    else if (OnASideEdge(*o)) side.push_back(o);
  }
  if (!sheet || side.empty()) {
    engine::Log::Warning("main screen: no upgrade sheet or no side buttons; the side columns stay as built");
    return;
  }
  const int at = side.front()->transform().GetSiblingIndex();
  GameObject* columns = city_ui::FillNode(canvasRoot, "SideColumns");
  columns->transform().SetSiblingIndex(at);
  // The layer fills the canvas, so every button keeps its rectangle.
  for (GameObject* o : side) o->transform().SetParent(&columns->transform(), false);
  auto* aside = canvasRoot->AddComponent<SideColumnsAside>();
  aside->sheet = sheet;
  aside->columns = columns;
}
