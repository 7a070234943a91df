// The city's camera as the player drives it: after the window changes its
// shape, a drag still carries the view across the whole city.
#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/ui/ui.h"
#include "game/simulation/pan_zoom.h"
#include "support/city_game.h"

namespace depot::testing {
namespace {

using engine::InputFeed;
using engine::Vec2;

class CityCameraTest : public CityGame {
 protected:
  void TearDown() override {
    engine::Screen::SetSize(540, 960);
    CityGame::TearDown();
  }
  // Drags the world by `dx` pixels in many small steps, from a point of the
  // city clear of the interface.
  void Drag(float dx) {
    const Vec2 from{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.3f};
    ASSERT_EQ(engine::UI::HitTest(from), nullptr) << "the drag would start on the interface";
    InputFeed::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 40; ++i) {
      InputFeed::PointerMove({from.x + dx * static_cast<float>(i) / 40, from.y});
      Frames(1);
    }
    InputFeed::PointerUp({from.x + dx, from.y});
    Frames(1);
  }
};

TEST_F(CityCameraTest, AfterTheWindowChangesShapeADragStillReachesBothEndsOfTheCity) {
  OpenCity();
  PanZoom* pan = Named("CameraRig")->GetComponent<PanZoom>();
  ASSERT_NE(pan, nullptr);
  const float sceneMinX = pan->MinX, sceneMaxX = pan->MaxX;
  for (const Vec2 size : {Vec2{600, 960}, Vec2{540, 960}}) {
    SCOPED_TRACE(size.x);
    engine::Screen::SetSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Frames(2);
    EXPECT_LE(pan->MinX, sceneMinX);
    EXPECT_GE(pan->MaxX, sceneMaxX);
    Drag(-6000);  // the world to the left: the view goes right
    const float right = Named("CameraRig")->transform().position().x;
    Drag(6000);
    const float left = Named("CameraRig")->transform().position().x;
    // As far as the bounds allow, minus half the visible width either way.
    EXPECT_NEAR(right, pan->MaxX - pan->width / 2, 0.5f);
    EXPECT_NEAR(left, pan->MinX + pan->width / 2, 0.5f);
    EXPECT_GT(right - left, (sceneMaxX - sceneMinX) - pan->width - 1);
  }
}

}  // namespace
}  // namespace depot::testing
