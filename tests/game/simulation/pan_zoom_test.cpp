#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "game/simulation/pan_zoom.h"
#include "support/test_world.h"

namespace {

using engine::InputFeed;
using engine::Vec2;
using engine::Vec3;

class PanZoomTest : public depot::testing::TestWorld {
 protected:
  // A rig with a camera looking straight down, so the ground point under the
  // screen centre is the rig's own x and z.
  PanZoom* MakeRig(float minX = -20, float maxX = 20, float minZ = -20, float maxZ = 20) {
    rig = engine::GameObject::Create("CameraRig");
    engine::GameObject* camObject = engine::GameObject::Create("Main Camera", &rig->transform());
    camObject->tag = "MainCamera";
    camObject->transform().localPosition = {0, 30, 0};
    camObject->transform().localRotation = engine::Quat::Euler(90, 0, 0);
    camera = camObject->AddComponent<engine::Camera>();
    camera->orthographic = true;
    camera->orthographicSize = 5;
    rig->SetActive(false);
    auto* pz = rig->AddComponent<PanZoom>();
    pz->cam = camera;
    pz->MinX = minX;
    pz->MaxX = maxX;
    pz->MinY = minZ;
    pz->MaxY = maxZ;
    rig->SetActive(true);
    return pz;
  }
  engine::GameObject* rig = nullptr;
  engine::Camera* camera = nullptr;
};

TEST_F(PanZoomTest, StartsAtFourFifthsOfTheWidestZoomWithBoundsHoldingTheView) {
  auto* pz = MakeRig(-1, 1, -1, 1);
  EXPECT_FLOAT_EQ(camera->orthographicSize, 6.4f);
  EXPECT_FLOAT_EQ(pz->MaxY, 5.0f);  // widened to the first view: height 10
  EXPECT_FLOAT_EQ(pz->MinY, -5.0f);
  EXPECT_FLOAT_EQ(pz->MaxX, 5.0f * camera->aspect());
}

TEST_F(PanZoomTest, PinchingApartByAHundredPixelsZoomsInByOneNeverPastTheMinimum) {
  MakeRig();
  Frames(1);
  InputFeed::FingerDown(0, {400, 900});
  InputFeed::FingerDown(1, {600, 900});
  Frames(1);
  InputFeed::FingerMove(0, {350, 900});
  InputFeed::FingerMove(1, {650, 900});
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, 5.4f, 1e-4f);
  for (int step = 1; step <= 8; ++step) {
    InputFeed::FingerMove(0, {350.0f - 50 * step, 900});
    InputFeed::FingerMove(1, {650.0f + 50 * step, 900});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(camera->orthographicSize, 1.0f);
}

TEST_F(PanZoomTest, DraggingAtTheWidestZoomStopsExactlyAtTheBounds) {
  auto* pz = MakeRig();
  camera->orthographicSize = 8;
  Frames(1);
  // Drag the world far to the right and down: the rig moves left and up.
  InputFeed::PointerDown({540, 960});
  Frames(1);
  for (int i = 1; i <= 20; ++i) {
    InputFeed::PointerMove({540.0f + 200 * i, 960.0f + 200 * i});
    Frames(1);
  }
  const Vec3 p = rig->transform().position();
  EXPECT_FLOAT_EQ(p.x, pz->MinX + pz->width / 2);
  EXPECT_FLOAT_EQ(p.z, pz->MaxY - pz->height / 2);
  InputFeed::PointerUp({0, 0});
  Frames(1);
}

TEST_F(PanZoomTest, AnAspectChangeMakesRoomForTheWidestViewButKeepsTheScenesOwnBounds) {
  struct Case {
    float sceneHalfWidth;
    bool keepsScene;
  };
  for (const Case c : {Case{100, true}, Case{1, false}}) {
    SCOPED_TRACE(c.sceneHalfWidth);
    engine::Screen::SetSize(1080, 1920);
    auto* pz = MakeRig(-c.sceneHalfWidth, c.sceneHalfWidth);
    Frames(1);
    engine::Screen::SetSize(1920, 1080);
    Frames(1);
    const float expected = c.keepsScene ? c.sceneHalfWidth : 8 * camera->aspect();
    EXPECT_FLOAT_EQ(pz->MaxX, expected);
    EXPECT_FLOAT_EQ(pz->MinX, -expected);
    // Back to portrait: a narrow window still pans as far as the scene reaches.
    engine::Screen::SetSize(540, 960);
    Frames(1);
    EXPECT_FLOAT_EQ(pz->MaxX, c.keepsScene ? c.sceneHalfWidth : 8 * camera->aspect());
    engine::Destroy(rig);
    Frames(1);
  }
}

TEST_F(PanZoomTest, APinchAcrossTheScreenSpansAWideZoomRange) {
  // The city's range: 12 to 31.25. Spreading two fingers by 700 pixels (most
  // of a phone's width) goes from the widest view to the closest.
  auto* pz = MakeRig();
  pz->zoomOutMin = 12;
  pz->zoomOutMax = 31.25f;
  camera->orthographicSize = 31.25f;
  Frames(1);
  InputFeed::FingerDown(0, {190, 900});
  InputFeed::FingerDown(1, {890, 900});
  Frames(1);
  InputFeed::FingerMove(0, {140, 900});
  InputFeed::FingerMove(1, {940, 900});
  Frames(1);
  EXPECT_NEAR(camera->orthographicSize, 31.25f - 100 * 0.01f * 19.25f / 7, 1e-3f);
  for (int step = 1; step <= 6; ++step) {
    InputFeed::FingerMove(0, {140.0f - 60 * step, 900});
    InputFeed::FingerMove(1, {940.0f + 60 * step, 900});
    Frames(1);
  }
  EXPECT_FLOAT_EQ(camera->orthographicSize, 12.0f);
  InputFeed::FingerUp(0, {0, 0});
  InputFeed::FingerUp(1, {0, 0});
  Frames(1);
}

}  // namespace
