// The upgrade sheet's x1 / x10 / Max switch in the city as the game builds
// it, played through real taps, at the network's normal fill and with none.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/prefs.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/progression/buy_amount.h"
#include "game/progression/guided_tutorial.h"
#include "game/progression/upgrades_manager.h"
#include "game/ui/buy_button.h"
#include "support/city_game.h"

namespace {

class BuyAmountSwitch : public depot::testing::CityGame {
 protected:
  void SetUp() override {
    CityGame::SetUp();
    // A player past the guided tutorial, whose pop-ups would cover the sheet.
    engine::PlayerPrefs::SetInt("state", 10);
  }

  static std::string TextOf(const std::string& name) { return Named(name)->GetComponent<engine::Text>()->text; }
  static BuyButton& Ticket() { return *Named("BusTicketBuyButton")->GetComponent<BuyButton>(); }
  static std::string PriceText() { return Ticket()._text->text; }
  static double Balance() { return GameHandler::instance->CurrentBalance; }
  static uint64_t Bits(double d) { return std::bit_cast<uint64_t>(d); }
};

TEST_F(BuyAmountSwitch, TenBuysWhatTheBalanceCoversAndTheChoiceOutlivesARestart) {
  for (const std::optional<float> fill : {std::optional<float>(), std::optional<float>(0.0f)}) {
    SCOPED_TRACE(fill ? "no fill" : "normal fill");
    OpenCity(0, fill);
    Tap("BusPanelButton");
    EXPECT_EQ(TextOf("BuyAmountText"), "Buy x1");

    // Three ticket levels and half of the fourth; the first bus, and with it
    // the first fare, is seconds away.
    NewBusModel bus = *UpgradesManager::ActiveCity()->Bus;
    const int32_t level = bus.TicketLevel;
    double price[4];
    for (double& p : price) {
      p = bus.TicketNextCost();
      bus.TicketLevel += 1;
    }
    const double balance = price[0] + price[1] + price[2] + price[3] / 2;
    GameHandler::instance->SetBalance(balance);
    EXPECT_EQ(PriceText(), MoneyFormat::Default(price[0])) << "x1 reads as it always has";

    Tap("BuyAmountButton");
    EXPECT_EQ(TextOf("BuyAmountText"), "Buy x10");
    EXPECT_EQ(PriceText(), "x3 " + MoneyFormat::Default(price[0] + price[1] + price[2]));
    ASSERT_EQ(Bits(Balance()), Bits(balance)) << "no fare came in between";
    Tap("BusTicketBuyButton");
    EXPECT_EQ(UpgradesManager::ActiveCity()->Bus->TicketLevel, level + 3);
    EXPECT_EQ(Bits(Balance()), Bits(balance - price[0] - price[1] - price[2])) << "paid level by level";
    EXPECT_EQ(PriceText(), "x1 " + MoneyFormat::Default(price[3])) << "short of the next level: its price, greyed";
    EXPECT_TRUE(Ticket().canNotBuySprite.IsOn(*Named("BusTicketBuyButton")->GetComponent<engine::Image>()));

    Tap("BuyAmountButton");
    EXPECT_EQ(TextOf("BuyAmountText"), "Buy Max");
    Seconds(9);  // the game's own periodic save writes the preferences
    Restart();
    OpenCity(0, fill);
    Tap("BusPanelButton");
    EXPECT_EQ(TextOf("BuyAmountText"), "Buy Max");
    EXPECT_EQ(Ticket().LevelLimit(), BuyAmount::kMaxLevels);
    Tap("BuyAmountButton");
    EXPECT_EQ(TextOf("BuyAmountText"), "Buy x1");
    EXPECT_EQ(Ticket().LevelLimit(), 1);
    engine::PlayerPrefs::Save();
    Restart();
  }
}

// The guided tutorial's bus-seats step waits for a seat upgrade; a x10 tap
// is one, whatever the number of levels it buys.
TEST_F(BuyAmountSwitch, ATenTapCompletesTheTutorialsSeatStep) {
  engine::PlayerPrefs::SetInt(GuidedTutorial::kStateKey, 3);  // resumes at the bus-seats step
  engine::PlayerPrefs::SetInt(BuyAmount::kPrefKey, static_cast<int>(BuyAmount::Mode::Ten));
  OpenCity(0);
  GuidedTutorial& tutorial = *GuidedTutorial::instance.Get();
  ASSERT_EQ(tutorial.popUpIndex, 4);
  for (int i = 0; i < 600 && !tutorial.popUps[4]->activeInHierarchy(); ++i) Frames(1);
  ASSERT_TRUE(tutorial.popUps[4]->activeInHierarchy());
  Seconds(3);  // until the pop-up may be dismissed
  Tap("BusPanelButton");
  const int32_t seats = UpgradesManager::ActiveCity()->Bus->CapacityLevel;
  GameHandler::instance->SetBalance(1e6);
  EXPECT_EQ(TextOf("BuyAmountText"), "Buy x10");
  Tap("BusCapacityBuyButton");
  EXPECT_EQ(UpgradesManager::ActiveCity()->Bus->CapacityLevel, seats + 10);
  Frames(2);
  EXPECT_EQ(tutorial.popUpIndex, 5);
}

}  // namespace
