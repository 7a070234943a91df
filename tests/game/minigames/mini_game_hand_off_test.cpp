// The way into and out of a mini-game, the city's result panel and the
// letterboxed view.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/prefs.h"
#include "engine/scene_manager.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/money_format.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/core/new_station_model.h"
#include "game/minigames/burger_camera.h"
#include "game/minigames/mini_game_after.h"
#include "game/minigames/mini_game_return.h"
#include "support/test_world.h"

namespace {

// Covers what surrounds a mini-game: the panel that turns stars into money, the way back to the
// city and the shape of the view. The fixture makes a fresh set of game data live and creates a
// wallet on it. Tests of the panel store the stars and the source in PlayerPrefs, activate the
// panel, which reads them, and compare the wallet's balance before and after. PlayerPrefs is the
// link between the scenes, so its values have to be in place before the panel opens or the return
// is called.
class HandOffTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The data goes live before the wallet is created, so the wallet has its figures from the
    // start.
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = engine::GameObject::Create("GameManager")->AddComponent<GameHandler>();
  }
  void TearDown() override {
    // The world is taken down while the data is still live, and only then is the raw pointer
    // cleared. It must not outlast the fixture, which owns the data.
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  // A result panel as the city builds it: inactive until its dialog opens.
  MiniGameAfter* Panel() {
    engine::GameObject* canvas = engine::CreateCanvas();
    engine::GameObject* panel = engine::CreateUiObject("After_Mg", &canvas->transform());
    // Switched off before the component is added, so that opening it later is what fills the
    // texts, by which time the labels are connected.
    panel->SetActive(false);
    auto* after = panel->AddComponent<MiniGameAfter>();
    auto label = [&](const char* name) {
      return engine::AddText(engine::CreateUiObject(name, &panel->transform()), {});
    };
    after->Description = label("Description");
    after->DescriptionCount = label("DescriptionCount");
    after->ButtonText = label("ButtonText");
    after->MultiText = label("MultiText");
    return after;
  }

  // Keeps the data alive for as long as LiveGameData points at it.
  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
};

TEST_F(HandOffTest, TheResultPanelOffersStarsTimesEightAndTheEntrysMultiplier) {
  const double pps = wallet->ProfitPerSecond();
  ASSERT_GT(pps, 0);
  struct Case {
    int source, multi;
  } cases[] = {{1, 3}, {2, 4}, {3, 6}, {0, 1}, {7, 1}};
  // Nine stars times eight gives 72 seconds of profit. At a profit of 10 a second that is 720, and
  // source 3 raises the button's offer to 4320. Sources outside 1 to 3 leave the reward as it is.
  for (const Case& c : cases) {
    engine::PlayerPrefs::SetInt("TicketStarAmount", 9);
    engine::PlayerPrefs::SetInt("miniGameEnded", 1);
    engine::PlayerPrefs::SetInt("MiniGameSource", c.source);
    MiniGameAfter* after = Panel();
    after->gameObject()->SetActive(true);
    EXPECT_EQ(after->Description->text, "You got this x9 stars!");
    // Text and count are checked before a frame has run, so activation alone must set them; the
    // multiplier and the other labels get one frame.
    EXPECT_DOUBLE_EQ(after->count, pps * 72);
    Frames(1);
    EXPECT_EQ(after->multi, c.multi) << c.source;
    EXPECT_EQ(after->DescriptionCount->text, MoneyFormat::Default(pps * 72));
    EXPECT_EQ(after->ButtonText->text, MoneyFormat::Default(pps * 72 * c.multi));
    EXPECT_EQ(after->MultiText->text, "x" + std::to_string(c.multi));
    // The default of -1 tells a stored 0 from a missing key: the panel uses the stars up by
    // writing 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("TicketStarAmount", -1), 0);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded", -1), 0);
    after->gameObject()->SetActive(false);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MiniGameSource", -1), 0);
  }
}

TEST_F(HandOffTest, ThePanelPaysThePlainRewardOrTheAdvertisementsInItsPlace) {
  engine::PlayerPrefs::SetInt("TicketStarAmount", 5);
  engine::PlayerPrefs::SetInt("MiniGameSource", 3);
  MiniGameAfter* after = Panel();
  int paid = 0;
  after->onPaid = [&paid] { ++paid; };
  after->gameObject()->SetActive(true);
  Frames(1);
  const double base = after->count;
  // The steps run in order on one panel, so paidAfter is a running count. With 5 stars the base is
  // 40 seconds of profit; a completed advertisement pays 6 times that, 240 in all, not the base on
  // top of it.
  struct Step {
    void (*act)(MiniGameAfter*);
    double gained;
    int paidAfter;
  } steps[] = {
      {[](MiniGameAfter* a) { a->CompleteMethod(false); }, 0, 0},
      {[](MiniGameAfter* a) { a->Show_AD(); }, 0, 0},  // no advertisement service: nothing
      {[](MiniGameAfter* a) { a->CompleteMethod(true); }, base * 6, 1},
      {[](MiniGameAfter* a) { a->Close(); }, base, 2},
  };
  for (const Step& s : steps) {
    // Read anew for each step, with nothing but the step between the two readings, so the
    // difference is that step's own payment.
    const double before = wallet->CurrentBalance;
    s.act(after);
    EXPECT_DOUBLE_EQ(wallet->CurrentBalance - before, s.gained);
    EXPECT_EQ(paid, s.paidAfter);
  }
}

TEST_F(HandOffTest, NoStarsPayNothing) {
  MiniGameAfter* after = Panel();
  after->gameObject()->SetActive(true);
  Frames(1);
  const double before = wallet->CurrentBalance;
  after->Close();
  EXPECT_EQ(after->Description->text, "You got this x0 stars!");
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, before);
}

TEST_F(HandOffTest, LeavingAMiniGameLoadsTheStoredCity) {
  struct Case {
    int stored;  // -1: missing
    int loaded;
  } cases[] = {{-1, 0}, {3, 3}, {0, 0}, {99, 0}, {-5, 0}};
  // Registers empty scenes 0 to 12. Scene 10 serves as the mini-game, while 99 and -5 have no
  // scene and must fall back to 0.
  for (int i = 0; i < 13; ++i) engine().RegisterScene(i, "Scene" + std::to_string(i), [](engine::Scene&) {});
  for (const Case& c : cases) {
    // Clears the city of the previous case and also its miniGameEnded flag, so the check below
    // sees what this return wrote.
    engine::PlayerPrefs::DeleteAll();
    if (c.stored != -1) engine::PlayerPrefs::SetInt("ActiveCityId", c.stored);
    engine().LoadScene(10);
    Frames(1);
    MiniGameReturn::SceneLoader();
    Frames(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().buildIndex(), c.loaded) << c.stored;
    EXPECT_EQ(engine::PlayerPrefs::GetInt("miniGameEnded"), 1);
  }
}

TEST_F(HandOffTest, TheViewKeepsNineBySixteen) {
  struct Case {
    float w, h;
    engine::ViewRect r;
  } cases[] = {
      {1080, 1920, {0, 0, 1, 1}},           // exactly 9:16: the whole screen
      {1080, 2400, {0, 0.1f, 1, 0.8f}},     // taller: bars above and below
      {1440, 1920, {0.125f, 0, 0.75f, 1}},  // wider: bars left and right
      {0, 0, {0, 0, 1, 1}},
  };
  // For 1080 x 2400, 9:16 needs a height of 1920, which is 0.8 of the screen, and the remaining
  // 0.2 is split into two bars of 0.1. For 1440 x 1920 the width needed is 1080, or 0.75, with
  // 0.125 on each side. A screen of size zero gives the full rectangle.
  for (const Case& c : cases) {
    const engine::ViewRect r = BurgerCamera::Letterbox(c.w, c.h);
    EXPECT_NEAR(r.x, c.r.x, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.y, c.r.y, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.width, c.r.width, 1e-5f) << c.w << "x" << c.h;
    EXPECT_NEAR(r.height, c.r.height, 1e-5f) << c.w << "x" << c.h;
  }
}

}  // namespace
