#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/input.h"
#include "engine/render/display.h"
#include "engine/render/renderer.h"
#include "support/test_world.h"

namespace depot::testing {
namespace {

// Under the offscreen video driver (set for the test run) the window opens,
// a desktop frame draws and presents, and a screenshot follows its size.
TEST(Display, OffscreenWindowFrameAndScreenshot) {
  std::string dir = MakeTempDir("depot-display");
  engine::EngineConfig config;
  config.dataDir = dir;
  config.headless = false;
  // The window opens before the engine, as the desktop loop does it.
  if (!engine::Display::Open({.title = "depot", .width = 270, .height = 480})) GTEST_SKIP() << "no video driver";
  {
    engine::Engine e(config);
    EXPECT_TRUE(engine::Display::Current()->PollEvents());
    EXPECT_EQ(engine::Screen::width(), 270);
    EXPECT_EQ(engine::Screen::height(), 480);
    int events = 0;
    engine::Display::Current()->SetEventHook([&](const SDL_Event&) { ++events; });
    EXPECT_TRUE(engine::Display::Current()->PollEvents());
    e.Service<engine::Renderer>();
    e.Frame(1.0f / 60);
    EXPECT_GE(e.Service<engine::Renderer>().stats().milliseconds, 0.0);
    EXPECT_TRUE(engine::SaveScreenshot(dir + "/s.png"));
    SDL_Surface* shot = IMG_Load((dir + "/s.png").c_str());
    EXPECT_NE(shot, nullptr) << IMG_GetError();
    if (shot) {
      EXPECT_EQ(shot->w, 270);
      EXPECT_EQ(shot->h, 480);
      SDL_FreeSurface(shot);
    }
    EXPECT_FALSE(engine::SaveScreenshot(dir + "/missing/dir/s.png"));
  }
  engine::Display::Close();
  RemoveTree(dir);
}

}  // namespace
}  // namespace depot::testing
