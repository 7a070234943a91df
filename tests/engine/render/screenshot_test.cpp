/*
 * Renders the demo city and canvas into a PNG file and checks the file twice: its raw bytes, then
 * the picture a decoder gets from it.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/render/renderer.h"
#include "support/render_demo_scene.h"
#include "support/test_world.h"

namespace depot::testing {
namespace {

class ScreenshotTest : public TestWorld {};

std::vector<uint8_t> ReadAll(const std::string& path) {
  // The stream-buffer iterators take raw bytes without skipping whitespace; a file that won't open
  // gives an empty vector, which the caller's size check catches.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(ScreenshotTest, DemoSceneWritesAPng) {
  BuildDemoCity();
  BuildDemoCanvas();
  auto& r = engine().Service<engine::Renderer>();
  r.fallbackCamera = DemoCamera();
  Frames(2);
  std::string path = dataDir() + "/shot.png";
  ASSERT_TRUE(r.Screenshot(path, 540, 960));
  auto bytes = ReadAll(path);
  ASSERT_GT(bytes.size(), 8u);
  EXPECT_EQ(bytes[1], 'P');
  // Compressed, and any PNG reader gets the picture back at its size.
  EXPECT_LT(bytes.size(), 540u * 960u);
  SDL_Surface* decoded = IMG_Load(path.c_str());
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  EXPECT_EQ(decoded->w, 540);
  EXPECT_EQ(decoded->h, 960);
  SDL_FreeSurface(decoded);
  EXPECT_GT(r.stats().faces, 1000);
  // When the variable is set, its value is the path that receives a copy of the file; the checks
  // above don't depend on it.
  if (const char* keep = std::getenv("DEPOT_KEEP_SHOT")) {
    std::ofstream(keep, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
}

}  // namespace
}  // namespace depot::testing
