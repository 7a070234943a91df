// Purchase buttons and the small widgets: what a tap charges, how an
// unaffordable price looks, prices on labels, level gates, the fill bar.
#include "game/ui/buy_button.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/persist_data.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;

// Drives a purchase button through taps, balance changes and level changes, and reads the outcome
// off its widgets. The fixture creates the wallet and the game data first; Make then builds a
// button whose purchase action only raises a counter, so a test can tell the charge from the
// purchase. The two sprites share a shape and differ in colour, so only the colour separates the
// affordable look from the other.
const UiSprite kCan{"rounded", engine::Color::Rgb(0x00ff00)};
const UiSprite kCannot{"rounded", engine::Color::Rgb(0x808080)};

class BuyButtonTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    wallet = GameObject::Create("GameManager")->AddComponent<GameHandler>();
    GameObject::Create("PersistData")->AddComponent<PersistData>();
    // Comes after PersistData is added, so that starting coins do not end up in the expected
    // balances. Tests that set no balance rely on this zero.
    wallet->SetBalance(0);  // a new game starts with some coins
  }

  // The object stays inactive while components and fields are filled in, then is enabled once,
  // complete. All buttons of one test count into the same bought member.
  BuyButton* Make(BuyButton::Behaviour behaviour = BuyButton::Behaviour::SpriteChange,
                  BuyButton::Currency currency = BuyButton::Currency::Coins) {
    GameObject* o = GameObject::Create("TestBuyButton");
    o->SetActive(false);  // configured before it first enables, as a scene sets it up
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    auto* b = o->AddComponent<BuyButton>();
    b->currency = currency;
    b->_text = GameObject::Create("Price", &o->transform())->AddComponent<engine::Text>();
    b->BehaviourWhenCanNotBuy = behaviour;
    b->canNotBuySprite = kCannot;
    b->buyMethod = [this] { ++bought; };
    b->canBuySprite = kCan;
    o->SetActive(true);
    Frames(1);  // Start attaches the tap handler
    return b;
  }
  // Both helpers dereference the lookup unchecked, so they fit only objects that carry these
  // components, as those from Make do.
  static engine::Image& ImageOf(engine::Component* b) { return *b->GetComponent<engine::Image>(); }
  static engine::Button& ButtonOf(engine::Component* b) { return *b->GetComponent<engine::Button>(); }

  GameHandler* wallet = nullptr;
  int bought = 0;
};

// One tap: the balance before it, the price, whether the purchase runs and what is left. With 249
// against a price of 250 nothing runs and 249 stays.
struct ChargeCase {
  const char* name;
  double balance;
  double price;
  bool buys;
  double balanceAfter;
};
// Cases print as their name, not as raw bytes.
void PrintTo(const ChargeCase& c, std::ostream* os) { *os << c.name; }

class BuyButtonChargeTest : public BuyButtonTest, public ::testing::WithParamInterface<ChargeCase> {};

TEST_P(BuyButtonChargeTest, ATapChargesThenBuysOrRefreshes) {
  const ChargeCase c = GetParam();
  wallet->SetBalance(c.balance);
  BuyButton* b = Make();
  b->SetAmount(c.price);
  ButtonOf(b).Click();
  EXPECT_EQ(bought, c.buys ? 1 : 0);
  EXPECT_DOUBLE_EQ(wallet->CurrentBalance, c.balanceAfter);
  // A SpriteChange button stays tappable and shows whether the next tap buys.
  EXPECT_TRUE(ButtonOf(b).interactable);
  // The look is judged by what is left after the tap. Paying 250 out of 250 leaves 0, so the
  // button already shows the unaffordable sprite although the purchase went through; a free one
  // still shows the affordable sprite at 0.
  EXPECT_TRUE((wallet->CanBuy(c.price) ? kCan : kCannot).IsOn(ImageOf(b)));
}

// The last argument makes the row's name part of the test's name, so a new row needs a unique name
// without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Prices, BuyButtonChargeTest,
                         ::testing::Values(ChargeCase{"ExactlyTheBalance", 250, 250, true, 0},
                                           ChargeCase{"OneCoinShort", 249, 250, false, 249},
                                           ChargeCase{"Free", 40, 0, true, 40},
                                           ChargeCase{"FreeWithNothing", 0, 0, true, 0}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(BuyButtonTest, TheLookFollowsTheBalance) {
  BuyButton* b = Make();
  b->SetAmount(100);
  EXPECT_TRUE(kCannot.IsOn(ImageOf(b)));
  // No frame runs before the next check, so the button has to follow the change of balance itself.
  // The 100 coins meet the price exactly, which must count as enough.
  wallet->AddToBalance(100, false);
  EXPECT_TRUE(kCan.IsOn(ImageOf(b)));

  BuyButton* gated = Make(BuyButton::Behaviour::Interactable);
  gated->SetAmount(1000);
  EXPECT_FALSE(ButtonOf(gated).interactable);
  wallet->AddToBalance(900, false);
  EXPECT_TRUE(ButtonOf(gated).interactable);
}

TEST_F(BuyButtonTest, PriceLabels) {
  BuyButton* b = Make();
  b->showCoinSprite = true;
  b->SetAmount(1500);
  // The coin flag puts a second tag in front of the one the amount carries anyway; with the flag
  // off, one tag remains.
  EXPECT_EQ(b->_text->text, "<sprite=0><sprite=0>1.5K");
  b->showCoinSprite = false;
  b->SetAmount(1234);
  EXPECT_EQ(b->_text->text, "<sprite=0>1.2K");

  auto* gems = Make(BuyButton::Behaviour::SpriteChange, BuyButton::Currency::Gems);
  gems->showCoinSprite = true;
  gems->SetAmount(25);
  // Amounts below a thousand are not shortened, and a gem price has a single tag even with the
  // flag on.
  EXPECT_EQ(gems->_text->text, "<sprite=1>25");
}

TEST_F(BuyButtonTest, ALevelDependentButtonShowsFromItsLevel) {
  NewGameDataModel& data = *LiveGameData::Get();
  data.Player->Level = 4;
  // Plenty of coins, so a hidden or disabled button below can only be due to the level.
  wallet->SetBalance(1e6);
  BuyButton* b = Make(BuyButton::Behaviour::Interactable);
  b->IsLevelDependentToShow = true;
  b->SetRequiredLevel(5);
  b->gameObject()->SetActive(false);  // level dependence is taken up when enabled
  b->gameObject()->SetActive(true);
  EXPECT_FALSE(ButtonOf(b).enabled());
  EXPECT_FALSE(ImageOf(b).enabled());
  // The parts are switched off one by one while the button's own object stays active; the event
  // raised below brings them back.
  EXPECT_FALSE(b->_text->gameObject()->activeSelf());

  data.Player->Level = 5;
  // The level was written straight into the data, so the test raises the event itself.
  BuyButton::LevelChangeEvent().Invoke();
  EXPECT_TRUE(ButtonOf(b).enabled());
  EXPECT_TRUE(ImageOf(b).enabled());
  EXPECT_TRUE(b->_text->gameObject()->activeSelf());
  EXPECT_TRUE(ButtonOf(b).interactable);
}

TEST_F(BuyButtonTest, AGreyedButtonGetsItsColourBackAfterBeingHidden) {
  NewGameDataModel& data = *LiveGameData::Get();
  data.Player->Level = 9;
  const engine::Color orange = engine::Color::Rgb(0xff8a3d);
  BuyButton* b = Make(BuyButton::Behaviour::Interactable);
  b->IsLevelDependentToShow = true;
  b->gameObject()->SetActive(false);
  // Painted while hidden, so orange is the colour the button finds when it is enabled.
  ImageOf(b).color = orange;
  b->gameObject()->SetActive(true);
  b->SetAmount(500);  // cannot pay: grey
  EXPECT_NE(ImageOf(b).color, orange);
  b->gameObject()->SetActive(false);  // say its panel closes while it is grey
  b->gameObject()->SetActive(true);
  // This makes the price of 500 just affordable. Had the button taken the grey it wore when
  // enabled again for its normal colour, it would stay grey here.
  wallet->SetBalance(500);
  EXPECT_EQ(ImageOf(b).color, orange);
}

TEST_F(BuyButtonTest, GemButtonsChargeGems) {
  wallet->SetGemBalance(30);
  auto* b = Make(BuyButton::Behaviour::SpriteChange, BuyButton::Currency::Gems);
  b->SetAmount(30);
  ButtonOf(b).Click();
  EXPECT_EQ(bought, 1);
  EXPECT_EQ(wallet->CurrentGemBalance, 0);
  // The first tap spent all 30 gems, so this one must be refused and the count stays at 1. The
  // coin balance is 0 throughout, so coins cannot have paid.
  ButtonOf(b).Click();
  EXPECT_EQ(bought, 1);
  EXPECT_TRUE(kCannot.IsOn(ImageOf(b)));
}

}  // namespace
