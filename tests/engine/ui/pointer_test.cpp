/*
 * Feeds pointer and wheel events through InputFeed and checks which widgets react. The fixture
 * gives every test a canvas and a list of clicked button names, so a test can compare both the
 * targets and their order. An event takes effect when a frame runs, so presses, moves and releases
 * are followed by frames. Positions are written in canvas units and converted to window pixels by
 * Px.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/script_player.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "engine/ui/ui.h"
#include "engine/ui/vertical_layout_group.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace depot::testing {
namespace {

using engine::InputFeed;
using engine::Vec2;

class PointerTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    canvas = UiCanvas();
  }
  // Anchor and pivot are the lower left corner, so pos is the button's lower left corner on the
  // canvas. The handler copies name, because the reference may be gone by the time of the click.
  engine::Button* MakeButton(const std::string& name, Vec2 pos, Vec2 size, engine::Transform* parent = nullptr) {
    auto* o = UiBox(name, parent ? parent : &canvas->transform(), {0, 0}, pos, size);
    auto* b = o->AddComponent<engine::Button>();
    b->onClick.Add(this, [this, name] { clicks.push_back(name); });
    return b;
  }
  // Press and release fall in separate frames, so the UI sees the button held before it is let go.
  void Tap(Vec2 p) {
    InputFeed::PointerDown(p);
    Frames(1);
    InputFeed::PointerUp(p);
    Frames(1);
  }
  // Canvas units (y up) to window pixels at the default 1080 x 1920 window.
  static Vec2 Px(float x, float y) { return {x, 1920 - y}; }

  engine::GameObject* canvas = nullptr;
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, TapClicksTheTopMostTarget) {
  MakeButton("Below", {100, 100}, {300, 300});
  MakeButton("Above", {200, 200}, {300, 300});
  Tap(Px(250, 250));  // overlap: the later sibling is drawn on top
  Tap(Px(150, 150));  // only the lower one
  Tap(Px(900, 900));  // nothing
  EXPECT_EQ(clicks, (std::vector<std::string>{"Above", "Below"}));
}

TEST_F(PointerTest, PressStateAndReleaseElsewhere) {
  auto* b = MakeButton("B", {100, 100}, {200, 200});
  InputFeed::PointerDown(Px(150, 150));
  Frames(1);
  EXPECT_TRUE(b->pressed());
  EXPECT_TRUE(engine::UI::IsPointerOverUI());
  // The button spans 100 to 300 on both axes, so this point is well outside it.
  InputFeed::PointerMove(Px(800, 800));
  Frames(1);
  EXPECT_TRUE(engine::UI::IsPointerOverUI()) << "a press that began on the UI keeps the pointer";
  InputFeed::PointerUp(Px(800, 800));
  // The extra frames give the press effect time to settle, so pressScale is back at 1.
  Frames(20);
  EXPECT_FALSE(b->pressed());
  EXPECT_TRUE(clicks.empty());
  EXPECT_FALSE(engine::UI::IsPointerOverUI());
  EXPECT_FLOAT_EQ(b->GetComponent<engine::RectTransform>()->pressScale, 1.0f);
}

TEST_F(PointerTest, DisabledHiddenAndPassThroughTargets) {
  auto* off = MakeButton("Off", {100, 100}, {200, 200});
  off->interactable = false;
  Tap(Px(150, 150));
  auto* hidden = MakeButton("Hidden", {500, 100}, {200, 200});
  hidden->gameObject()->SetActive(false);
  Tap(Px(550, 150));
  MakeButton("Under", {100, 600}, {200, 200});
  auto* glass = UiBox("Glass", &canvas->transform(), {0, 0}, {100, 600}, {200, 200});
  // With raycastTarget off the image is still on top but lets the pointer through to "Under".
  glass->GetComponent<engine::Image>()->raycastTarget = false;
  Tap(Px(150, 650));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Under"}));
  // A non-interactable button still blocks what is below it.
  MakeButton("BelowOff", {100, 900}, {200, 200});
  auto* cover = MakeButton("Cover", {100, 900}, {200, 200});
  cover->interactable = false;
  Tap(Px(150, 950));
  // The count is still 1 from "Under": neither the cover nor the button below it was clicked.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(PointerTest, ToggleAndSlider) {
  auto* t = UiBox("T", &canvas->transform(), {0, 0}, {100, 100}, {100, 100})->AddComponent<engine::Toggle>();
  std::vector<bool> seen;
  t->onValueChanged.Add(this, [&](bool on) { seen.push_back(on); });
  Tap(Px(150, 150));
  Tap(Px(150, 150));
  // The first tap reports false, so a new toggle starts switched on.
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));

  auto* s = UiBox("S", &canvas->transform(), {0, 0}, {100, 400}, {800, 60})->AddComponent<engine::Slider>();
  s->minValue = 0;
  s->maxValue = 10;
  // The slider spans x 100 to 900, so 300 is 200 / 800 = a quarter of the way, or 2.5 on a range
  // of 0 to 10.
  Tap(Px(300, 430));
  EXPECT_NEAR(s->value(), 2.5f, 1e-4);
  s->SetValue(99);
  EXPECT_FLOAT_EQ(s->value(), 10);
  // NaN passes ordinary range comparisons unnoticed, so it needs its own handling; here it must
  // end up as 0.
  s->SetValue(std::nanf(""));
  EXPECT_FLOAT_EQ(s->value(), 0);
}

TEST_F(PointerTest, DragInAListScrollsInsteadOfClicking) {
  auto* view = UiBox("View", &canvas->transform(), {0, 0}, {0, 0}, {1080, 600});
  auto* content = UiBox("Content", &view->transform(), {0.5f, 1}, {0, 0}, {1080, 0}, false);
  content->AddComponent<engine::VerticalLayoutGroup>()->spacing = 0;
  // Height is the only useful size given here; the layout group places the items and grows the
  // content from 0 to 10 * 200 = 2000 units.
  for (int i = 0; i < 10; ++i) MakeButton("Item" + std::to_string(i), {0, 0}, {0, 200}, &content->transform());
  auto* sr = view->AddComponent<engine::ScrollRect>();
  sr->content = content->GetComponent<engine::RectTransform>();
  // Without inertia the list stops where the finger leaves it, so the offset can be checked
  // exactly.
  sr->inertia = false;
  Frames(1);
  engine::UI::RefreshLayout();  // headless frames lay out only when the pointer is busy
  EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->canvasRect().height, 2000, 1e-3);

  // The view's top edge is at y = 600 and Item0 fills 400 to 600, so 500 hits it.
  Tap(Px(540, 500));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Item0"}));
  // Drag up by 300 units: the list moves, the item under the finger does not click.
  InputFeed::PointerDown(Px(540, 300));
  Frames(1);
  // Six moves of 50 units make the 300 expected as the scroll offset below. The click count stays
  // at 1, from the earlier tap.
  for (int k = 1; k <= 6; ++k) {
    InputFeed::PointerMove(Px(540, 300 + 50.0f * k));
    Frames(1);
  }
  InputFeed::PointerUp(Px(540, 600));
  Frames(1);
  EXPECT_EQ(clicks.size(), 1u);
  EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->anchoredPosition().y, 300, 1e-3);
  // The wheel clamps at the top.
  engine::InputFeed::PointerMove(Px(540, 300));
  engine::InputFeed::Scroll(10);
  Frames(1);
  EXPECT_NEAR(content->GetComponent<engine::RectTransform>()->anchoredPosition().y, 0, 1e-3);
  // 1 means the top of the list. The 600 unit view then shows Item0 to Item2, while Item9 starts
  // 1800 units down.
  EXPECT_NEAR(sr->verticalNormalizedPosition(), 1, 1e-5);
  // Items scrolled out of the viewport cannot be tapped.
  EXPECT_FALSE(engine::UI::ScreenCenterOf(*engine::GameObject::Find("Item9")).has_value());
}

TEST_F(PointerTest, ScriptsTapWidgetsByName) {
  MakeButton("BusTicketBuyButton", {300, 300}, {200, 100});
  auto& script = engine::ScriptPlayer::Get();
  ASSERT_TRUE(script.Load("at 0.1 tap BusTicketBuyButton\n"));
  Seconds(0.5);
  EXPECT_TRUE(script.errors().empty());
  EXPECT_EQ(clicks, (std::vector<std::string>{"BusTicketBuyButton"}));
}

TEST_F(PointerTest, ScriptsTapAPointOfAWidgetThroughTheHitTest) {
  // "Price" spans x 100-500; "Gift" is drawn over its right quarter.
  MakeButton("Price", {100, 100}, {400, 200});
  MakeButton("Gift", {400, 100}, {200, 200});
  auto& script = engine::ScriptPlayer::Get();
  // A fraction outside 0 to 1 is refused while loading, with one error. The next successful Load
  // starts with an empty error list.
  EXPECT_FALSE(script.Load("at 0.5 tap Price 1.5 0\n"));
  ASSERT_EQ(script.errors().size(), 1u);
  EXPECT_NE(script.errors()[0].find("between 0 and 1"), std::string::npos);
  ASSERT_TRUE(
      script.Load("at 0.1 tap Price 0.1 0.1\n"
                  "at 0.2 tap Price 0.9 0.9\n"
                  "at 0.3 tap Price 0 1\n"
                  "at 0.4 tap Price\n"
                  "at 0.5 tap \"Price\" 0.95 0.5\n"));
  // Across Price's 400 units, 0.1 is x = 140 and the default centre is 300, both on Price; 0.9 is
  // 460 and 0.95 is 480, both under Gift, which starts at 400. Gift gets those taps although the
  // script names Price.
  Seconds(2);
  EXPECT_TRUE(script.errors().empty());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Price", "Gift", "Price", "Price", "Gift"}));
}

}  // namespace
}  // namespace depot::testing
