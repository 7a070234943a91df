// The burger counter played through its real scene: levels, recipes, bins,
// the overflow end, the time-out, the tutorial, the customer's timings and a
// whole visit back to the city.
#include <gtest/gtest.h>

#include <vector>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "game/core/build_index.h"
#include "game/minigames/burger_character.h"
#include "game/minigames/burger_manager.h"
#include "game/minigames/hamburger_tutorial_controller.h"
#include "game/minigames/maker_items.h"
#include "game/minigames/star_panel_controller.h"
#include "game/minigames/total_star_panel_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

using T = BurgerItemsType;
using B = IngredientBin;

// Drives the real scene: Load opens it with chosen preferences, WaitForOrder runs time until the
// till is open, and Place or Bin then act as the player. Most tests follow that order, because the
// counter refuses ingredients before the order opens.
class BurgerCounterTest : public depot::testing::TestWorld {
 protected:
  // The mini-game statics live for the process; each test starts a fresh visit.
  void SetUp() override {
    TestWorld::SetUp();
    TotalStarPanelController::currentLevelSecretStarAmount = 0;
    StarPanelController::failureTimerOn = false;
    StarPanelController::failureTimerTime = 0;
  }
  void TearDown() override {
    TotalStarPanelController::currentLevelSecretStarAmount = 0;
    // Restores the 20 s countdown that the time-out test counts on.
    StarPanelController::totalTime = 20;
    TestWorld::TearDown();
  }
  // The preferences and screen size are set before the scene loads, so its objects find them when
  // they start. The ASSERT ends only this helper, not the test that called it.
  void Load(int level, bool tutorialDone = true) {
    engine::PlayerPrefs::SetInt("BurgerLevel", level);
    engine::PlayerPrefs::SetInt("HamburgerTutorial", tutorialDone ? 1 : 0);
    engine::Screen::SetSize(540, 960);
    RegisterGameScenes();
    // The call engine() is the fixture's accessor; before :: the same word can only name the
    // namespace, so both uses stand side by side.
    engine().LoadScene(build_index::kBurger);
    Frames(1);
    ASSERT_TRUE(BurgerManager::instance);
  }
  // The customer reaches the till 2 s after it starts.
  void WaitForOrder() {
    // The extra 0.1 s keeps the check clear of the exact moment the order opens.
    Seconds(2.1);
    ASSERT_TRUE(Counter().OrderOpen());
  }
  BurgerManager& Counter() { return *BurgerManager::instance.Get(); }
  // Null when there is no object named Character, so callers that dereference it directly rely on
  // a customer being present.
  BurgerCharacter* Customer() {
    engine::GameObject* o = engine::GameObject::Find("Character");
    return o ? o->GetComponent<BurgerCharacter>() : nullptr;
  }
  // The name must exist in the loaded scene, as the result of Find is used without a check.
  MakerItems* Bin(const char* name) { return engine::GameObject::Find(name)->GetComponent<MakerItems>(); }
  // Feeds the counter directly, bypassing the bins and their clickable state.
  void Place(std::initializer_list<B> layers) {
    for (B b : layers) Counter().Clicked(b);
  }
};

// Levels above 39 wrap in steps of 30, the length of the run from 10 to 39: 45 reads as 15, and 40
// as 10.
TEST_F(BurgerCounterTest, LevelsRunToThirtyNineThenCycleFromTen) {
  struct Case {
    int stored, reads, after;
  } cases[] = {{1, 1, 2}, {38, 38, 39}, {39, 39, 10}, {45, 15, 16}};
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt("BurgerLevel", c.stored);
    EXPECT_EQ(BurgerManager::GetSetLevel(), c.reads) << c.stored;
    // Reading also writes the wrapped level back, so the stored 45 has become 15.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("BurgerLevel"), c.reads) << c.stored;
    BurgerManager::GetSetLevel(BurgerManager::GetSetLevel() + 1);
    EXPECT_EQ(BurgerManager::GetSetLevel(), c.after) << c.stored;
  }
}

TEST(BurgerRecipeTest, ABurgerMatchesLayerByLayer) {
  const std::vector<T> dietMeatCheese = {T::BreadCarbonBot, T::Meat, T::Cheese, T::BreadCarbonTop};
  struct Case {
    std::vector<T> burger;
    bool right;
  } cases[] = {
      {{T::BreadCarbonBot, T::Meat, T::Cheese, T::BreadCarbonTop}, true},
      {{T::BreadCarbonBot, T::Meat, T::Cheese, T::BreadNormalTop}, false},  // wrong top bread
      {{T::BreadCarbonBot, T::Meat, T::BreadCarbonTop}, false},             // shorter
      {{T::BreadNormalBot, T::Meat, T::Cheese, T::BreadCarbonTop}, false},  // wrong bottom
      {{}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(BurgerManager::Matches(c.burger, dietMeatCheese), c.right);
  // A burger with more layers than its recipe fails too, here against an empty one.
  EXPECT_FALSE(BurgerManager::Matches({T::BreadNormalBot, T::BreadNormalTop}, {}));
}

TEST_F(BurgerCounterTest, TheRecipeOfTheStoredLevelDecidesTheResult) {
  // Level 39 plays recipe 39: diet bread, pickle, onion, meat, cheese, tomato, lettuce.
  Load(39);
  WaitForOrder();
  Place({B::DietBread, B::Pickle, B::Onion, B::Meat, B::Cheese, B::Tomato, B::Lettuce, B::DietBread});
  // The second bread closes the burger, and the order with it.
  EXPECT_FALSE(Counter().OrderOpen());
  ASSERT_NE(Customer(), nullptr);
  EXPECT_TRUE(Customer()->isWin);
  // Long enough for a satisfied customer to leave and report, which takes about 6 s; the level,
  // the rounds and the stars change only then.
  Seconds(7.5);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BurgerLevel"), 10);  // after 39 comes 10
  EXPECT_EQ(BurgerManager::roundsLeft, 9);
  EXPECT_EQ(TotalStarPanelController::GetSetTotalSavedStarAmount(), 3);
}

// Press goes through the bin, Clicked straight to the counter, and both must refuse a filling
// without bread. A refused press leaves the bin clickable, while a successful one locks it and
// holds an item.
TEST_F(BurgerCounterTest, BinsGiveNothingBeforeTheOrderOrFillingsBeforeBread) {
  Load(1);
  MakerItems* bread = Bin("BreadBin");
  MakerItems* meat = Bin("MeatBin");
  bread->Press();  // the customer is still walking in: bins are locked
  EXPECT_FALSE(bread->currentItem);
  WaitForOrder();
  meat->Press();
  EXPECT_FALSE(meat->currentItem);
  EXPECT_TRUE(meat->clickable);
  Counter().Clicked(B::Meat);
  EXPECT_FALSE(Counter().currentItem);
  bread->Press();
  EXPECT_TRUE(bread->currentItem);
  EXPECT_FALSE(bread->clickable);
}

TEST_F(BurgerCounterTest, PointerGesturesOnABin) {
  struct Case {
    const char* name;
    bool toTray;  // drag onto the tray, else a tap (or a drag to the sky when `sky`)
    bool sky;
    size_t layers;
  } cases[] = {{"tap", false, false, 1}, {"drag onto the tray", true, false, 1}, {"drag into the sky", false, true, 0}};
  for (const Case& c : cases) {
    // A fresh engine per gesture: the interface's hit list of a scene that
    // was laid out outlives a reload until the next layout.
    Restart();
    Load(1);
    WaitForOrder();
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    // Projects a world point to pixels, so the gestures hit the objects wherever the camera puts
    // them.
    auto screen = [cam](engine::Vec3 world) {
      const engine::Vec3 p = cam->WorldToScreenPoint(world);
      return engine::Vec2{p.x, p.y};
    };
    const engine::Vec2 bin =
        screen(engine::GameObject::Find("BreadBin")->transform().position() + engine::Vec3{0, 0.9f, 0});
    engine::InputFeed::PointerDown(bin);
    Frames(1);
    ASSERT_TRUE(Bin("BreadBin")->currentItem) << c.name;
    if (c.toTray || c.sky) {
      const engine::Vec2 to = c.sky ? engine::Vec2{270, 40} : screen({0, 1.1f, 1.6f});
      // Moves a fifth of the way per frame, so the drag is seen as movement over several frames
      // and not as one jump.
      for (int i = 1; i <= 5; ++i) {
        engine::InputFeed::PointerMove(bin + (to - bin) * (static_cast<float>(i) / 5.0f));
        Frames(1);
      }
      engine::InputFeed::PointerUp(to);
    } else {
      engine::InputFeed::PointerUp(bin);
    }
    Frames(1);
    EXPECT_EQ(Counter().currentItems.size(), c.layers) << c.name;
    // Gives the bin time to drop its item and unlock. All three gestures must end in the same
    // resting state, with no dragged object left over.
    Seconds(0.2);
    EXPECT_FALSE(Bin("BreadBin")->currentItem) << c.name;
    EXPECT_TRUE(Bin("BreadBin")->clickable) << c.name;
    EXPECT_EQ(engine::GameObject::Find("Dragged"), nullptr) << c.name;
  }
}

TEST_F(BurgerCounterTest, TheSeventeenthFillingClosesTheOrderAsWrong) {
  Load(1);
  WaitForOrder();
  Counter().Clicked(B::Bread);
  // Even steps add cheese and odd ones meat. All 16 fit on the bread; the next filling ends the
  // order.
  for (int i = 0; i < 16; ++i) Counter().Clicked(i % 2 ? B::Meat : B::Cheese);
  EXPECT_TRUE(Counter().OrderOpen());
  Counter().Clicked(B::Lettuce);
  EXPECT_FALSE(Counter().OrderOpen());
  EXPECT_FALSE(Customer()->isWin);
  for (const auto& bin : MakerItems::All()) EXPECT_FALSE(bin->clickable);
}

TEST_F(BurgerCounterTest, AClosedOrderTakesNoMoreLayers) {
  Load(1);
  WaitForOrder();
  Place({B::Bread, B::Meat, B::Bread});
  ASSERT_FALSE(Counter().OrderOpen());
  const size_t layers = Counter().currentItems.size();
  MakerItems* bread = Bin("BreadBin");
  bread->Press();
  EXPECT_FALSE(bread->currentItem);
  // Also tries the counter without a bin, then a second check of the result; neither may change
  // the layers.
  Counter().Clicked(B::Bread);
  Counter().CheckResults();
  EXPECT_EQ(Counter().currentItems.size(), layers);
  // Waits in case a delayed unlock would make the bin clickable again after the order has closed.
  Seconds(0.5);
  EXPECT_FALSE(bread->clickable);
}

// The missing breads are added when time runs out: both for an empty tray, only the top one for
// bread and meat. The second burger then matches recipe 1 and still earns one star.
TEST_F(BurgerCounterTest, ATimeOutServesBreadOnBread) {
  struct Case {
    std::vector<B> placed;
    std::vector<T> served;
    bool right;
  } cases[] = {
      {{}, {T::BreadNormalBot, T::BreadNormalTop}, false},
      {{B::Bread, B::Meat}, {T::BreadNormalBot, T::Meat, T::BreadNormalTop}, true},  // recipe 1, at one star
  };
  for (const Case& c : cases) {
    Load(1);
    WaitForOrder();
    for (B b : c.placed) Counter().Clicked(b);
    // At 37.5 s after the wait the order must still be open; one second later it must be closed.
    Seconds(3 + 20 + 14.5);  // slide, countdown, then the grace period
    ASSERT_TRUE(Counter().OrderOpen());
    Seconds(1);
    EXPECT_FALSE(Counter().OrderOpen());
    EXPECT_EQ(Counter().currentItems, c.served);
    EXPECT_EQ(Customer()->isWin, c.right);
    EXPECT_FALSE(StarPanelController::failureTimerOn);
    Seconds(2);
    EXPECT_EQ(TotalStarPanelController::GetSetTotalSavedStarAmount(), c.right ? 1 : 0);
    // Clears the preferences, so the next case does not start from what this one stored.
    engine::PlayerPrefs::DeleteAll();
  }
}

TEST_F(BurgerCounterTest, TheTutorialTakesBreadMeatBread) {
  Load(1, false);
  ASSERT_TRUE(HamburgerTutorialController::tutorialOn);
  WaitForOrder();
  EXPECT_EQ(HamburgerTutorialController::counter, 1);
  ASSERT_NE(engine::GameObject::FindWithTag("TutorialHand"), nullptr);
  // The counter moves on only for the ingredient it expects: bread takes it from 1 to 2, meat to
  // 3, bread to 4. Other offers leave it unchanged, even a second bread at step 2.
  struct Step {
    B offered;
    int counterAfter;
  } steps[] = {{B::DietBread, 1}, {B::Bread, 2},     {B::Onion, 2}, {B::Bread, 2},
               {B::Meat, 3},      {B::DietBread, 3}, {B::Bread, 4}};
  for (const Step& s : steps) {
    Counter().Clicked(s.offered);
    EXPECT_EQ(HamburgerTutorialController::counter, s.counterAfter) << static_cast<int>(s.offered);
  }
  EXPECT_FALSE(HamburgerTutorialController::tutorialOn);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("HamburgerTutorial"), 1);
  EXPECT_EQ(engine::GameObject::FindWithTag("TutorialHand"), nullptr);
  EXPECT_TRUE(Customer()->isWin);
}

TEST_F(BurgerCounterTest, TheCustomerOpensTheOrderAtTwoSecondsAndShowsItsLevel) {
  Load(12);
  Seconds(1.9);
  EXPECT_FALSE(Counter().OrderOpen());
  EXPECT_FALSE(Bin("BreadBin")->clickable);
  Seconds(0.2);
  EXPECT_TRUE(Counter().OrderOpen());
  EXPECT_TRUE(Bin("BreadBin")->clickable);
  const auto& pictures = Customer()->LevelItems;
  // Levels count from 1 and pictures from 0, so level 12 shows only index 11.
  for (size_t i = 0; i < pictures.size(); ++i) EXPECT_EQ(pictures[i]->activeSelf(), i == 11) << i;
}

// The two times bracket the report: a right burger is reported between 5.95 and 6.2 s, a wrong one
// 0.9 s later.
TEST_F(BurgerCounterTest, AWrongBurgerKeepsTheCustomerLonger) {
  struct Case {
    bool right;
    double notYet, reported;  // seconds after the hand-over
  } cases[] = {{true, 5.95, 6.2}, {false, 6.85, 7.1}};
  for (const Case& c : cases) {
    Load(1);
    WaitForOrder();
    if (c.right)
      Place({B::Bread, B::Meat, B::Bread});
    else
      Place({B::Bread, B::Bread});
    Seconds(c.notYet);
    EXPECT_EQ(BurgerManager::roundsLeft, 10) << c.right;
    // Runs only the remainder, 0.25 s in the first case, so the total since the hand-over equals
    // reported.
    Seconds(c.reported - c.notYet);
    EXPECT_EQ(BurgerManager::roundsLeft, 9) << c.right;
    engine::PlayerPrefs::DeleteAll();
  }
}

TEST_F(BurgerCounterTest, TenOrdersEndTheVisitAndReturnToTheCity) {
  engine::PlayerPrefs::SetInt("ActiveCityId", 0);
  Load(1);
  int loads = 0;
  // Stops early if the counter is gone, and the count of 10 below then fails.
  for (int order = 0; order < 10 && BurgerManager::instance; ++order) {
    WaitForOrder();
    Place({B::Bread, B::Bread});
    // Just past the 7.1 s by which even a wrong burger has been reported, so the next customer can
    // start.
    Seconds(7.2);
    ++loads;
  }
  EXPECT_EQ(loads, 10);
  // Ten orders of plain bread still move the level from 1 to 11, so progress does not depend on a
  // right burger.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("BurgerLevel"), 11);
  EXPECT_EQ(BurgerManager::roundsLeft, 0);
  EXPECT_NE(engine::GameObject::Find("EndGamePanel"), nullptr);
  // The end panel stays up for a while before the boot scene loads, so the scene is checked only
  // after this wait.
  Seconds(2.1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded"), 1);
  EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), build_index::kBoot);
}

}  // namespace
