/*
 * Checks the layer table, ray and overlap queries, and the camera's conversions between window and
 * world. Shapes are placed so that each expected distance follows from a centre and a half size
 * along one axis. The tests narrow a query by length, layer mask, trigger flag or active state and
 * see which collider remains. The camera test goes from pixels to world and back, then casts a ray
 * made from a projected point at a box standing there.
 */
#include <cmath>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/physics.h"
#include "engine/sphere_collider.h"
#include "support/test_world.h"

namespace {

using engine::BoxCollider;
using engine::Camera;
using engine::GameObject;
using engine::LayerMask;
using engine::Physics;
using engine::Ray;
using engine::RaycastHit;
using engine::SphereCollider;
using engine::Vec2;
using engine::Vec3;

class RaycastTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    LayerMask::Define(8, "BurgerTable");
    LayerMask::Define(9, "Exchange Machine");
    LayerMask::Define(10, "Table Money Iade");
  }
  // The box is a unit cube around its position, so a ray along an axis meets an unturned one 0.5
  // before its centre.
  GameObject* Box(const char* name, Vec3 at, int layer, bool trigger = false) {
    GameObject* o = GameObject::Create(name);
    o->transform().localPosition = at;
    o->layer = layer;
    o->AddComponent<BoxCollider>(Vec3{1, 1, 1}, Vec3{}, trigger);
    return o;
  }
};

TEST_F(RaycastTest, LayerTable) {
  EXPECT_EQ(LayerMask::NameToLayer("Exchange Machine"), 9);
  EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
  EXPECT_EQ(LayerMask::NameToLayer("nope"), -1);
  EXPECT_EQ(LayerMask::LayerToName(10), "Table Money Iade");
  // Each name sets the bit of its layer: 256 for layer 8 and 1024 for layer 10, together 1280. An
  // unknown name adds no bit and is logged.
  EXPECT_EQ(LayerMask::GetMask({"BurgerTable", "Table Money Iade"}), (1 << 8) | (1 << 10));
  EXPECT_EQ(LayerMask::GetMask({"nope"}), 0);
  EXPECT_TRUE(Logged("no layer is named 'nope'"));
  EXPECT_FALSE(LayerMask::Define(3, "Mine"));          // built-in range
  EXPECT_FALSE(LayerMask::Define(11, "BurgerTable"));  // name taken
  EXPECT_TRUE(LayerMask::Define(8, "BurgerTable"));    // same again is fine
}

TEST_F(RaycastTest, NearestHitWithinLengthAndMask) {
  GameObject* near = Box("near", {0, 0, 3}, 0);
  GameObject* machine = Box("machine", {0, 0, 6}, LayerMask::NameToLayer("Exchange Machine"));
  // This box is the nearest of the three, so the first cast below also shows that the default mask
  // leaves its layer out.
  Box("ignored", {0, 0, 2}, LayerMask::kIgnoreRaycast);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), near);
  EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.point.z, 2.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-4f);
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100, LayerMask::GetMask("Exchange Machine")));
  EXPECT_EQ(hit.transform(), &machine->transform());
  // The machine's front face is at 6 - 0.5 = 5.5, just beyond a length of 5.
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 5, LayerMask::GetMask("Exchange Machine")));
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, -1}, hit));  // behind
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));   // zero-length direction
  // A miss clears the result, so the machine found earlier must not linger in it.
  EXPECT_EQ(hit.collider, nullptr);
  EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 0));
  // The ray ends at z = 5, short of the machine's face at 5.5, so the only box it could report is
  // the one it starts in.
  EXPECT_FALSE(Physics::Raycast({0, 0, 3}, {0, 0, 1}, hit, 2));  // starts inside "near"
}

TEST_F(RaycastTest, TriggersInactiveAndRotatedShapes) {
  GameObject* t = Box("trigger", {0, 0, 2}, 0, true);
  GameObject* s = GameObject::Create("sphere");
  s->transform().localPosition = {0, 0, 5};
  s->AddComponent<SphereCollider>(1.0f);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_EQ(hit.collider->gameObject(), t);
  // The last argument leaves triggers out, so the ray passes through the box and meets the sphere
  // at 5 - 1 = 4.
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::kInfinity, LayerMask::kEverything, false));
  EXPECT_EQ(hit.collider->gameObject(), s);
  EXPECT_NEAR(hit.distance, 4, 1e-4f);
  t->SetActive(false);
  // Scale multiplies the radius to 2, which brings the sphere's near side to 5 - 2 = 3.
  s->transform().localScale = {2, 2, 2};
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
  EXPECT_NEAR(hit.distance, 3, 1e-4f);
  // A box turned 45 degrees is hit at its edge, sqrt(0.5) before its centre.
  GameObject* d = Box("diamond", {5, 0, 0}, 0);
  d->transform().SetEulerAngles({0, 45, 0});
  ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_NEAR(hit.distance, 5 - std::sqrt(0.5f), 1e-3f);
  EXPECT_EQ(Physics::OverlapSphere({0, 0, 5}, 0.1f).size(), 1u);
  engine::Destroy(s);
  // The destroyed sphere is gone from queries once a frame has run.
  Frames(1);
  EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 0.1f).empty());
}

TEST_F(RaycastTest, CameraProjections) {
  // The portrait window has an aspect of 1080 / 1920 = 0.5625, so a half height of 8 gives a half
  // width of 4.5.
  engine::Screen::SetSize(1080, 1920);
  GameObject* co = GameObject::Create("cam");
  co->tag = "MainCamera";
  auto* cam = co->AddComponent<Camera>();
  co->transform().localPosition = {0, 10, 0};
  co->transform().SetEulerAngles({90, 0, 0});  // looking straight down, up is +z
  EXPECT_EQ(Camera::main(), cam);

  cam->orthographic = true;
  cam->orthographicSize = 8;
  Ray centre = cam->ScreenPointToRay({540, 960});
  EXPECT_NEAR(centre.direction.y, -1, 1e-5f);
  EXPECT_NEAR(centre.origin.x, 0, 1e-4f);
  // The top-left corner of the window: half height 8 up (+z), 8 * aspect left (-x).
  Vec3 corner = cam->ScreenToWorldPoint({0, 0, 10});
  EXPECT_NEAR(corner.x, -8 * 1080.0f / 1920.0f, 1e-3f);
  EXPECT_NEAR(corner.z, 8, 1e-3f);
  EXPECT_NEAR(corner.y, 0, 1e-3f);
  Vec3 back = cam->WorldToScreenPoint(corner);
  EXPECT_NEAR(back.x, 0, 0.01f);
  EXPECT_NEAR(back.y, 0, 0.01f);
  EXPECT_NEAR(back.z, 10, 1e-3f);

  cam->orthographic = false;
  cam->fieldOfView = 90;
  Vec3 top = cam->ScreenToWorldPoint({540, 0, 10});  // tan(45) * 10 up the view
  EXPECT_NEAR(top.z, 10, 1e-3f);
  // The projected pixel has to give a ray back through the same world point, where the target box
  // stands.
  Vec3 s = cam->WorldToScreenPoint({2, 0, -3});
  Ray r = cam->ScreenPointToRay({s.x, s.y});
  RaycastHit hit;
  GameObject* target = GameObject::Create("target");
  target->transform().localPosition = {2, 0, -3};
  target->AddComponent<BoxCollider>(Vec3{0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(Physics::Raycast(r, hit));
  EXPECT_EQ(hit.collider->gameObject(), target);
  // Letterboxed view: the lower half of the window only.
  cam->rect = {0, 0.5f, 1, 0.5f};
  // The origin lies on the view axis, so it lands in the middle of the view: the lower half covers
  // 960 to 1920, and its centre is 1440.
  Vec3 mid = cam->WorldToScreenPoint({0, 0, 0});
  EXPECT_NEAR(mid.y, 1440, 0.01f);
  // An inactive camera no longer counts as the main one, even though it keeps its tag.
  co->SetActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
