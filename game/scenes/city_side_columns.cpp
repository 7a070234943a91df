#include "game/scenes/city_side_columns.h"

#include <vector>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/log.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/scenes/city_ui_widgets.h"

namespace {

using engine::GameObject;

// Below the top bar and the player level: what hangs lower on a side edge
// is a side-column button, its timer or its pointer.
constexpr float kColumnsTop = -330;

// While the sheet is open, the side objects that reach down into it wait in
// a hidden layer; the rest stay in reach. Whether one reaches the sheet
// depends on the screen's shape (a tablet's canvas is shorter), so it is
// decided as the sheet opens. The objects move between layers rather than
// being switched off, so the systems that show and hide single buttons
// (offers, timers, tutorial pointers) keep their own say.
class SideColumnsAside : public engine::Component {
 public:
  engine::Ref<GameObject> sheet;
  engine::Ref<GameObject> underSheet;
  struct Side {
    engine::Ref<GameObject> object, home;  // home: its layer while in reach
  };
  std::vector<Side> side;
  float sheetTop = 0;  // canvas units above the bottom, as built
  void Update() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply() {
    GameObject* s = sheet.Get();
    GameObject* hidden = underSheet.Get();
    // Asked twice a frame: the canvas found is kept while it stands here.
    engine::Canvas* canvas = canvas_.Get();
    if (!canvas || canvas->gameObject() != gameObject()) canvas_ = canvas = GetComponent<engine::Canvas>();
    if (!s || !hidden || !canvas) return;
    const bool open = s->activeSelf();
    const float canvasHeight = canvas->SizeFor(engine::Screen::width(), engine::Screen::height()).y;
    if (open != wasOpen_ || canvasHeight != canvasHeight_) {
      wasOpen_ = open;
      canvasHeight_ = canvasHeight;
      for (Side& entry : side) {
        GameObject* o = entry.object.Get();
        GameObject* home = entry.home.Get();
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt || !home) continue;
        const float bottom = canvasHeight + rt->anchoredPosition().y - rt->sizeDelta.y * (1 - rt->pivot.y);
        GameObject* layer = open && bottom < sheetTop ? hidden : home;
        if (o->transform().parent() != &layer->transform()) o->transform().SetParent(&layer->transform(), false);
      }
    }
  }
  bool wasOpen_ = false;
  float canvasHeight_ = 0;
  engine::Ref<engine::Canvas> canvas_;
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
  GameObject* offers = nullptr;
  std::vector<GameObject*> side;
  for (engine::Transform* t : canvasRoot->transform().children()) {
    GameObject* o = t->gameObject();
    if (o->name == "UpgradeSheet")
      sheet = o;
    else if (o->name == "BoostOffers")
      offers = o;
    else if (OnASideEdge(*o))
      side.push_back(o);
  }
  if (!sheet || side.empty()) {
    engine::Log::Warning("main screen: no upgrade sheet or no side buttons; the side columns stay as built");
    return;
  }
  const int at = side.front()->transform().GetSiblingIndex();
  GameObject* columns = city_ui::FillNode(canvasRoot, "SideColumns");
  columns->transform().SetSiblingIndex(at);
  GameObject* underSheet = city_ui::FillNode(canvasRoot, "SideColumnsUnderSheet");
  underSheet->transform().SetSiblingIndex(at + 1);
  underSheet->SetActive(false);
  // The layers fill the canvas, so every button keeps its rectangle.
  auto* aside = canvasRoot->AddComponent<SideColumnsAside>();
  for (GameObject* o : side) {
    o->transform().SetParent(&columns->transform(), false);
    aside->side.push_back({o, columns});
  }
  // The offers' layer fills the canvas as well; its side buttons stay in it.
  if (offers)
    for (engine::Transform* t : offers->transform().children())
      if (OnASideEdge(*t->gameObject())) aside->side.push_back({t->gameObject(), offers});
  aside->sheet = sheet;
  aside->underSheet = underSheet;
  if (auto* rt = sheet->GetComponent<engine::RectTransform>())
    aside->sheetTop = rt->anchoredPosition().y + rt->sizeDelta.y * (1 - rt->pivot.y);
}
