#include <gtest/gtest.h>

#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "game/persistence/splash.h"
#include "game/scenes/build_index.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

class SplashTest : public depot::testing::TestWorld {};

TEST_F(SplashTest, FadesTheDimImageInRealTimeThenLoadsTheFirstCity) {
  RegisterGameScenes();
  engine().SetTimeScale(0);  // the fade runs in real time
  engine::GameObject* dim = engine::GameObject::Create("Dim");
  auto* image = dim->AddComponent<engine::Image>();
  dim->SetActive(false);
  auto* splash = engine::GameObject::Create("Splash")->AddComponent<Splash>();
  splash->DimImage = dim;
  Frames(2);
  EXPECT_TRUE(dim->activeSelf());
  EXPECT_NEAR(image->color.a, 1.0f, 0.011f);
  Seconds(0);  // no game time passes; frames still run
  for (int i = 0; i < 60 * 5; ++i) engine().Frame(kFrame);  // 5 s of real time
  EXPECT_NEAR(image->color.a, 0.0f, 0.03f);
  EXPECT_EQ(engine().ActiveScene().buildIndex(), -1);
  for (int i = 0; i < 60 * 2; ++i) engine().Frame(kFrame);  // the logo wait, then the load
  EXPECT_EQ(engine().ActiveScene().buildIndex(), build_index::kFirstCity);
}

}  // namespace
