// After a scene change the pointer must reach only the new scene's widgets.
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_builder.h"
#include "support/test_world.h"

namespace {

class UiSceneChangeTest : public depot::testing::TestWorld {
 protected:
  void Tap(engine::Vec2 at) {
    engine::InputFeed::PointerDown(at);
    Frames(1);
    engine::InputFeed::PointerUp(at);
    Frames(2);
  }
};

// Idle frames after the load still test what lies under the pointer, which
// must not be the widgets laid out for the old scene.
TEST_F(UiSceneChangeTest, TheFramesAfterALoadHitTheNewSceneOnly) {
  int clicks = 0;
  auto build = [&clicks](engine::Scene&) {
    engine::GameObject* canvas = engine::CreateCanvas();
    engine::CreateButton("Big", &canvas->transform(), {.rect = engine::RectDef::Stretch()}, [&clicks] { ++clicks; });
  };
  engine().RegisterScene(0, "a", build);
  engine().RegisterScene(1, "b", build);
  engine().LoadScene(0);
  Frames(2);
  const engine::Vec2 centre{540, 960};
  Tap(centre);
  EXPECT_EQ(clicks, 1);
  engine().LoadScene(1);
  Frames(3);
  Tap(centre);
  EXPECT_EQ(clicks, 2);
}

}  // namespace
