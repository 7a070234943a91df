/*
 * Builds a small prop from a table of four rows and checks the result: child objects in table
 * order, and a shape on the root itself for the row marked onParent. Tints, repeats and a shared
 * offset are applied on the way.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene_kit.h"
#include "engine/transform.h"
#include "support/test_world.h"

namespace depot::testing {
namespace {

using namespace engine;
using Kind = ShapeRenderer::Kind;

class SceneKitTest : public TestWorld {};

constexpr Color kRed = Color::Rgb(0xff0000);
constexpr Color kGrey = Color::Rgb(0x808080);

// A small prop: a plain row, a tinted row with a tinted pattern, a repeated
// row and a shape of the prop's own object.
constexpr kit::Part kProp[] = {
    {.name = "Base", .shape = {.position = {0, 0.5f, 0}, .size = {4, 1, 4}, .color = kRed}},
    {.name = "Roof",
     .shape = {.kind = Kind::Roof, .position = {0, 2, 0}, .pattern = ShapeRenderer::Pattern::Stripes},
     .tint = 2,
     .shade = 0.5f,
     .patternTint = 1},
    {.name = "Post",
     .shape = {.kind = Kind::Cylinder, .position = {-1, 1, 2}, .segments = 16},
     .count = 3,
     .step = {1, 0, 0}},
    {.shape = {.kind = Kind::Sphere, .position = {0, 3, 0}}, .tint = 1, .onParent = true},
};

TEST_F(SceneKitTest, PartsBuildEveryRowInOrderWithTintsRepeatsAndOffset) {
  GameObject* root = kit::Empty(nullptr, "Prop", {100, 0, 0});
  // Tint numbers count from 1: the roof's 2 picks kGrey and its pattern's 1 picks kRed. The offset
  // is added to every row, so the base at z 0 ends at z 10; the root's own x of 100 stays out of
  // the children's local positions.
  kit::BuildParts(root, kProp, {.offset = {0, 0, 10}, .tints = {kRed, kGrey}});

  struct Expect {
    const char* name;
    Vec3 position;
    Color color;
  };
  const Expect expected[] = {
      {"Base", {0, 0.5f, 10}, kRed},         {"Roof", {0, 2, 10}, kit::Shade(kGrey, 0.5f)},
      {"Post", {-1, 1, 12}, Color::White()}, {"Post", {0, 1, 12}, Color::White()},
      {"Post", {1, 1, 12}, Color::White()},
  };
  // One base, one roof and three posts; the sphere adds no child. The count is asserted first
  // because the loop fetches children by index.
  ASSERT_EQ(static_cast<size_t>(root->transform().childCount()), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(i);
    GameObject* o = root->transform().GetChild(static_cast<int>(i))->gameObject();
    EXPECT_EQ(o->name, expected[i].name);
    EXPECT_EQ(o->transform().localPosition, expected[i].position);
    auto* s = o->GetComponent<ShapeRenderer>();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->color, expected[i].color);
  }
  auto* roof = root->transform().GetChild(1)->gameObject()->GetComponent<ShapeRenderer>();
  EXPECT_EQ(roof->kind, Kind::Roof);
  EXPECT_EQ(roof->patternColor, kRed);  // its own factor, not the colour's
  auto* post = root->transform().GetChild(2)->gameObject()->GetComponent<ShapeRenderer>();
  EXPECT_EQ(post->segments, 16);
  EXPECT_EQ(post->offset, Vec3::Zero());
  auto* own = root->GetComponent<ShapeRenderer>();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->kind, Kind::Sphere);
  // A child carries its place in its transform, but the root's shape carries it in offset, {0, 3,
  // 0} plus {0, 0, 10}, as moving the root would move the children too.
  EXPECT_EQ(own->offset, (Vec3{0, 3, 10}));
  EXPECT_EQ(own->color, kRed);
}

}  // namespace
}  // namespace depot::testing
