/*
 * Builds a panel with a button and a progress bar through the UI builder, then taps the button by
 * way of its own label. It checks the names given to the generated child objects, that the handler
 * runs once, and that switching off interactable stops further clicks.
 */
#include <gtest/gtest.h>

#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui.h"
#include "engine/ui/ui_builder.h"
#include "support/test_world.h"

namespace depot::testing {
namespace {

using namespace engine;

class UiBuilderTest : public TestWorld {};

TEST_F(UiBuilderTest, ButtonWithIconLabelAndHandler) {
  GameObject* canvas = CreateCanvas();
  GameObject* panel = CreateUiObject("Panel", &canvas->transform(), RectDef::Band(40, 560, 0, 30));
  AddImage(panel, {.sprite = "rounded", .color = Color::Rgb(0xfff8ec), .cornerRadius = 48});
  int clicks = 0;
  Button* b = CreateButton("BuyButton", &panel->transform(),
                           {.rect = RectDef::At({1, 0}, {-40, 40}, {460, 170}),
                            .icon = "coin",
                            .label = {.text = "1.25M", .fontSize = 64, .bold = true}},
                           [&] { ++clicks; });
  Image* fill = CreateProgressBar("Progress", &panel->transform(), RectDef::Band(-240, 48, 1, 40), Color::Rgb(0xe3ddd0),
                                  Color::Rgb(0x40c057), 0.6f);
  EXPECT_EQ(fill->gameObject()->name, "ProgressFill");
  // The button's parts are found by its own name plus a suffix, so renaming the button renames
  // them too.
  ASSERT_NE(GameObject::Find("BuyButtonIcon"), nullptr);
  ASSERT_NE(GameObject::Find("BuyButtonText"), nullptr);
  // The label does not catch the pointer; the tap reaches the button.
  auto c = UI::ScreenCenterOf(*GameObject::Find("BuyButtonText"));
  ASSERT_TRUE(c.has_value());
  // The centre is already in window pixels, so it can be fed to the pointer as it is.
  InputFeed::PointerDown(*c);
  Frames(1);
  InputFeed::PointerUp(*c);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  InputFeed::PointerDown(*c);
  Frames(1);
  InputFeed::PointerUp(*c);
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // A screenshot is written only when the environment variable names a file; normal runs skip it.
  if (const char* keep = std::getenv("DEPOT_KEEP_SHOT2")) engine().Service<Renderer>().Screenshot(keep, 1200, 900);
}

}  // namespace
}  // namespace depot::testing
