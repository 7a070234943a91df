// The exchange desk played through on its own scene: a customer walks in,
// the pile goes into the machine, the drawer pays the amount, the pay-back
// goes to the table, and the customer leaves satisfied. With
// DEPOT_SCREENSHOT_DIR set the pictures are kept there for a look.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/camera.h"
#include "engine/game_object.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/render/renderer.h"
#include "engine/ui/text.h"
#include "game/core/build_index.h"
#include "game/minigames/exchange_character.h"
#include "game/minigames/exchange_drawer.h"
#include "game/minigames/exchange_drawer_money.h"
#include "game/minigames/exchange_manager.h"
#include "game/minigames/exchange_money_parent.h"
#include "game/minigames/exchange_office.h"
#include "game/minigames/exchange_pay_back_parent.h"
#include "game/minigames/exchange_tutorial_controller.h"
#include "game/scenes/game_scenes.h"
#include "support/test_world.h"

namespace {

class ExchangeSceneTest : public depot::testing::TestWorld {
 protected:
  void Shot(const std::string& name) {
    const char* keep = std::getenv("DEPOT_SCREENSHOT_DIR");
    const std::string dir = keep && *keep ? std::string(keep) : dataDir();
    const std::string path = dir + "/" + name + ".png";
    EXPECT_TRUE(engine().Service<engine::Renderer>().Screenshot(path, 540, 960)) << path;
    EXPECT_GT(std::filesystem::file_size(path), 1000u) << path;
  }

  void Load(bool tutorialDone) {
    engine::Screen::SetSize(540, 960);
    if (tutorialDone) engine::PlayerPrefs::SetInt("ExchangeTutorial", 1);
    RegisterGameScenes();
    engine().LoadScene(build_index::kExchange);
    Frames(2);
  }

  // Runs until the phase is reached or `limit` seconds have passed.
  bool WaitFor(GameStatus status, double limit = 10) {
    for (double t = 0; t < limit; t += 0.05) {
      if (ExchangeManager::gameStatus == status) return true;
      Seconds(0.05);
    }
    return ExchangeManager::gameStatus == status;
  }

  static ExchangeDrawerMoney* Slot(int index) {
    for (const auto& s : ExchangeDrawerMoney::All())
      if (s->index == index) return s.Get();
    return nullptr;
  }

  // Pays one note from a slot into the machine; false when the slot refused.
  bool Pay(int index) {
    ExchangeDrawerMoney* slot = Slot(index);
    if (!slot || !slot->Press()) return false;
    slot->DropIntoMachine();
    Seconds(0.8);
    return true;
  }

  // The customer's pile goes into the machine and the drawer opens.
  void CountPile() {
    ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
    Seconds(0.8);
    engine::GameObject* pile = engine::GameObject::Find("MoneyParent");
    ASSERT_NE(pile, nullptr);
    pile->GetComponent<ExchangeMoneyParent>()->DropIntoMachine();
    ASSERT_TRUE(WaitFor(GameStatus::PayFromDrawer));
    Seconds(1.5);
    ASSERT_TRUE(ExchangeDrawer::isOpen);
  }
};

std::string Display() {
  ExchangeOffice* office = ExchangeOffice::instance.Get();
  return office && office->text ? office->text->text : std::string();
}

TEST_F(ExchangeSceneTest, AnExactPayBackMakesTheCustomerHappyAndCountsDown) {
  Load(true);
  ASSERT_TRUE(ExchangeManager::instance);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("ExchangeTotalGameCount"), 6);
  EXPECT_EQ(engine::GameObject::Find("RoundsPanelText")->GetComponent<engine::Text>()->text, "6 / 6");
  Seconds(1.0);
  Shot("exchange_walk_in");
  CountPile();
  const int needed = ExchangeManager::neededTotalAmount;
  EXPECT_GE(needed, 150);
  EXPECT_LE(needed, 299);
  EXPECT_EQ(ExchangeMoneyParent::totalAmount, needed);
  EXPECT_NE(ExchangeManager::selectedDrawerMoneyType, ExchangeCharacter::moneyType);
  // The counted notes went into the machine: none is left drawn beside the
  // pay-back pile that builds on it.
  engine::GameObject* counted = engine::GameObject::FindIncludingInactive("MoneyParent");
  ASSERT_NE(counted, nullptr);
  ASSERT_FALSE(counted->transform().children().empty());
  for (engine::Transform* note : counted->transform().children())
    EXPECT_FALSE(note->gameObject()->activeInHierarchy()) << note->gameObject()->name << " is still on the machine";
  Shot("exchange_drawer_open");
  // Largest notes first pays any amount exactly.
  const int faces[] = {1, 5, 10, 50, 100};
  int left = needed;
  for (int slot = 4; slot >= 0; --slot)
    while (left >= faces[slot]) {
      ASSERT_TRUE(Pay(slot)) << "slot " << slot;
      left -= faces[slot];
    }
  EXPECT_EQ(ExchangeManager::totalAmount, needed);
  EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
  EXPECT_EQ(Display(), std::to_string(needed) + " / " + std::to_string(needed));
  Shot("exchange_pay_back");
  engine::GameObject* payBack = engine::GameObject::Find("GeriOdemeParent");
  ASSERT_NE(payBack, nullptr);
  payBack->GetComponent<ExchangePayBackParent>()->GoToTable();
  EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::CustomerComing);
  Seconds(9);
  EXPECT_EQ(ExchangeManager::instance->winCount, 1);
  EXPECT_EQ(ExchangeManager::instance->loseCount, 0);
  EXPECT_EQ(engine::GameObject::Find("RoundsPanelText")->GetComponent<engine::Text>()->text, "5 / 6");
  Shot("exchange_next_customer");
}

// The whole exchange with the pointer alone, as a player does it.
TEST_F(ExchangeSceneTest, ThePointerDragsThePileTheNotesAndThePayBack) {
  Load(true);
  ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
  Seconds(0.8);
  engine::Camera* cam = engine::Camera::main();
  ASSERT_NE(cam, nullptr);
  auto screen = [cam](engine::Vec3 world) {
    const engine::Vec3 p = cam->WorldToScreenPoint(world);
    return engine::Vec2{p.x, p.y};
  };
  auto drag = [this](engine::Vec2 from, engine::Vec2 to) {
    engine::InputFeed::PointerDown(from);
    Frames(1);
    for (int i = 1; i <= 6; ++i) {
      engine::InputFeed::PointerMove(from + (to - from) * (static_cast<float>(i) / 6.0f));
      Frames(1);
    }
    engine::InputFeed::PointerUp(to);
    Frames(1);
  };
  const auto at = [](const char* name) { return engine::GameObject::Find(name)->transform().position(); };
  const engine::Vec2 machine = screen(at("ExchangeMachine"));
  drag(screen(at("MoneyParent")), machine);
  ASSERT_TRUE(WaitFor(GameStatus::PayFromDrawer)) << "the pile went into the machine";
  Seconds(1.5);
  const int needed = ExchangeManager::neededTotalAmount;
  const int faces[] = {1, 5, 10, 50, 100};
  int left = needed;
  for (int slot = 4; slot >= 0; --slot)
    while (left >= faces[slot]) {
      const int before = ExchangeManager::totalAmount;
      drag(screen(at(("DrawerSlot" + std::to_string(slot)).c_str())), machine);
      ASSERT_EQ(ExchangeManager::totalAmount, before + faces[slot]) << "slot " << slot;
      Seconds(0.8);
      left -= faces[slot];
    }
  ASSERT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
  Frames(2);
  // A drop in the air puts the pile back; one on the mat hands it over.
  drag(screen(at("GeriOdemeParent")), {270, 60});
  EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::PayBackOntoTable);
  Frames(2);
  drag(screen(at("GeriOdemeParent")), screen(at("MoneyTable")));
  EXPECT_EQ(ExchangeManager::gameStatus, GameStatus::CustomerComing);
  Seconds(9);
  EXPECT_EQ(ExchangeManager::instance->winCount, 1);
}

TEST_F(ExchangeSceneTest, TheFirstVisitShowsTheTutorialHand) {
  Load(false);
  EXPECT_TRUE(ExchangeTutorialController::tutorialOn);
  ASSERT_TRUE(WaitFor(GameStatus::NotesOnTable));
  EXPECT_EQ(ExchangeManager::neededTotalAmount, 151);
  Seconds(1.5);
  ASSERT_NE(engine::GameObject::FindWithTag("TutorialHand"), nullptr);
  Shot("exchange_tutorial");
}

}  // namespace
