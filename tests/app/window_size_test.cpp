// The window's size: portrait, fitted to the display's usable area (at most
// 90 % of its height), and the size the player gave it, kept across runs.
#include "app/window_size.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/prefs.h"
#include "support/test_world.h"

namespace {

using depot::app::FitWindowSize;
using depot::app::WindowSize;

TEST(WindowSizeTest, TheWindowFitsTheDisplayItOpensOn) {
  struct Case {
    const char* what;
    WindowSize usable;
    std::optional<WindowSize> remembered;
    WindowSize expected;
  };
  const Case cases[] = {
      {"a tall desktop keeps the phone shape", {1920, 1200}, std::nullopt, {540, 960}},
      {"a 768-pixel laptop: 90 % of the usable height", {1366, 728}, std::nullopt, {368, 655}},
      {"an unknown display", {0, 0}, std::nullopt, {540, 960}},
      {"the size the player gave it", {1920, 1040}, WindowSize{700, 900}, {700, 900}},
      {"a remembered size too big for this display keeps its shape", {1366, 728}, WindowSize{720, 1280}, {368, 655}},
      {"a remembered size wider than the display", {800, 1200}, WindowSize{1600, 900}, {800, 450}},
      {"a nonsense remembered size is ignored", {1920, 1200}, WindowSize{-5, 40}, {540, 960}},
  };
  for (const Case& c : cases) {
    const WindowSize got = FitWindowSize(c.usable, c.remembered);
    EXPECT_EQ(got, c.expected) << c.what << ": got " << got.width << "x" << got.height;
    // An unknown display has height 0, which would make the limit 0 and fail the 960-high default,
    // so that row skips this check.
    if (c.usable.height > 0) {
      EXPECT_LE(got.height, c.usable.height * 0.9) << c.what;
    }
  }
}

using WindowSizeMemory = depot::testing::TestWorld;

TEST_F(WindowSizeMemory, TheGivenSizeIsRememberedAcrossARestartAndBadValuesAreIgnored) {
  EXPECT_EQ(depot::app::RememberedWindowSize(), std::nullopt) << "a first start";
  depot::app::RememberWindowSize({720, 1100});
  Restart();
  EXPECT_EQ(depot::app::RememberedWindowSize(), (WindowSize{720, 1100}));
  // This writes the stored width directly, bypassing RememberWindowSize. The height is still a
  // good 1100, so the check below shows that one bad half discards the pair.
  engine::PlayerPrefs::SetInt("window_width", 99999);
  EXPECT_EQ(depot::app::RememberedWindowSize(), std::nullopt);
  EXPECT_TRUE(Logged("not usable"));
}

}  // namespace
