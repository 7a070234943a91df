/*
 * Runs small presentation components in a test world and reads the transforms and active flags
 * they leave behind. Each test creates its objects, sets the fields it needs before the first
 * frame, advances frames or seconds, and compares the result with a value worked out by hand.
 * Random results are checked by range and repeated; the others have one expected value with a
 * tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "game/presentation/active_duration.h"
#include "game/presentation/discrete_rotation.h"
#include "game/presentation/look_at.h"
#include "game/presentation/random_rotation_on_start.h"
#include "game/presentation/random_scale.h"
#include "game/presentation/sine_wave_scale.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Vec3;

using SmallBehavioursTest = depot::testing::TestWorld;

TEST_F(SmallBehavioursTest, StartTimeVariationsStayWithinTheirRanges) {
  for (int i = 0; i < 20; ++i) {
    GameObject* o = GameObject::Create("Prop");
    o->transform().localScale = {2, 2, 2};
    auto* scale = o->AddComponent<RandomScale>();
    scale->minScaleFactor = 0.5f;
    scale->maxScaleFactor = 1.5f;
    auto* turn = o->AddComponent<RandomRotationOnStart>();
    turn->yAngle = 30;
    Frames(1);
    const Vec3 s = o->transform().localScale;
    // The factor multiplies the scale the object already had: 2 × 0.5 = 1 and 2 × 1.5 = 3.
    EXPECT_GE(s.x, 1.0f);
    EXPECT_LE(s.x, 3.0f);
    EXPECT_EQ(s.x, s.z);  // one draw for every axis
    float yaw = o->transform().localEulerAngles().y;
    // Euler angles are read back between 0 and 360, so a turn of -30 appears as 330 and is brought
    // back here. The upper limit is exclusive: with yAngle 30 the draws run from -30 to 29.
    if (yaw > 180) yaw -= 360;
    EXPECT_GE(yaw, -30.01f);
    EXPECT_LT(yaw, 29.99f);
    EXPECT_NEAR(yaw, std::round(yaw), 1e-3f);  // whole degrees
  }
}

TEST_F(SmallBehavioursTest, SineWaveScalesOnlyTheSelectedAxes) {
  GameObject* o = GameObject::Create("Jet");
  o->transform().localScale = {1, 2, 3};
  auto* wave = o->AddComponent<SineWaveScale>();
  wave->X = false;
  Seconds(0.3);
  // The same clock value the last frame used goes into the formula. At 0.3 s the factor is 1 + 0.1
  // × sin(2.4), about 1.068, which makes y about 2.135, while x keeps its 1.
  const float expected = 1 + 0.1f * std::sin(static_cast<float>(engine::Time::time()) * 8);
  const Vec3 s = o->transform().localScale;
  EXPECT_FLOAT_EQ(s.x, 1);
  EXPECT_NEAR(s.y, 2 * expected, 1e-4f);
  EXPECT_NEAR(s.z, 3 * expected, 1e-4f);
}

TEST_F(SmallBehavioursTest, RealTimeBehavioursRunWhileTheGameIsPaused) {
  GameObject* spinner = GameObject::Create("Spinner");
  spinner->AddComponent<DiscreteRotation>();
  GameObject* popUp = GameObject::Create("PopUp");
  popUp->AddComponent<ActiveDuration>()->Lifetime = 1;
  GameObject* gamePopUp = GameObject::Create("GamePopUp");
  auto* gameTimed = gamePopUp->AddComponent<ActiveDuration>();
  gameTimed->Lifetime = 1;
  gameTimed->UnscaledTime = false;

  engine::Time::SetTimeScale(0);
  Frames(61);  // one real second: six steps of 30 degrees
  const float z = spinner->transform().localEulerAngles().z;
  // Rounding may leave the angle just below a multiple of 30, where fmod gives 29.99 and not 0.
  // Taking 30 off the upper half turns that into -0.01.
  EXPECT_NEAR(std::fmod(z, 30.0f) < 15 ? std::fmod(z, 30.0f) : std::fmod(z, 30.0f) - 30, 0, 0.01f);
  // The margin of 31 lets the spinner be one step early or late, at 150 or 210.
  EXPECT_NEAR(z, 180, 31);
  EXPECT_FALSE(popUp->activeSelf());
  EXPECT_TRUE(gamePopUp->activeSelf());  // game time stands still
}

TEST_F(SmallBehavioursTest, LookAtFacesTheWayTheCameraLooks) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->AddComponent<engine::Camera>();
  cam->transform().SetRotation(engine::Quat::Euler(48, 28, 0));
  GameObject* sign = GameObject::Create("Sign");
  sign->transform().SetPosition({5, 1, 5});
  sign->AddComponent<LookAt>();
  Frames(1);
  const Vec3 a = sign->transform().forward(), b = cam->transform().forward();
  // The dot product of two unit vectors is 1 only when they point the same way. The tolerance
  // allows about 0.8 degrees, and roll about the view axis is not checked.
  EXPECT_NEAR(Vec3::Dot(a, b), 1, 1e-4f);

  // Whatever moves afterwards, the sign faces the camera's way again in the next frame.
  GameObject* stand = GameObject::Create("Stand");
  stand->transform().SetRotation(engine::Quat::Euler(0, 40, 0));
  // The moves add up, each starting from the state the one before left. The last relies on this:
  // turning the stand affects the sign only once it has become its parent.
  const struct {
    const char* what;
    std::function<void()> move;
  } moves[] = {
      {"nothing", [] {}},
      {"the camera turns", [&] { cam->transform().SetRotation(engine::Quat::Euler(30, -60, 0)); }},
      {"the sign moves",
       [&] {
         sign->transform().SetPosition({-3, 2, 8});
       }},
      {"the sign is turned away", [&] { sign->transform().localRotation = engine::Quat::Euler(0, 90, 0); }},
      {"the sign gets a turned parent", [&] { sign->transform().SetParent(&stand->transform(), true); }},
      {"the parent turns", [&] { stand->transform().SetRotation(engine::Quat::Euler(10, -20, 5)); }},
  };
  for (const auto& m : moves) {
    m.move();
    Frames(1);
    EXPECT_NEAR(Vec3::Dot(sign->transform().forward(), cam->transform().forward()), 1, 1e-4f) << m.what;
  }
}

}  // namespace
