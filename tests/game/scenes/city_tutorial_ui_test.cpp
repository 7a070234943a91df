// The first step of the guided tutorial as a new player meets it: its hand
// is on a passenger who is walking in view, never on an empty plaza, and its
// bubble keeps off the road the buses drive on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/camera.h"
#include "engine/input.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/presentation/world_anchor.h"
#include "game/simulation/pedestrian_movement.h"
#include "support/city_game.h"

namespace {

class CityTutorialUi : public depot::testing::CityGame {};

TEST_F(CityTutorialUi, TheFirstStepsHandIsOnAWalkingPassengerAndItsBubbleAboveTheRoad) {
  // Set before the city opens; the bubble's limit and the in-view check below are written in
  // pixels of this 540 x 960 screen.
  engine::Screen::SetSize(540, 960);
  OpenCity(0);
  for (int i = 0; i < 60 * 30 && !Shown("TutorialPopUp1"); ++i) Frames(1);
  ASSERT_TRUE(Shown("TutorialPopUp1"));

  // The layout is brought up to date first, so that the rectangle read next is the current one.
  engine::UI::RefreshLayout();
  const engine::Rect bubble = Named("TutorialPopUp1")
                                  ->transform()
                                  .Find("Bubble")
                                  ->gameObject()
                                  ->GetComponent<engine::RectTransform>()
                                  ->screenRect();
  // Screen y grows downward here, so yMax is the bubble's lower edge and must lie above pixel 432
  // (960 * 0.45).
  EXPECT_LT(bubble.yMax(), 960 * 0.45f) << "the bubble stays in the upper part, above the road";

  WorldAnchor* hand = Named("PassengerHand")->GetComponent<WorldAnchor>();
  bool pointed = false;
  for (int i = 0; i < 60 * 30 && Shown("TutorialPopUp1"); ++i) {
    Frames(1);
    engine::GameObject* target = hand->target.Get();
    const bool shown = Shown("PassengerHand") && hand->content->activeSelf();
    // Frames with the hand hidden are skipped, since it may then have no target. A hand that never
    // showed would pass the loop unchecked, which is why `pointed` is asserted at the end.
    if (!shown) continue;
    ASSERT_NE(target, nullptr);
    const PedestrianMovement* passenger = target->GetComponent<PedestrianMovement>();
    ASSERT_NE(passenger, nullptr) << "the hand is on a passenger";
    EXPECT_FALSE(passenger->wasInStation);
    const engine::Vec3 at = engine::Camera::main()->WorldToScreenPoint(target->transform().position());
    EXPECT_TRUE(at.x > 0 && at.x < 540 && at.y > 0 && at.y < 960) << "and the passenger is in view";
    // The first frame with the hand showing is kept as a picture, if the environment variable
    // names a directory.
    if (!pointed) {
      pointed = true;
      if (const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR"); keep && *keep)
        engine().Service<engine::Renderer>().Screenshot(std::string(keep) + "/tutorial_step1.png", 540, 960);
    }
  }
  EXPECT_TRUE(pointed) << "a passenger came into view while the step was up";
}

}  // namespace
