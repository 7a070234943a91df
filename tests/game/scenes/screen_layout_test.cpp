// Every screen a player meets, at several phone and tablet sizes: each button
// that can be pressed takes a tap anywhere on its face, and no two pressable
// rectangles overlap unless a dialog blocks the lower one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/collider.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/script_player.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui.h"
#include "game/core/build_index.h"
#include "game/core/game_handler.h"
#include "game/core/new_city_model.h"
#include "game/core/new_station_model.h"
#include "game/presentation/world_anchor.h"
#include "game/simulation/active_city.h"
#include "game/simulation/bus_movement.h"
#include "game/ui/game_ui.h"
#include "game/ui/upgrade_tabs.h"
#include "support/city_game.h"

namespace depot::testing {
namespace {

using engine::GameObject;
using engine::Rect;
using engine::Vec2;

struct ScreenSize {
  int width, height;
};
constexpr ScreenSize kSizes[] = {{540, 960}, {720, 1280}, {1080, 2340}, {1536, 2048}};

// The button a tap on `hit` presses: the nearest button at or above it.
engine::Button* PressedBy(GameObject* hit) {
  for (engine::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (auto* b = t->gameObject()->GetComponent<engine::Button>(); b && b->isActiveAndEnabled()) return b;
  return nullptr;
}

bool IsAncestor(const GameObject* a, const GameObject* of) {
  for (const engine::Transform* t = of->transform().parent(); t; t = t->parent())
    if (t->gameObject() == a) return true;
  return false;
}

std::string PathOf(const GameObject* o) {
  std::string path = o->name;
  for (const engine::Transform* t = o->transform().parent(); t && t->parent(); t = t->parent())
    path = t->gameObject()->name + "/" + path;
  return path;
}

// A dim behind a dialog: a raycast target over the whole screen.
bool Blocks(GameObject* hit) {
  if (!hit) return false;
  auto r = engine::UI::ScreenRectOf(*hit);
  return r && r->x <= 0.5f && r->y <= 0.5f && r->xMax() >= static_cast<float>(engine::Screen::width()) - 0.5f &&
         r->yMax() >= static_cast<float>(engine::Screen::height()) - 0.5f;
}

// The part of the screen an object belongs to: the child of its canvas it
// hangs under (the top bar, a side button, the sheet, one dialog).
const GameObject* LayerOf(const GameObject* o) {
  const engine::Transform* t = &o->transform();
  while (t->parent() && t->parent()->parent()) t = t->parent();
  return t->gameObject();
}

struct Pressable {
  GameObject* object;
  Rect rect;
};

// Objects in the order they are drawn (and hit, last first): canvases by
// sorting order, each depth first.
std::vector<GameObject*> DrawOrder() {
  std::vector<engine::Canvas*> roots;
  engine::Engine::Get().ForEachObject([&](GameObject& o) {
    auto* c = o.GetComponent<engine::Canvas>();
    if (!c || !c->isActiveAndEnabled()) return;
    for (engine::Transform* t = o.transform().parent(); t; t = t->parent())
      if (t->gameObject()->GetComponent<engine::Canvas>()) return;
    roots.push_back(c);
  });
  std::stable_sort(roots.begin(), roots.end(),
                   [](engine::Canvas* a, engine::Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<GameObject*> order;
  std::function<void(GameObject&)> walk = [&](GameObject& o) {
    if (!o.activeSelf()) return;
    order.push_back(&o);
    for (engine::Transform* c : o.transform().children()) walk(*c->gameObject());
  };
  for (engine::Canvas* c : roots) walk(*c->gameObject());
  return order;
}

bool IsRaycastTarget(GameObject& o) {
  for (auto& c : o.components())
    if (auto* g = dynamic_cast<engine::Graphic*>(c.get()); g && g->enabled() && g->raycastTarget) return true;
  return false;
}

// The faults of the screen as it stands, one line each; `checked` counts the
// buttons that could be pressed.
// With `worldTargets`, the scene's colliders count as pressable too: no
// pressable part of the interface may sit over them.
std::vector<std::string> LayoutFaults(size_t* checked = nullptr, bool worldTargets = false) {
  engine::UI::RefreshLayout();
  const Rect screen{0, 0, static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
  const std::vector<GameObject*> order = DrawOrder();
  // The top-most open dialog, by its dim: everything drawn before it is
  // blocked, and nothing of another layer may be drawn after it.
  size_t firstOpen = 0;
  GameObject* dim = nullptr;
  for (size_t i = 0; i < order.size(); ++i)
    if (order[i]->transform().parent() && IsRaycastTarget(*order[i]) && Blocks(order[i])) {
      firstOpen = i;
      dim = order[i];
    }
  std::vector<Pressable> open;
  std::vector<std::string> faults;
  for (size_t i = firstOpen; i < order.size(); ++i) {
    GameObject& o = *order[i];
    auto* b = o.GetComponent<engine::Button>();
    if (!b || !b->isActiveAndEnabled() || !b->interactable) continue;
    auto r = engine::UI::ScreenRectOf(o);
    if (!r || r->width < 1 || r->height < 1) continue;
    // Cut to the screen: a list scrolled part-way shows part of a row.
    const float x0 = std::max(r->x, screen.x), y0 = std::max(r->y, screen.y);
    const float x1 = std::min(r->xMax(), screen.xMax()), y1 = std::min(r->yMax(), screen.yMax());
    if (x1 - x0 < 1 || y1 - y0 < 1) continue;
    open.push_back({&o, {x0, y0, x1 - x0, y1 - y0}});
    if (dim && LayerOf(dim) != LayerOf(&o)) faults.push_back(PathOf(&o) + " is drawn over the open " + PathOf(dim));
  }
  if (checked) *checked = open.size();
  if (worldTargets)
    engine::Engine::Get().ForEachObject([&](GameObject& o) {
      auto* col = o.GetComponent<engine::Collider>();
      if (!col || !col->isActiveAndEnabled() || !o.activeInHierarchy()) return;
      auto r = engine::ScriptPlayer::Get().ScreenRectOf(o);
      if (!r || !screen.Contains(r->center())) return;
      if (checked) ++*checked;
      for (const Vec2 f :
           {Vec2{0.5f, 0.5f}, Vec2{0.25f, 0.25f}, Vec2{0.75f, 0.25f}, Vec2{0.25f, 0.75f}, Vec2{0.75f, 0.75f}}) {
        const Vec2 at{r->x + f.x * r->width, r->y + f.y * r->height};
        if (!screen.Contains(at)) continue;
        if (GameObject* hit = engine::UI::HitTest(at)) {
          faults.push_back(o.name + " of the scene at (" + std::to_string(f.x).substr(0, 4) + ", " +
                           std::to_string(f.y).substr(0, 4) + ") is under " + PathOf(hit));
          break;
        }
      }
    });
  for (const Pressable& p : open) {
    auto* b = p.object->GetComponent<engine::Button>();
    for (const Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.1f, 0.1f}, Vec2{0.9f, 0.1f}, Vec2{0.1f, 0.9f}, Vec2{0.9f, 0.9f}}) {
      const Vec2 at{p.rect.x + f.x * p.rect.width, p.rect.y + f.y * p.rect.height};
      GameObject* hit = engine::UI::HitTest(at);
      if (PressedBy(hit) == b) continue;
      faults.push_back(PathOf(p.object) + " at (" + std::to_string(f.x).substr(0, 3) + ", " +
                       std::to_string(f.y).substr(0, 3) + ") is taken by " + (hit ? PathOf(hit) : "nothing"));
      break;
    }
  }
  for (size_t i = 0; i < open.size(); ++i)
    for (size_t j = i + 1; j < open.size(); ++j) {
      const Pressable &a = open[i], &c = open[j];
      if (IsAncestor(a.object, c.object) || IsAncestor(c.object, a.object)) continue;
      const float w = std::min(a.rect.xMax(), c.rect.xMax()) - std::max(a.rect.x, c.rect.x);
      const float h = std::min(a.rect.yMax(), c.rect.yMax()) - std::max(a.rect.y, c.rect.y);
      if (w > 1 && h > 1) faults.push_back(PathOf(a.object) + " overlaps " + PathOf(c.object));
    }
  return faults;
}

class ScreenLayoutTest : public CityGame {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    CityGame::TearDown();
  }
  // Runs `check` on the screen as it stands at every size, and reports each
  // fault with the state and size it was seen in.
  void AtEverySize(const std::string& state, const std::function<void()>& settle = {}, bool worldTargets = false) {
    for (const ScreenSize s : kSizes) {
      engine::Screen::SetSize(s.width, s.height);
      Frames(2);
      if (settle) settle();
      size_t checked = 0;
      for (const std::string& f : LayoutFaults(&checked, worldTargets))
        ADD_FAILURE() << state << " at " << s.width << " x " << s.height << ": " << f;
      // A screen with nothing to press is a walk that missed its state.
      if (!swipeOnly_) {
        EXPECT_GT(checked, 0u) << state << " at " << s.width << " x " << s.height;
      }
    }
    engine::Screen::SetSize(540, 960);
    Frames(1);
  }
  // Every open list to a position: 1 its top, 0 its end.
  static void scrollAll(float to) {
    engine::Engine::Get().ForEachObject([&](GameObject& o) {
      if (auto* list = o.GetComponent<engine::ScrollRect>(); list && list->isActiveAndEnabled())
        list->SetVerticalNormalizedPosition(to);
    });
    engine::UI::RefreshLayout();
  }
  bool swipeOnly_ = false;  // the ticket desk is played by swiping anywhere
  // Lets pop-in and slide-in animations finish.
  void Settle() { Seconds(1.5); }
};

TEST_F(ScreenLayoutTest, TheMainScreenAndEachTabOfTheUpgradeSheet) {
  OpenCity();
  Settle();
  AtEverySize("main screen");
  UpgradeTabs* tabs = nullptr;
  engine::Engine::Get().ForEachObject([&](GameObject& o) {
    if (auto* t = o.GetComponent<UpgradeTabs>()) tabs = t;
  });
  ASSERT_NE(tabs, nullptr);
  // Each list at its top and scrolled to its end.
  for (int32_t tab = 0; tab < 3; ++tab) {
    tabs->Open(tab);
    Settle();
    AtEverySize("upgrade sheet tab " + std::to_string(tab));
    AtEverySize("upgrade sheet tab " + std::to_string(tab) + " scrolled to its end", [&] { scrollAll(0); });
    scrollAll(1);
  }
  tabs->Close();
  Settle();
}

// The buttons that come and go (offers, the level-up, the gift bus, the
// boosts' timers) can all be up at once; they must not crowd each other,
// with the sheet closed or open.
TEST_F(ScreenLayoutTest, TheMainScreenWithEveryButtonThatComesAndGoesShown) {
  OpenCity();
  Settle();
  GameObject* canvas = Named("MainScreen");
  ASSERT_NE(canvas, nullptr);
  const auto showAll = [&] {
    std::vector<GameObject*> hidden;
    engine::Engine::Get().ForEachObject([&](GameObject& o) {
      if (o.activeSelf() || !o.transform().parent() || !o.transform().parent()->gameObject()->activeInHierarchy())
        return;
      const std::string layer = LayerOf(&o)->name;
      if (layer == "DialogPanels" || layer == "UpgradeSheet" || layer == "SideColumnsUnderSheet") return;
      if (o.GetComponent<engine::Button>() || o.name.ends_with("TimerObj") || o.name.ends_with("Info"))
        hidden.push_back(&o);
    });
    for (GameObject* o : hidden) o->SetActive(true);
    return !hidden.empty();
  };
  ASSERT_TRUE(showAll());
  Frames(1);
  AtEverySize("main screen, everything shown", [&] { showAll(); });
  UpgradeTabs* tabs = canvas->GetComponent<UpgradeTabs>();
  ASSERT_NE(tabs, nullptr);
  tabs->Open(1);
  Settle();
  AtEverySize("upgrade sheet, everything shown", [&] { showAll(); });
}

TEST_F(ScreenLayoutTest, EveryDialogOfTheMainScreen) {
  OpenCity();
  Settle();
  ASSERT_TRUE(GameUI::instance);
  for (int32_t s = 1; s < GameUI::kStateCount; ++s) {
    const auto state = static_cast<GameUI::State>(s);
    GameUI::instance->OpenDialogPanel(state);
    Settle();
    AtEverySize(std::string(GameUI::StateName(state)));
    AtEverySize(std::string(GameUI::StateName(state)) + " scrolled to its end", [&] { scrollAll(0); });
    GameUI::instance->DialogClose();
    Settle();
  }
}

TEST_F(ScreenLayoutTest, EachMiniGame) {
  OpenCity();
  for (const int scene : {build_index::kBurger, build_index::kTicket, build_index::kExchange}) {
    engine().LoadScene(scene);
    Frames(2);
    Settle();
    swipeOnly_ = scene == build_index::kTicket;
    AtEverySize("mini-game scene " + std::to_string(scene), {}, true);
  }
}

// Where the side buttons once sat over the open sheet: a finger on the right
// of a price buys, at a phone's size and at a tablet's.
TEST_F(ScreenLayoutTest, ATapOnTheRightOfAPriceBuysRatherThanOpeningWhatIsBeside) {
  OpenCity();
  for (const ScreenSize s : {kSizes[0], kSizes[3]}) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    Frames(2);
    GameHandler::instance->AddToBalance(1e4, false);
    Tap("StationPanelButton");
    Settle();
    const int32_t before = ActiveCity()->Station->StationCapacityLevel;
    TapAt("StationCapacityBuyButton", 0.92f, 0.85f);
    EXPECT_EQ(ActiveCity()->Station->StationCapacityLevel, before + 1);
    EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::Main);
    Tap("UpgradeSheetClose");
    Settle();
    // Closed, every side button is back in reach.
    for (const char* name : {"PlaneButton", "BurgerGameButton", "TimeTravelButton", "BuldButton"})
      EXPECT_TRUE(Interactable(name)) << name;
  }
}

TEST_F(ScreenLayoutTest, TheBusAtTheStopAndItsSeatLabelAreClearOfTheInterfaceAtTheOpeningView) {
  // The tutorial's second step asks for a tap on that bus.
  OpenCity();
  for (const ScreenSize s : kSizes) {
    SCOPED_TRACE(std::to_string(s.width) + " x " + std::to_string(s.height));
    engine::Screen::SetSize(s.width, s.height);
    BusMovement* stopped = nullptr;
    for (int i = 0; i < 60 * 60 && !stopped; ++i) {
      Frames(1);
      engine::Engine::Get().ForEachObject([&](GameObject& o) {
        if (auto* b = o.GetComponent<BusMovement>(); b && b->isActiveAndEnabled() && b->isStopped) stopped = b;
      });
    }
    ASSERT_NE(stopped, nullptr) << "no bus stopped at the station";
    engine::UI::RefreshLayout();
    auto bus = engine::ScriptPlayer::Get().ScreenRectOf(*stopped->gameObject());
    ASSERT_TRUE(bus.has_value());
    // The label is the one that follows this bus.
    std::optional<Rect> label;
    engine::Engine::Get().ForEachObject([&](GameObject& o) {
      auto* anchor = o.GetComponent<WorldAnchor>();
      if (!anchor || anchor->target.Get() != stopped->gameObject() || !o.activeInHierarchy()) return;
      if (GameObject* content = anchor->content.Get(); content && content->activeInHierarchy())
        label = engine::UI::ScreenRectOf(*content);
    });
    for (const Vec2 f : {Vec2{0.5f, 0.5f}, Vec2{0.2f, 0.2f}, Vec2{0.8f, 0.2f}, Vec2{0.2f, 0.8f}, Vec2{0.8f, 0.8f}}) {
      const Vec2 at{bus->x + f.x * bus->width, bus->y + f.y * bus->height};
      GameObject* hit = engine::UI::HitTest(at);
      EXPECT_EQ(hit, nullptr) << "the bus at (" << f.x << ", " << f.y << ") is covered by " << PathOf(hit);
    }
    ASSERT_TRUE(label.has_value()) << "no seat label over the bus";
    const std::vector<GameObject*> order = DrawOrder();
    for (GameObject* o : order) {
      auto* b = o->GetComponent<engine::Button>();
      if (!b || !b->isActiveAndEnabled()) continue;
      auto r = engine::UI::ScreenRectOf(*o);
      if (!r) continue;
      const bool overlaps = std::min(r->xMax(), label->xMax()) > std::max(r->x, label->x) &&
                            std::min(r->yMax(), label->yMax()) > std::max(r->y, label->y);
      EXPECT_FALSE(overlaps) << PathOf(o) << " covers the seat label";
    }
  }
}

}  // namespace
}  // namespace depot::testing
