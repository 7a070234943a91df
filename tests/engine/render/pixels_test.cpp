/*
 * Renders small scenes off screen and checks single pixels and the renderer's counters, then sends
 * an image through the PNG encoder and back. The scene tests build objects in the test world, call
 * Render and get a Px, which holds the RGBA bytes with their size; Near compares one pixel with an
 * expected colour. Objects and camera must be set up before Render, and the counters describe the
 * latest render.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>

#include "../ui/ui_test_support.h"
#include "engine/particle_effect.h"
#include "engine/render/png.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui.h"
#include "support/test_world.h"

namespace depot::testing {
namespace {

using engine::Color;

struct Px {
  std::vector<uint8_t> rgba;
  int w, h;
  Color At(int x, int y) const {
    // Rows lie one after another from the top, four bytes a pixel: in an image 200 wide, (2, 1)
    // starts at byte (200 + 2) * 4 = 808. There is no bounds check, so x and y must lie inside the
    // image.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  }
  // The default tolerance lets a channel be off by 7 steps of 255 (0.027), while 8 steps (0.031)
  // fail. Alpha takes no part, since At reports it as 1.
  bool Near(int x, int y, Color c, float tol = 0.03f) const {
    Color a = At(x, y);
    return std::fabs(a.r - c.r) < tol && std::fabs(a.g - c.g) < tol && std::fabs(a.b - c.b) < tol;
  }
};

class PixelsTest : public TestWorld {
 protected:
  Px Render(int w, int h) {
    auto& r = engine().Service<engine::Renderer>();
    // Only the background is overwritten, so a test's own camera position and size survive, and
    // pixels that nothing covers compare as black.
    r.fallbackCamera.background = Color::Black();
    return {r.RenderToPixels(w, h), w, h};
  }
};

TEST_F(PixelsTest, FillAmountsCutTheImage) {
  auto* canvas = UiCanvas();
  const Color red = Color::Rgb(0xff0000);
  // Canvas y grows upwards and window y downwards, so a box at y 1520 with height 400 reaches
  // 1920, the top edge of the window.
  auto make = [&](engine::Vec2 pos, engine::Image::FillMethod m, int origin, float amount) {
    auto* img = UiBox("Fill", &canvas->transform(), {0, 0}, pos, {400, 400})->GetComponent<engine::Image>();
    img->color = red;
    img->type = engine::Image::Type::Filled;
    img->fillMethod = m;
    img->fillOrigin = origin;
    img->fillAmount = amount;
  };
  using M = engine::Image::FillMethod;
  make({0, 1520}, M::Horizontal, 0, 0.25f);  // left quarter, top-left of the window
  make({500, 1520}, M::Vertical, 0, 0.5f);   // bottom half
  make({0, 1000}, M::Radial360, 2, 0.25f);   // from the top, clockwise: the upper-right quarter
  make({500, 1000}, M::Horizontal, 0, 0);    // nothing
  Px p = Render(1080, 1920);
  // Horizontal: window pixels x 0..100 of the 400-wide box.
  EXPECT_TRUE(p.Near(50, 200, red));
  EXPECT_TRUE(p.Near(150, 200, Color::Black()));
  // Vertical: rows 1520..1920 in canvas = window y 0..400; the bottom half is y 200..400.
  EXPECT_TRUE(p.Near(700, 300, red));
  EXPECT_TRUE(p.Near(700, 100, Color::Black()));
  // Radial: box at window y 520..920, centre (200, 720).
  EXPECT_TRUE(p.Near(300, 620, red));
  EXPECT_TRUE(p.Near(100, 620, Color::Black()));
  EXPECT_TRUE(p.Near(300, 820, Color::Black()));
  EXPECT_TRUE(p.Near(700, 720, Color::Black()));
}

TEST_F(PixelsTest, CanvasesDrawAndCatchThePointerBySortingOrder) {
  auto* overlay = UiCanvas();
  overlay->GetComponent<engine::Canvas>()->sortingOrder = 5;
  UiBox("OverlayBox", &overlay->transform(), {0, 0}, {0, 0}, {400, 400})->GetComponent<engine::Image>()->color =
      Color::Rgb(0x00ff00);
  auto* main = UiCanvas();  // created later, drawn below
  UiBox("MainBox", &main->transform(), {0, 0}, {0, 0}, {400, 400})->GetComponent<engine::Image>()->color =
      Color::Rgb(0xff0000);
  Px p = Render(1080, 1920);
  // Both boxes cover window x 0..400, y 1520..1920, so this point is the centre of each; order 5
  // has to win for the drawing and for the hit test alike.
  EXPECT_TRUE(p.Near(200, 1720, Color::Rgb(0x00ff00)));
  EXPECT_EQ(engine::UI::HitTest({200, 1720})->name, "OverlayBox");
}

TEST_F(PixelsTest, BoxesAreShadedCulledAndSortedByDepth) {
  auto& r = engine().Service<engine::Renderer>();
  r.fallbackCamera.position = {0, 0, -10};
  r.fallbackCamera.rotation = engine::Quat::Identity();
  r.fallbackCamera.orthographicSize = 5;
  auto box = [&](engine::Vec3 pos, Color c) {
    auto* o = engine::GameObject::Create("Box");
    o->transform().localPosition = pos;
    auto* s = o->AddComponent<engine::ShapeRenderer>();
    s->color = c;
    s->size = {4, 4, 4};
    s->unlit = true;
    return s;
  };
  // The boxes span x -2..2 and x 0..4, so they overlap in 0..2. Their front faces lie at z 3 and z
  // -2, and the camera at z -10 meets the second one first.
  box({0, 0, 5}, Color::Rgb(0x0000ff));  // far
  box({2, 0, 0}, Color::Rgb(0x00ff00));  // near, overlapping on the right
  Px p = Render(200, 200);
  // Facing the camera straight on, only the front face of each box shows.
  EXPECT_EQ(r.stats().faces, 2);
  EXPECT_TRUE(p.Near(100, 100, Color::Rgb(0x00ff00)));  // the near box wins the overlap
  EXPECT_TRUE(p.Near(70, 100, Color::Rgb(0x0000ff)));
  EXPECT_TRUE(p.Near(5, 5, Color::Black()));
}

TEST_F(PixelsTest, BillboardsAndBurstsDrawOnlyWhileShown) {
  auto& r = engine().Service<engine::Renderer>();
  r.fallbackCamera.position = {0, 0, -10};
  r.fallbackCamera.rotation = engine::Quat::Identity();
  r.fallbackCamera.orthographicSize = 5;
  auto* icon = engine::GameObject::Create("Icon");
  auto* sr = icon->AddComponent<engine::SpriteRenderer>();
  sr->sprite = "circle";
  sr->color = Color::Rgb(0xff0000);
  sr->size = 2;
  auto* fxObject = engine::GameObject::Create("Burst");
  fxObject->transform().localPosition = {3, 0, 0};
  auto* fx = fxObject->AddComponent<engine::ParticleEffect>();
  fx->count = 9;
  Px p = Render(200, 200);
  EXPECT_EQ(r.stats().sprites, 1);
  EXPECT_TRUE(p.Near(100, 100, Color::Rgb(0xff0000)));
  fx->Play();
  Frames(3);
  // This render is for its counters alone: the icon plus nine particles.
  Render(200, 200);
  EXPECT_EQ(r.stats().sprites, 1 + 9);
  icon->SetActive(false);
  fx->Stop();
  p = Render(200, 200);
  EXPECT_EQ(r.stats().sprites, 0);
  EXPECT_TRUE(p.Near(100, 100, Color::Black()));
}

TEST(Png, DecodesToTheSamePixelsAndIsCompressed) {
  const int w = 200, h = 120;
  std::vector<uint8_t> img(static_cast<size_t>(w * h * 4));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint8_t* p = &img[static_cast<size_t>((y * w + x) * 4)];
      // Red marks the half, green the row and blue the column, so swapped channels or shifted rows
      // would show up in the comparison. y ends at 119 and x at 199, so both fit a byte unchanged.
      p[0] = static_cast<uint8_t>(x < w / 2 ? 0xff : 0x10);
      p[1] = static_cast<uint8_t>(y);
      p[2] = static_cast<uint8_t>(x);
      p[3] = 255;
    }
  }
  std::vector<uint8_t> png = engine::EncodePng(img.data(), w, h);
  ASSERT_GT(png.size(), 8u);
  EXPECT_LT(png.size(), img.size() / 4);
  SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(png.data(), static_cast<int>(png.size())), 1);
  ASSERT_NE(decoded, nullptr) << IMG_GetError();
  // The loader picks its own pixel format, so the surface is brought to R, G, B, A byte order
  // first.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(decoded);
  ASSERT_NE(rgba, nullptr);
  ASSERT_EQ(rgba->w, w);
  ASSERT_EQ(rgba->h, h);
  for (int y = 0; y < h; ++y) {
    // Rows are compared one at a time because a surface row may be padded: pitch can exceed the
    // 800 bytes of pixels.
    EXPECT_EQ(0, std::memcmp(static_cast<const uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                             &img[static_cast<size_t>(y * w * 4)], static_cast<size_t>(w * 4)))
        << "row " << y;
  }
  SDL_FreeSurface(rgba);
  EXPECT_TRUE(engine::EncodePng(nullptr, 0, 0).empty());
}

}  // namespace
}  // namespace depot::testing
