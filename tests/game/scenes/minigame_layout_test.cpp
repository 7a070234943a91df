// The three mini-game scenes as the player sees them: the countdown card
// comes and goes every round without passing over the top bar, and the
// ticket desk's rounds counter stays clear of its icon.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/core/build_index.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

using MiniGameLayout = depot::testing::TestWorld;

// Where `name` is on the canvas, as laid out now (headless frames lay out
// only while the pointer is busy).
engine::Rect CanvasRectOf(const std::string& name) {
  engine::UI::RefreshLayout();
  engine::GameObject* o = engine::GameObject::Find(name);
  auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->canvasRect() : engine::Rect{};
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(MiniGameLayout, TheCountdownCardNeverPassesOverTheTopBar) {
  engine::Screen::SetSize(540, 960);
  for (const char* key : {"HamburgerTutorial", "TicketTutorial", "ExchangeTutorial"})
    engine::PlayerPrefs::SetInt(key, 1);
  RegisterGameScenes();
  for (int scene : {build_index::kBurger, build_index::kTicket, build_index::kExchange}) {
    engine().LoadScene(scene);
    Frames(2);
    ASSERT_NE(engine::GameObject::Find("TopBar"), nullptr) << "scene " << scene;
    ASSERT_NE(engine::GameObject::Find("MiddlePanel"), nullptr) << "scene " << scene;
    bool shown = false;
    for (int frame = 0; frame < 60 * 10; ++frame) {
      Frames(1);
      const engine::Rect card = CanvasRectOf("MiddlePanel"), bar = CanvasRectOf("TopBar");
      ASSERT_GT(bar.width, 0);
      ASSERT_FALSE(Overlap(card, bar)) << "scene " << scene << ", frame " << frame
                                       << ": the countdown card is over the top bar";
      shown = shown || std::abs(card.center().x - bar.center().x) < 1;
    }
    EXPECT_TRUE(shown) << "scene " << scene << ": the countdown card came into view";
  }
}

TEST_F(MiniGameLayout, TheTicketDesksRoundsCounterStaysClearOfItsIcon) {
  engine::Screen::SetSize(540, 960);
  engine::PlayerPrefs::SetInt("TicketTutorial", 1);
  RegisterGameScenes();
  engine().LoadScene(build_index::kTicket);
  Seconds(2);
  engine::GameObject* label = engine::GameObject::Find("RoundsPanelText");
  ASSERT_NE(label, nullptr);
  auto* text = label->GetComponent<engine::Text>();
  text->text = "12 / 12";  // the widest the counter gets
  const engine::Rect box = CanvasRectOf("RoundsPanelText"), icon = CanvasRectOf("RoundsPanelIcon");
  ASSERT_GT(icon.width, 0);
  const float drawn = std::min(text->PreferredSize().x, box.width);
  EXPECT_GE(box.center().x - drawn / 2, icon.xMax()) << "\"12 / 12\" is drawn over the icon";
  EXPECT_LE(text->PreferredSize().x, box.width) << "and fits its pill";
}

}  // namespace
