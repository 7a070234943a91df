// `depot --screenshot FILE --frames N --size WxH`, as the command line runs it.
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/loops.h"
#include "app/options.h"
#include "support/test_world.h"

namespace {

TEST(ScreenshotMode, CountsFramesFromTheCityAndDrawsAtTheGivenSize) {
  const std::string dir = depot::testing::MakeTempDir("depot-shot");
  depot::app::Options options;
  options.mode = depot::app::Options::Mode::Screenshot;
  options.dataDir = dir + "/data";
  options.screenshot = dir + "/city.png";
  options.frames = 1;
  options.width = 270;
  options.height = 480;
  options.sizeGiven = true;
  ASSERT_EQ(depot::app::RunScreenshot(options), 0);
  SDL_Surface* shot = IMG_Load(options.screenshot.c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 270);
  EXPECT_EQ(shot->h, 480);
  SDL_FreeSurface(shot);
  // One frame was enough to be in the city: its first visit is recorded.
  std::ifstream prefs(options.dataDir + "/prefs.txt");
  std::stringstream text;
  text << prefs.rdbuf();
  EXPECT_NE(text.str().find("start_level_1\t1"), std::string::npos) << text.str();
  depot::testing::RemoveTree(dir);
}

}  // namespace
