/*
 * Checks where boxes end up on the canvas and in the window. The tests build small trees from a
 * canvas and anchored boxes, change sizes, scales or positions, refresh the layout where needed
 * and read the rectangles back. Canvas units have y pointing up, window pixels have y pointing
 * down, so expected window values are often subtracted from the height.
 */
#include <gtest/gtest.h>

#include "engine/ui/ui.h"
#include "support/test_world.h"
#include "ui_test_support.h"

namespace depot::testing {
namespace {

using engine::Rect;
using engine::Screen;
using engine::Vec2;

class LayoutTest : public TestWorld {};

struct Aspect {
  int w, h;
  float scale;  // expected canvas scale in Expand mode
};

TEST_F(LayoutTest, AnchorsFollowTheWindowOnEveryAspect) {
  // The scale is the smaller of w / 1080 and h / 1920, so the whole reference area stays visible.
  // For 1200 x 900 that is min(1.11, 0.469), so height decides.
  const Aspect cases[] = {{540, 960, 0.5f},
                          {1080, 1920, 1.0f},
                          {1080, 2400, 1.0f},
                          {1200, 900, 900.0f / 1920},
                          {768, 1024, 1024.0f / 1920}};
  auto* canvas = UiCanvas();
  engine::Transform* root = &canvas->transform();
  auto* topRight = UiBox("TopRight", root, {1, 1}, {-36, -48}, {400, 110});
  auto* panel = UiBox("Panel", root, {0.5f, 0}, {0, 40}, {0, 560});
  auto* prt = panel->GetComponent<engine::RectTransform>();
  // With the anchors spread over the full width, sizeDelta.x is added to the parent's width
  // instead of being the width itself: -60 leaves 30 units free on each side.
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 0};
  prt->sizeDelta = {-60, 560};
  for (const Aspect& a : cases) {
    SCOPED_TRACE(::testing::Message() << a.w << "x" << a.h);
    Screen::SetSize(a.w, a.h);
    // The rectangles below are only valid for the new window size once the layout has been redone.
    engine::UI::RefreshLayout();
    EXPECT_NEAR(engine::UI::canvasScale(), a.scale, 1e-5);
    float cw = static_cast<float>(a.w) / a.scale;  // canvas width in units
    // Top-right box: its corner 36 and 48 units in from the window corner.
    Rect r = topRight->GetComponent<engine::RectTransform>()->screenRect();
    EXPECT_NEAR(r.xMax(), static_cast<float>(a.w) - 36 * a.scale, 0.01);
    EXPECT_NEAR(r.y, 48 * a.scale, 0.01);
    EXPECT_NEAR(r.width, 400 * a.scale, 0.01);
    // Stretched panel: the window width less 30 units each side, 40 up from the bottom.
    Rect p = prt->screenRect();
    EXPECT_NEAR(p.width, (cw - 60) * a.scale, 0.01);
    EXPECT_NEAR(p.x, 30 * a.scale, 0.01);
    EXPECT_NEAR(p.yMax(), static_cast<float>(a.h) - 40 * a.scale, 0.01);
  }
}

// The parent's pivot sits at 1080 / 2 = 540. Scaling by 2 makes it 400 wide around that point, and
// the child's 20 units become 40.
TEST_F(LayoutTest, ScaleActsAboutThePivotAndCarriesToChildren) {
  auto* canvas = UiCanvas();
  auto* parent = UiBox("Parent", &canvas->transform(), {0.5f, 0.5f}, {0, 0}, {200, 100});
  auto* child = UiBox("Child", &parent->transform(), {1, 1}, {0, 0}, {20, 20});
  parent->transform().localScale = {2, 2, 1};
  engine::UI::RefreshLayout();
  Rect pr = parent->GetComponent<engine::RectTransform>()->canvasRect();
  EXPECT_NEAR(pr.width, 400, 1e-3);
  EXPECT_NEAR(pr.center().x, 540, 1e-3);  // centre pivot stays put
  Rect cr = child->GetComponent<engine::RectTransform>()->canvasRect();
  EXPECT_NEAR(cr.width, 40, 1e-3);
  EXPECT_NEAR(cr.xMax(), pr.xMax(), 1e-3);  // pinned to the scaled corner
  EXPECT_NEAR(cr.yMax(), pr.yMax(), 1e-3);
}

// The star sits in a parent scaled by 2, so its pivot starts at x = 50 + 2 * (300 - 10) = 630 and
// y = 70 + 2 * 20 = 110. AnchoredPositionFor has to undo that scale and offset, or the star would
// miss the slot.
TEST_F(LayoutTest, AnchoredPositionForMovesOntoAnotherObjectAcrossParents) {
  auto* canvas = UiCanvas();
  auto* left = UiBox("Left", &canvas->transform(), {0, 0}, {50, 70}, {300, 300});
  left->transform().localScale = {2, 2, 1};
  auto* star = UiBox("Star", &left->transform(), {1, 0}, {-10, 20}, {40, 40});
  auto* slot = UiBox("Slot", &canvas->transform(), {1, 1}, {-100, -200}, {60, 60});
  slot->GetComponent<engine::RectTransform>()->pivot = {0.5f, 0.5f};
  engine::UI::RefreshLayout();
  auto* srt = star->GetComponent<engine::RectTransform>();
  Vec2 target = slot->GetComponent<engine::RectTransform>()->canvasPivot();
  srt->SetAnchoredPosition(srt->AnchoredPositionFor(target));
  engine::UI::RefreshLayout();
  EXPECT_NEAR(srt->canvasPivot().x, target.x, 1e-3);
  EXPECT_NEAR(srt->canvasPivot().y, target.y, 1e-3);
  Vec2 px = engine::UI::CanvasToScreen(target);
  Vec2 back = engine::UI::ScreenToCanvas(px);
  EXPECT_NEAR(back.x, target.x, 1e-3);
  EXPECT_NEAR(back.y, target.y, 1e-3);
}

TEST_F(LayoutTest, ScreenCenterOfSkipsHiddenObjects) {
  auto* canvas = UiCanvas();
  auto* box = UiBox("Box", &canvas->transform(), {0, 0}, {100, 200}, {100, 100});
  // No refresh is called first, so ScreenCenterOf has to cope with a tree that was only just
  // built.
  auto c = engine::UI::ScreenCenterOf(*box);
  ASSERT_TRUE(c.has_value());
  EXPECT_NEAR(c->x, 150, 1e-3);
  // The box centre is 200 + 50 = 250 units up, which is 1670 pixels down from the top.
  EXPECT_NEAR(c->y, 1920 - 250, 1e-3);
  box->SetActive(false);
  EXPECT_FALSE(engine::UI::ScreenCenterOf(*box).has_value());
  // An object without a RectTransform has no place on the screen, so the result is empty, as for a
  // hidden one.
  auto* loose = engine::GameObject::Create("NotUi");
  EXPECT_FALSE(engine::UI::ScreenCenterOf(*loose).has_value());
}

}  // namespace
}  // namespace depot::testing
