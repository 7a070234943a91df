/*
 * Checks rotation, hierarchy and look-at results against poses worked out by hand. Each test
 * creates objects in the world its fixture sets up, changes their transforms through setters or
 * the public local fields, and compares what the getters return with known values. Vectors are
 * compared component by component and rotations by the angle between them, both with a small
 * tolerance. Angles are in degrees throughout.
 */
#include "engine/transform.h"

#include <cmath>

#include "engine/game_object.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Quat;
using engine::Vec3;

void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}
// Different Euler triples can describe one rotation, so rotations are compared by the angle
// between them; less than a twentieth of a degree counts as equal.
void ExpectSameRotation(Quat a, Quat b) { EXPECT_LT(Quat::Angle(a, b), 0.05f); }

class TransformTest : public depot::testing::TestWorld {};

TEST_F(TransformTest, EulerRoundTripsAndAxes) {
  struct Case {
    Vec3 euler;
  } cases[] = {{{0, 0, 0}}, {{30, 0, 0}}, {{0, 270, 0}}, {{10, 20, 30}}, {{350, 100, 5}}, {{-90 + 360, 45, 0}}};
  for (const Case& c : cases) {
    Vec3 back = Quat::Euler(c.euler).EulerAngles();
    // The angles may come back different, above all at pitch 270, where yaw and roll turn about
    // the same line. Only the rotation rebuilt from them has to match.
    ExpectSameRotation(Quat::Euler(back), Quat::Euler(c.euler));
    // Yaw is reported in the range from 0 up to but not including 360, so 270 must not come back
    // as -90.
    EXPECT_GE(back.y, 0);
    EXPECT_LT(back.y, 360);
  }
  // Y turns +z towards +x; X tips +z down; Z rolls +x towards +y.
  ExpectNear(Quat::Euler(0, 90, 0) * Vec3::Forward(), Vec3::Right());
  ExpectNear(Quat::Euler(90, 0, 0) * Vec3::Forward(), {0, -1, 0});
  ExpectNear(Quat::Euler(0, 0, 90) * Vec3::Right(), Vec3::Up());
  GameObject* o = GameObject::Create("o");
  o->transform().SetEulerAngles({0, 90, 0});
  ExpectNear(o->transform().forward(), {1, 0, 0});
  ExpectNear(o->transform().right(), {0, 0, -1});
  ExpectNear(o->transform().up(), {0, 1, 0});
}

TEST_F(TransformTest, HierarchyWorldAndLocal) {
  GameObject* parent = GameObject::Create("p");
  parent->transform().localPosition = {10, 0, 0};
  parent->transform().SetEulerAngles({0, 90, 0});
  parent->transform().localScale = {2, 2, 2};
  GameObject* child = GameObject::Create("c", &parent->transform());
  child->transform().localPosition = {0, 0, 1};
  // The local point (0, 0, 1) is scaled to (0, 0, 2), turned by the 90 degree yaw to (2, 0, 0),
  // then moved by the parent's 10.
  ExpectNear(child->transform().position(), {12, 0, 0});
  ExpectNear(child->transform().lossyScale(), {2, 2, 2});
  child->transform().SetPosition({10, 4, 0});
  // The world offset from the parent is (0, 4, 0); the yaw leaves y alone and the scale of 2
  // halves it.
  ExpectNear(child->transform().localPosition, {0, 2, 0});
  child->transform().SetRotation(Quat::Identity());
  ExpectSameRotation(child->transform().localRotation, Quat::Euler(0, -90, 0));
  ExpectNear(parent->transform().InverseTransformPoint(parent->transform().TransformPoint({1, 2, 3})), {1, 2, 3});
}

TEST_F(TransformTest, ReparentKeepsOrResetsWorldPose) {
  GameObject* a = GameObject::Create("a");
  a->transform().localPosition = {5, 0, 0};
  a->transform().SetEulerAngles({0, 45, 0});
  a->transform().localScale = {2, 2, 2};
  GameObject* kept = GameObject::Create("kept");
  kept->transform().localPosition = {1, 2, 3};
  kept->transform().SetEulerAngles({0, 10, 0});
  kept->transform().SetParent(&a->transform(), true);
  ExpectNear(kept->transform().position(), {1, 2, 3});
  ExpectSameRotation(kept->transform().rotation(), Quat::Euler(0, 10, 0));
  // The parent's scale of 2 has to be cancelled by a local scale of one half.
  ExpectNear(kept->transform().lossyScale(), {1, 1, 1});
  GameObject* local = GameObject::Create("local");
  local->transform().localPosition = {1, 0, 0};
  local->transform().SetParent(&a->transform(), false);
  ExpectNear(local->transform().localPosition, {1, 0, 0});
  // With false the local values stay as they were, so the object moves in the world to wherever
  // the new parent places them.
  ExpectNear(local->transform().position(), a->transform().TransformPoint({1, 0, 0}));
  // Back to the root, keeping the world pose.
  Vec3 before = local->transform().position();
  // The second argument is left out, so this also fixes its default. At the root, local and world
  // position are the same.
  local->transform().SetParent(nullptr);
  ExpectNear(local->transform().localPosition, before);
  // A cycle is refused.
  a->transform().SetParent(&kept->transform());
  // kept is already a child of a, so a must stay at the root.
  EXPECT_EQ(a->transform().parent(), nullptr);
}

TEST_F(TransformTest, RotateLookAtAndBlend) {
  GameObject* o = GameObject::Create("o");
  engine::Transform& t = o->transform();
  t.SetEulerAngles({0, 90, 0});
  t.Rotate({90, 0, 0});  // own x axis (now world -z): forward tips down
  ExpectNear(t.forward(), {0, -1, 0});
  t.SetEulerAngles({0, 90, 0});
  t.Rotate({0, 0, 90}, true);  // world z: forward (+x) rolls to +y
  ExpectNear(t.forward(), {0, 1, 0});

  t.localPosition = {1, 1, 1};
  t.LookAt({1, 1, 5});
  ExpectNear(t.forward(), {0, 0, 1});
  ExpectNear(t.up(), {0, 1, 0});
  t.LookAt({1, 1, 5}, {1, 0, 0});  // a different up turns it about its forward
  ExpectNear(t.forward(), {0, 0, 1});
  ExpectNear(t.up(), {1, 0, 0});
  Quat before = t.rotation();
  t.LookAt(t.position());  // no direction: unchanged
  ExpectSameRotation(t.rotation(), before);
  t.LookAt({1, 10, 1});  // straight up with the default up: still a valid rotation
  ExpectNear(t.forward(), {0, 1, 0});

  Quat a = Quat::Euler(0, 0, 0), b = Quat::Euler(0, 90, 0);
  Quat mid = Quat::Lerp(a, b, 0.5f);
  // Blending the components alone would give a length of about 0.92 here, so the result has to be
  // normalised.
  EXPECT_NEAR(std::sqrt(Quat::Dot(mid, mid)), 1, 1e-5f);
  ExpectSameRotation(mid, Quat::Euler(0, 45, 0));
  // Opposite signs of the same rotation blend the short way.
  Quat negB{-b.x, -b.y, -b.z, -b.w};
  ExpectSameRotation(Quat::Lerp(a, negB, 0.5f), Quat::Euler(0, 45, 0));
  ExpectSameRotation(Quat::Slerp(a, b, 0.25f), Quat::Euler(0, 22.5f, 0));
  EXPECT_NEAR(Quat::Angle(a, b), 90, 1e-3f);
  // The third argument caps the turn: 30 of the 90 degrees.
  ExpectSameRotation(Quat::RotateTowards(a, b, 30), Quat::Euler(0, 30, 0));
  t.RotateAround({0, 0, 0}, Vec3::Up(), 90);
  // The difference goes the short way through 360, giving 20 and not -340.
  EXPECT_NEAR(engine::math::DeltaAngle(350, 10), 20, 1e-4f);
}

}  // namespace
