/*
 * Runs small text scripts through the script player and checks what the game sees of them. The
 * fixture sets the screen size and adds a component that logs pointer presses and releases as
 * Input reports them. Most tests load a script, let frames pass, then compare that log with the
 * player's error list and finished state; the parser is also called directly. A command that fails
 * while running adds an error, and the script goes on to its end.
 */
#include "engine/script_player.h"

#include <string>
#include <vector>

#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::Input;
using engine::ScriptPlayer;
using engine::Vec2;
using engine::Vec3;

// Records pointer presses and releases as the game would see them.
struct PointerLog : engine::Component {
  // 'D' is a press and 'U' a release; the time is the engine's time in the frame whose Update saw
  // it.
  struct Entry {
    char what;
    Vec2 at;
    double time;
  };
  std::vector<Entry> entries;
  // The press is tested first, so a press and release seen in one frame would be logged in that
  // order.
  void Update() override {
    if (Input::GetMouseButtonDown(0)) entries.push_back({'D', Input::mousePosition(), engine::Engine::Get().time()});
    if (Input::GetMouseButtonUp(0)) entries.push_back({'U', Input::mousePosition(), engine::Engine::Get().time()});
  }
};

class ScriptPlayerTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::Screen::SetSize(540, 960);
    log = GameObject::Create("log")->AddComponent<PointerLog>();
  }
  PointerLog* log = nullptr;
};

TEST_F(ScriptPlayerTest, ParseErrorsCarryLineNumbers) {
  struct Case {
    const char* text;
    const char* error;  // empty: parses
  } cases[] = {
      {"# only a comment\n\n   \n", ""},
      {"at 1 tap Exchange Machine\nat 2 hold \"Level Up\" 0.5\nat 3 tap-screen 540 960\nat 4 screenshot a b.png", ""},
      {"at 1 tap\n", "line 1: tap needs an object name"},
      {"\n\nat x tap A\n", "line 3: the time must be"},
      {"at -1 tap A", "line 1: the time must be"},
      {"at 1 hold A", "line 1: hold needs an object name and a duration"},
      {"at 1 hold A -2", "line 1: hold needs"},
      {"at 1 tap-screen 5", "line 1: tap-screen needs two numbers"},
      {"at 1 tap-screen 5 6 7", "line 1: tap-screen needs two numbers"},
      {"at 1 jump A", "line 1: unknown command 'jump'"},
      {"tap A", "line 1: expected 'at SECONDS COMMAND'"},
      {"at inf tap A", "line 1: the time must be"},
      {"at 1e308 tap A", "line 1: the time must be"},
      {"at 31536000 tap A", ""},
      {"at 31536001 tap A", "line 1: the time must be"},
      {"at 1 hold A 1e300", "line 1: hold needs"},
      {"at 1 screenshot", "line 1: screenshot needs a file name"},
  };
  for (const Case& c : cases) {
    std::vector<engine::ScriptCommand> out;
    std::vector<std::string> errors;
    bool ok = ScriptPlayer::Parse(c.text, out, errors);
    if (*c.error == 0) {
      EXPECT_TRUE(ok) << c.text << (errors.empty() ? "" : errors[0]);
    } else {
      ASSERT_FALSE(ok) << c.text;
      ASSERT_EQ(errors.size(), 1u);
      // rfind with position 0 can only match at the start, so the table needs to give just the
      // beginning of each message.
      EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
      EXPECT_TRUE(out.empty());
    }
  }
  std::vector<engine::ScriptCommand> out;
  std::vector<std::string> errors;
  ASSERT_TRUE(ScriptPlayer::Parse("at 3 tap B\nat 1 hold \"Level Up\" 0.5\n", out, errors));
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].name, "Level Up");  // time order
  // Sorting by time must keep the source line: this command is second in the text but first to
  // run.
  EXPECT_EQ(out[0].line, 2);
  EXPECT_FLOAT_EQ(out[0].duration, 0.5f);
  // One bad line rejects the whole script, including the good line before it.
  EXPECT_FALSE(ScriptPlayer::Get().Load("at 1 tap A\nat 2 bad\n"));
  EXPECT_TRUE(Logged("line 2: unknown command 'bad'"));
  EXPECT_FALSE(ScriptPlayer::Get().loaded());
}

TEST_F(ScriptPlayerTest, TapScreenMapsTheReferenceCanvas) {
  auto& sp = ScriptPlayer::Get();
  // Both taps are due at the same time, yet one pointer can't press twice at once, so they must
  // run one after the other.
  ASSERT_TRUE(sp.Load("at 0.5 tap-screen 1080 480\nat 0.5 tap-screen 0 0\n"));
  Seconds(1.0);
  ASSERT_EQ(log->entries.size(), 4u);
  EXPECT_EQ(log->entries[0].what, 'D');
  // The window is 540 wide and script coordinates are halved here, so 1080 480 becomes 540 240.
  EXPECT_EQ(log->entries[0].at, (Vec2{540, 240}));
  EXPECT_GE(log->entries[0].time, 0.5);
  EXPECT_LT(log->entries[0].time, 0.5 + 2.5 * kFrame);
  EXPECT_EQ(log->entries[1].what, 'U');
  EXPECT_GT(log->entries[1].time, log->entries[0].time);  // a frame apart
  EXPECT_EQ(log->entries[2].what, 'D');                   // the second tap waited for the release
  EXPECT_EQ(log->entries[2].at, (Vec2{0, 0}));
  EXPECT_TRUE(sp.finished());
  EXPECT_FALSE(sp.failed());
}

TEST_F(ScriptPlayerTest, TapAndHoldNamedObjects) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  auto* c = cam->AddComponent<engine::Camera>();
  c->orthographic = true;
  cam->transform().localPosition = {0, 10, 0};
  cam->transform().SetEulerAngles({90, 0, 0});
  GameObject* bus = GameObject::Create("Bus");
  bus->transform().localPosition = {0, 0, 0};
  bus->AddComponent<engine::BoxCollider>(Vec3{1, 1, 1}, Vec3{0, 0, 2});  // centre 2 up the screen
  GameObject* button = GameObject::Create("Play Button");
  auto& sp = ScriptPlayer::Get();
  // The button has no collider, so the resolver supplies its screen point. Returning nullopt
  // leaves the other objects, such as Bus, to be found by other means.
  sp.AddResolver([button](GameObject& o) -> std::optional<Vec2> {
    if (&o == button) return Vec2{100, 200};
    return std::nullopt;
  });
  // The third command finds no object, so it adds an error and no presses. That leaves four
  // entries: a press and a release for each of the first two.
  ASSERT_TRUE(sp.Load("at 0.1 tap Bus\nat 0.2 hold Play Button 0.5\nat 0.3 tap Nobody\n"));
  Seconds(1.5);
  ASSERT_EQ(log->entries.size(), 4u);
  // Bus is tapped at the centre of its collider as the camera projects it, not at the object's own
  // origin.
  Vec3 expect = c->WorldToScreenPoint({0, 0, 2});
  EXPECT_NEAR(log->entries[0].at.x, expect.x, 1e-3f);
  EXPECT_NEAR(log->entries[0].at.y, expect.y, 1e-3f);
  // Screen y grows downwards, and 480 is half the height of 960.
  EXPECT_LT(log->entries[0].at.y, 480);  // above the centre of the window
  EXPECT_EQ(log->entries[2].at, (Vec2{100, 200}));
  // The gap between press and release is the hold's duration, give or take two frames.
  EXPECT_NEAR(log->entries[3].time - log->entries[2].time, 0.5, 2 * kFrame);
  ASSERT_EQ(sp.errors().size(), 1u);
  EXPECT_EQ(sp.errors()[0], "line 3: no visible object named 'Nobody'");
  EXPECT_TRUE(sp.finished());
}

TEST_F(ScriptPlayerTest, ScreenshotHook) {
  auto& sp = ScriptPlayer::Get();
  ASSERT_TRUE(sp.Load("at 0 screenshot a.png\nat 0.1 screenshot b.png\n"));
  // Three frames end before 0.1 s, so only the first screenshot comes due while no hook is set.
  Frames(3);
  ASSERT_EQ(sp.errors().size(), 1u);
  EXPECT_EQ(sp.errors()[0], "line 1: screenshots are not available in this run");
  std::vector<std::string> shots;
  sp.SetScreenshotHook([&](const std::string& f) {
    shots.push_back(f);
    // Returning false reports that the file could not be written, which must turn into an error
    // for that line.
    return false;
  });
  Seconds(0.2);
  // The first screenshot is not tried again once a hook exists; its command is already spent.
  EXPECT_EQ(shots, (std::vector<std::string>{"b.png"}));
  EXPECT_EQ(sp.errors().back(), "line 2: screenshot b.png could not be written");
}

}  // namespace
