/*
 * Feeds hand-built SDL events to the engine and checks the mouse, touch and screen state they lead
 * to. Mouse and finger events are read back through Input after a frame has run, since presses,
 * releases and scrolling are reported for one frame. A window resize is read from Screen at once.
 */
#include "engine/sdl_input.h"

#include <SDL.h>

#include "engine/input.h"
#include "support/test_world.h"

namespace {

using engine::Input;
using engine::TouchPhase;
using engine::Vec2;

class SdlInputTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(500, 1000);
  }
  // SDL gives finger positions as fractions of the window, so on the fixture's 500 by 1000 screen
  // (0.1, 0.2) becomes (50, 200).
  static SDL_Event Finger(uint32_t type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 77;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
};

TEST_F(SdlInputTest, MouseButtonsAndWheel) {
  SDL_Event e{};
  e.type = SDL_MOUSEBUTTONDOWN;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = 10;
  e.button.y = 20;
  engine::FeedSdlEvent(e);
  // SDL_Event is a union, so the wheel fields overwrite those of the button; the press must be fed
  // before the event is reused.
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = 2;
  e.wheel.preciseY = 2;
  // A flipped wheel reports its movement reversed, so 2 has to arrive as -2.
  e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  engine::FeedSdlEvent(e);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), (Vec2{10, 20}));
  EXPECT_FLOAT_EQ(Input::mouseScrollDelta(), -2);
  SDL_Event m{};
  m.type = SDL_MOUSEMOTION;
  m.motion.x = 30;
  m.motion.y = 40;
  engine::FeedSdlEvent(m);
  SDL_Event up{};
  up.type = SDL_MOUSEBUTTONUP;
  up.button.button = SDL_BUTTON_RIGHT;  // button 1: the left stays held
  engine::FeedSdlEvent(up);
  Frames(1);
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_EQ(Input::mouseScrollDelta(), 0);
  EXPECT_EQ(Input::mousePosition(), (Vec2{0, 0}));  // the release carries its own point
}

TEST_F(SdlInputTest, TwoFingersWithSmallIds) {
  engine::FeedSdlEvent(Finger(SDL_FINGERDOWN, 900001, 0.5f, 0.5f));
  engine::FeedSdlEvent(Finger(SDL_FINGERDOWN, 900002, 0.1f, 0.2f));
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // SDL's large finger ids are replaced by small ones, handed out from 0.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).position, (Vec2{50, 200}));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  engine::FeedSdlEvent(Finger(SDL_FINGERMOTION, 900002, 0.2f, 0.2f));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Moved);
  // The move from 0.1 to 0.2 of a width of 500 is 50 pixels.
  EXPECT_EQ(Input::GetTouch(1).deltaPosition, (Vec2{50, 0}));
  engine::FeedSdlEvent(Finger(SDL_FINGERUP, 900001, 0.5f, 0.5f));
  Frames(1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is listed for one frame and then dropped.
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  // A new finger takes the freed id 0.
  engine::FeedSdlEvent(Finger(SDL_FINGERDOWN, 900003, 0.9f, 0.9f));
  Frames(1);
  ASSERT_EQ(Input::touchCount(), 2);
  // Index and id differ here: the finger that stayed keeps id 1 but now comes first, and the new
  // one follows with id 0.
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  engine::FeedSdlEvent(Finger(SDL_FINGERMOTION, 123, 0.9f, 0.9f));  // never went down: ignored
  engine::FeedSdlEvent(Finger(SDL_FINGERUP, 900002, 0.2f, 0.2f));
  engine::FeedSdlEvent(Finger(SDL_FINGERUP, 900003, 0.2f, 0.2f));
  // The first frame reports both touches as ended, the second removes them.
  Frames(2);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, WindowResizeSetsTheScreen) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 720;
  e.window.data2 = 1280;
  engine::FeedSdlEvent(e);
  EXPECT_EQ(engine::Screen::width(), 720);
  EXPECT_EQ(engine::Screen::height(), 1280);
}

}  // namespace
