/*
 * Builds a repeatable city of plain shapes, a canvas laid over it and the camera that looks at it.
 * Each shape goes through one helper that creates an object with a renderer, and the builder then
 * adjusts the returned component and keeps a count of what it made. Canvas objects go through a
 * second helper that adds a RectTransform, and are nested so that children move with their panel.
 * The random numbers start from a fixed seed, so repeated builds give the same load.
 */
#pragma once
// A demo scene for render tests and benchmarks: a small city of shapes and
// a main-screen-like canvas. Not the game's scenes; only exercises the
// presentation layer with a realistic load.
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/render/shape_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/toggle.h"

namespace depot::testing {

// The component is returned so that callers can change order, pattern or shadow. It belongs to the
// new object, so callers must not delete it.
inline engine::ShapeRenderer* DemoShape(engine::ShapeRenderer::Kind kind, engine::Vec3 pos, engine::Vec3 size,
                                        engine::Color color, engine::Transform* parent = nullptr) {
  auto* o = engine::GameObject::Create("shape", parent);
  o->transform().localPosition = pos;
  auto* s = o->AddComponent<engine::ShapeRenderer>();
  s->kind = kind;
  s->size = size;
  s->color = color;
  return s;
}

// Returns the number of shapes made.
inline int BuildDemoCity(int blocks = 7) {
  using engine::Color;
  using K = engine::ShapeRenderer::Kind;
  // Counts the DemoShape calls by hand, so a shape added below needs its own increment. With 7
  // blocks it comes to 530 plus one for each roof.
  int count = 0;
  auto* ground = DemoShape(K::Plane, {0, 0, 0}, {80, 0, 80}, Color::Rgb(0x8cc66b));
  // Flat layers lie almost at the same height, so their order is fixed as well: ground -3, roads
  // -2, markings and pavements -1. Without it they could flicker or hide each other.
  ground->sortingOrder = -3;
  ++count;
  static const unsigned kWalls[] = {0xf2e2c4, 0xe9a07a, 0xa9c8e8, 0xf5d37a, 0xd9d4cf, 0xc9a3d9, 0x9fd6c2};
  static const unsigned kRoofs[] = {0xc0503e, 0x5d6d7e, 0x8e5b3a, 0x3f7fa8};
  // Heights and people draw from this one sequence, so an extra call to rnd in the middle changes
  // everything drawn after it.
  uint32_t seed = 7;
  auto rnd = [&seed] {
    // The unsigned product wraps at 32 bits by design. Sixteen of the middle bits are kept and
    // divided by 65535, which gives a value from 0 to 1, both included.
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>((seed >> 8) & 0xffff) / 65535.0f;
  };
  const float pitch = 9;
  // The city is centred on the origin: 7 blocks of 9 give 31.5 to each side. The ground is fixed
  // at 80 wide, so it reaches past the outer roads up to 8 blocks, while 9 would put their centres
  // at 40.5.
  const float half = pitch * static_cast<float>(blocks) * 0.5f;
  // Runs to blocks inclusive, because a grid of 7 blocks has 8 roads in each direction.
  for (int i = 0; i <= blocks; ++i) {
    float c = -half + pitch * static_cast<float>(i);
    // The extra 3.2 is one road width, so the ends reach the far side of the outermost crossing
    // roads and the corners are filled.
    auto* road = DemoShape(K::Plane, {c, 0.01f, 0}, {3.2f, 0, half * 2 + 3.2f}, Color::Rgb(0x5f6670));
    road->sortingOrder = -2;
    auto* road2 = DemoShape(K::Plane, {0, 0.01f, c}, {half * 2 + 3.2f, 0, 3.2f}, Color::Rgb(0x5f6670));
    road2->sortingOrder = -2;
    auto* mark = DemoShape(K::Plane, {c, 0.02f, 0}, {0.18f, 0, half * 2}, Color::Rgb(0xf4f1e1));
    mark->sortingOrder = -1;
    mark->unlit = true;
    count += 3;
  }
  for (int bx = 0; bx < blocks; ++bx)
    for (int bz = 0; bz < blocks; ++bz) {
      // Half a pitch past the road gives the middle of the block: block 0 is at -31.5 + 4.5 = -27.
      // Between two roads 5.8 remains, so the 5.4 pavement leaves a strip of 0.2 on each side.
      float cx = -half + pitch * (static_cast<float>(bx) + 0.5f), cz = -half + pitch * (static_cast<float>(bz) + 0.5f);
      auto* pave = DemoShape(K::Plane, {cx, 0.015f, cz}, {5.4f, 0, 5.4f}, Color::Rgb(0xd8d2c4));
      pave->sortingOrder = -1;
      ++count;
      for (int k = 0; k < 4; ++k) {
        // The low bit of k picks the side in x and the next one the side in z, so the four
        // buildings take the four quarters. At 1.3 from the centre and 2.2 wide they stand 0.4
        // apart.
        float ox = (k % 2 ? 1.3f : -1.3f), oz = (k / 2 ? 1.3f : -1.3f);
        // Heights run from 1.2 to 5.7.
        float h = 1.2f + rnd() * 4.5f;
        // The box is placed by its centre, so half its height puts its foot on the ground.
        auto* b = DemoShape(K::Box, {cx + ox, h * 0.5f, cz + oz}, {2.2f, h, 2.2f},
                            Color::Rgb(kWalls[(bx * 7 + bz * 3 + k) % 7]));
        b->pattern = engine::ShapeRenderer::Pattern::Windows;
        b->patternColor = Color::Rgb(0x3d5a80, 0.8f);
        b->patternDensity = 1.1f;
        b->castShadow = true;
        ++count;
        // Only low buildings get a pitched roof, which makes the number of shapes depend on the
        // random heights. The roof is 0.9 high and centred 0.45 above the wall, so it starts where
        // the wall ends.
        if (h < 2.6f) {
          auto* roof = DemoShape(K::Roof, {cx + ox, h + 0.45f, cz + oz}, {2.3f, 0.9f, 2.3f}, Color::Rgb(kRoofs[k % 4]));
          roof->pattern = engine::ShapeRenderer::Pattern::RoofTiles;
          roof->patternColor = Color::Rgb(0x000000, 0.15f);
          ++count;
        }
      }
      // Trees along the block.
      for (int t = 0; t < 2; ++t) {
        // The two trees stand 2.9 to either side of the block's centre, right where the road
        // begins: 4.5 less half a road width of 1.6.
        float tx = cx - 2.9f + 5.8f * static_cast<float>(t), tz = cz - 2.9f;
        DemoShape(K::Cylinder, {tx, 0.3f, tz}, {0.18f, 0.6f, 0.18f}, Color::Rgb(0x8b5a2b))->segments = 6;
        // The crown reaches from 0.4 to 1.6 and so covers the top of the trunk, which ends at 0.6.
        auto* crown = DemoShape(K::Cone, {tx, 1.0f, tz}, {0.9f, 1.2f, 0.9f}, Color::Rgb(0x3f9b4a));
        crown->segments = 8;
        crown->castShadow = true;
        count += 2;
      }
    }
  // Buses and people on the roads.
  for (int i = 0; i < 12; ++i) {
    // The remainder needs at least one block, since zero would divide by zero. The offset of 4.5
    // puts the bus midway between two crossings.
    float z = -half + pitch * static_cast<float>(i % blocks) + 4.5f;
    // Steps of 3 spread the buses over the roads: with 7 blocks they take roads 0, 3, 6, 1, 4 and
    // so on. The 0.8 keeps them to one side of the marking.
    float x = -half + pitch * static_cast<float>((i * 3) % (blocks + 1)) + 0.8f;
    DemoShape(K::Box, {x, 0.7f, z}, {1.1f, 1.1f, 3.0f}, Color::Rgb(0xf6c343))->castShadow = true;
    // The window band is 0.04 wider than the bus, so it stands out by 0.02 on each side instead of
    // sharing a surface with it, which would flicker.
    auto* win = DemoShape(K::Box, {x, 0.95f, z}, {1.14f, 0.38f, 2.6f}, Color::Rgb(0x2e4053));
    (void)win;
    count += 2;
  }
  for (int i = 0; i < 40; ++i) {
    float x = -half + rnd() * half * 2, z = -half + rnd() * half * 2;
    DemoShape(K::Capsule, {x, 0.45f, z}, {0.35f, 0.9f, 0.35f}, Color::Rgb(kWalls[i % 7]))->segments = 8;
    ++count;
  }
  // The coin is a sprite and not a shape, so it stays out of the count.
  auto* coin = engine::GameObject::Create("coinPop");
  coin->transform().localPosition = {0, 4, 0};
  auto* sr = coin->AddComponent<engine::SpriteRenderer>();
  sr->sprite = "coin";
  sr->size = 1.6f;
  sr->alwaysOnTop = true;
  return count;
}

// Callers rely on the RectTransform being there and use the result of GetComponent without a
// check.
inline engine::GameObject* DemoUiObject(const std::string& name, engine::Transform* parent) {
  auto* o = engine::GameObject::Create(name, parent);
  o->AddComponent<engine::RectTransform>();
  return o;
}

// A main-screen-like canvas: balance pills, an upgrade panel, a progress
// bar and a radial timer.
inline engine::GameObject* BuildDemoCanvas() {
  using namespace engine;
  auto* root = GameObject::Create("Canvas");
  root->AddComponent<RectTransform>();
  root->AddComponent<Canvas>();
  Transform* r = &root->transform();

  auto pill = [&](const std::string& name, Vec2 anchor, Vec2 pos, const std::string& icon, const std::string& label) {
    auto* p = DemoUiObject(name, r);
    auto* rt = p->GetComponent<RectTransform>();
    // The anchor serves as the pivot too, so a pill is measured from its own corner of the screen:
    // {1, 1} with {-36, -48} keeps the gem pill 36 from the right edge and 48 from the top.
    rt->Anchor(anchor, anchor);
    rt->pivot = anchor;
    rt->sizeDelta = {400, 110};
    rt->SetAnchoredPosition(pos);
    auto* bg = p->AddComponent<Image>();
    bg->sprite = "pill";
    bg->color = Color::Rgb(0x1d2b3a, 0.82f);
    auto* ic = DemoUiObject(name + "Icon", &p->transform());
    auto* irt = ic->GetComponent<RectTransform>();
    irt->Anchor({0, 0.5f}, {0, 0.5f});
    irt->sizeDelta = {92, 92};
    // The icon is 92 wide and centred 58 from the left end, so it covers 12 to 104.
    irt->SetAnchoredPosition({58, 0});
    ic->AddComponent<Image>()->sprite = icon;
    auto* tx = DemoUiObject(name + "Text", &p->transform());
    tx->GetComponent<RectTransform>()->Fill();
    // The text gives up 130 of the pill's width and moves 50 to the right, which clears the icon.
    tx->GetComponent<RectTransform>()->sizeDelta = {-130, 0};
    tx->GetComponent<RectTransform>()->SetAnchoredPosition({50, 0});
    auto* t = tx->AddComponent<Text>();
    t->text = label;
    t->fontSize = 54;
    t->bold = true;
    t->alignment = Text::Align::Left;
  };
  pill("MoneyPill", {0, 1}, {36, -48}, "coin", "12.5K");
  pill("GemPill", {1, 1}, {-36, -48}, "gem", "320");

  auto* panel = DemoUiObject("UpgradePanel", r);
  auto* prt = panel->GetComponent<RectTransform>();
  prt->Anchor({0, 0}, {1, 0});
  prt->pivot = {0.5f, 0};
  // The anchors stretch the panel across the bottom of the canvas, so the width is relative: -60
  // leaves 30 free at each side, while 560 is the real height.
  prt->sizeDelta = {-60, 560};
  prt->SetAnchoredPosition({0, 40});
  auto* shadow = DemoUiObject("PanelShadow", &panel->transform());
  // The negative inset lets the shadow spread 14 past the panel on each side. At the panel's own
  // size it would be largely hidden by the face.
  shadow->GetComponent<RectTransform>()->Fill(-14);
  shadow->GetComponent<RectTransform>()->SetAnchoredPosition({0, -10});
  auto* sh = shadow->AddComponent<Image>();
  sh->sprite = "shadow";
  sh->cornerRadius = 60;
  sh->color = Color{1, 1, 1, 0.45f};
  // The shadow is drawn first, then the face above it: both are children.
  auto* face = DemoUiObject("PanelFace", &panel->transform());
  face->GetComponent<RectTransform>()->Fill();
  auto* fimg = face->AddComponent<Image>();
  fimg->sprite = "rounded";
  fimg->cornerRadius = 48;
  fimg->color = Color::Rgb(0xfff8ec);

  auto* title = DemoUiObject("Title", &panel->transform());
  auto* trt = title->GetComponent<RectTransform>();
  trt->Anchor({0, 1}, {1, 1});
  trt->pivot = {0.5f, 1};
  trt->sizeDelta = {-80, 100};
  // The rows are placed by hand from the top edge: the title takes 30 to 130, the subtitle 130 to
  // 210 and the bar 240 to 288. A change to one height means moving the rows below it.
  trt->SetAnchoredPosition({0, -30});
  auto* tt = title->AddComponent<Text>();
  // The colour tags make the text renderer split one line into runs.
  tt->text = "Ticket price  <color=#2f9e44>+15%</color>";
  tt->fontSize = 60;
  tt->bold = true;
  tt->color = Color::Rgb(0x2d3a4a);
  tt->alignment = Text::Align::Left;

  auto* sub = DemoUiObject("Subtitle", &panel->transform());
  auto* srt = sub->GetComponent<RectTransform>();
  srt->Anchor({0, 1}, {1, 1});
  srt->pivot = {0.5f, 1};
  srt->sizeDelta = {-80, 80};
  srt->SetAnchoredPosition({0, -130});
  auto* st = sub->AddComponent<Text>();
  // One line mixes Latin letters, an inline sprite and Chinese characters, so the layout has to
  // handle all three together.
  st->text = "Each passenger pays <sprite=0> 12 more. 车票价格";
  st->fontSize = 40;
  st->color = Color::Rgb(0x6b7785);
  st->alignment = Text::Align::Left;

  auto* barBg = DemoUiObject("Progress", &panel->transform());
  auto* brt = barBg->GetComponent<RectTransform>();
  brt->Anchor({0, 1}, {1, 1});
  brt->pivot = {0.5f, 1};
  brt->sizeDelta = {-80, 48};
  brt->SetAnchoredPosition({0, -240});
  auto* bimg = barBg->AddComponent<Image>();
  bimg->sprite = "pill";
  bimg->color = Color::Rgb(0xe3ddd0);
  auto* fill = DemoUiObject("ProgressFill", &barBg->transform());
  // An inset of 6 leaves a rim of the background visible around the fill.
  fill->GetComponent<RectTransform>()->Fill(6);
  auto* fi = fill->AddComponent<Image>();
  fi->sprite = "pill";
  fi->color = Color::Rgb(0x40c057);
  // The rectangle keeps its full size, and fillAmount decides how much of it is drawn, here 62
  // percent.
  fi->type = Image::Type::Filled;
  fi->fillAmount = 0.62f;

  auto* btn = DemoUiObject("BuyButton", &panel->transform());
  auto* btrt = btn->GetComponent<RectTransform>();
  btrt->Anchor({1, 0}, {1, 0});
  // The pivot is the same corner as the anchor, so the offset is the margin itself: 40 from the
  // right and 40 from the bottom.
  btrt->pivot = {1, 0};
  btrt->sizeDelta = {460, 170};
  btrt->SetAnchoredPosition({-40, 40});
  auto* bimg2 = btn->AddComponent<Image>();
  bimg2->sprite = "rounded";
  bimg2->cornerRadius = 40;
  bimg2->color = Color::Rgb(0x2fb344);
  btn->AddComponent<Button>();
  auto* blabel = DemoUiObject("BuyLabel", &btn->transform());
  blabel->GetComponent<RectTransform>()->Fill();
  auto* bl = blabel->AddComponent<Text>();
  bl->text = "<sprite=0> 1.25M";
  bl->fontSize = 64;
  bl->bold = true;
  bl->shadow = true;

  auto* timer = DemoUiObject("Timer", &panel->transform());
  auto* tmrt = timer->GetComponent<RectTransform>();
  tmrt->Anchor({0, 0}, {0, 0});
  tmrt->pivot = {0, 0};
  tmrt->sizeDelta = {170, 170};
  // The timer covers 40 to 210 from the left, and the toggle further down starts at 240, so the
  // two stay 30 apart.
  tmrt->SetAnchoredPosition({40, 40});
  auto* tb = timer->AddComponent<Image>();
  tb->sprite = "circle";
  tb->color = Color::Rgb(0xe3ddd0);
  auto* tf = DemoUiObject("TimerFill", &timer->transform());
  tf->GetComponent<RectTransform>()->Fill(10);
  auto* tfi = tf->AddComponent<Image>();
  tfi->sprite = "circle";
  tfi->color = Color::Rgb(0xff922b);
  tfi->type = Image::Type::Filled;
  tfi->fillMethod = Image::FillMethod::Radial360;
  tfi->fillOrigin = 2;
  tfi->fillAmount = 0.7f;
  // Created after the disc and its fill, so that it is drawn above them.
  auto* ti = DemoUiObject("TimerIcon", &timer->transform());
  ti->GetComponent<RectTransform>()->Fill(48);
  ti->AddComponent<Image>()->sprite = "bolt";

  auto* tog = DemoUiObject("SoundToggle", &panel->transform());
  auto* tgrt = tog->GetComponent<RectTransform>();
  tgrt->Anchor({0, 0}, {0, 0});
  tgrt->pivot = {0, 0};
  tgrt->sizeDelta = {150, 150};
  tgrt->SetAnchoredPosition({240, 50});
  auto* tgi = tog->AddComponent<Image>();
  tgi->sprite = "rounded";
  tgi->cornerRadius = 36;
  tgi->color = Color::Rgb(0x4dabf7);
  auto* toggle = tog->AddComponent<Toggle>();
  auto* tgc = DemoUiObject("SoundIcon", &tog->transform());
  tgc->GetComponent<RectTransform>()->Fill(28);
  auto* tgcImg = tgc->AddComponent<Image>();
  tgcImg->sprite = "speaker";
  // Linked last, since the image sits on a child that is made after the toggle.
  toggle->graphic = tgcImg;
  return root;
}

// The tilted orthographic view of the demo city.
inline engine::ViewCamera DemoCamera(float orthographicSize = 16) {
  engine::ViewCamera cam;
  cam.rotation = engine::Quat::Euler(48, 40, 0);
  cam.orthographic = true;
  cam.orthographicSize = orthographicSize;
  // The camera backs away from the origin along its own view direction, so the rotation must be
  // set first and the origin stays in the middle of the picture. The view is orthographic, so the
  // distance of 120 does not change the scale, which comes from orthographicSize. It only keeps
  // the city in front of the camera.
  cam.position = engine::Vec3{0, 0, 0} - cam.rotation * engine::Vec3::Forward() * 120.0f;
  return cam;
}

}  // namespace depot::testing
