// The upgrade manager: station building steps, buildings, caps and the
// prices it puts on the buy buttons.
#include "game/progression/upgrades_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/game_object.h"
#include "engine/particle_effect.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/game_handler.h"
#include "game/core/new_game_data_model.h"
#include "game/feedback/ui_feedback.h"
#include "game/persistence/persist_data.h"
#include "game/rewards/boost_manager.h"
#include "game/ui/buy_button.h"
#include "support/price_button.h"
#include "support/test_world.h"

using depot::testing::ButtonOf;

namespace {

using engine::GameObject;

// Wires one UpgradesManager to six building objects, an effect and its buy buttons. A press runs
// from the button through buyMethod into Buy with the button's purchase kind. That changes the
// active city and then the prices and visibility of the buttons. Tests that check payment set a
// balance and use Clicked, while others call buyMethod or the manager directly.
class UpgradesManagerTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // The counters are reached through static functions and do not belong to this world, so sounds
    // from an earlier test must not count here.
    UiFeedback::ResetCounters();
    // The wallet and the saved state exist before the manager, whose first update at the end of
    // SetUp prices the buttons from that state.
    GameObject::Create("GameManager")->AddComponent<GameHandler>();
    GameObject::Create("PersistData")->AddComponent<PersistData>();
    manager = GameObject::Create("UpgradesManager")->AddComponent<UpgradesManager>();
    for (size_t i = 0; i < 6; ++i) {
      GameObject* b = GameObject::Create("StationBuilding" + std::to_string(i + 1));
      // The buildings start hidden, so a visible one later is the manager's doing. Index i belongs
      // to station type i + 1.
      b->SetActive(false);
      manager->StationBuilding[i] = b;
    }
    GameObject* particle = GameObject::Create("StationUpgradeParticle");
    particles = particle->AddComponent<engine::ParticleEffect>();
    manager->StationUpgradeParticle = particle;
    // The buttons are wired before the first frame, so the opening update can already set their
    // prices. Some purchases get two views, sheet and overview, which must be hidden together.
    manager->Views(Purchase::NextStation).sheet = Buy("NextStationBuyButton", Purchase::NextStation);
    manager->Views(Purchase::NextStation).overview = Buy("NextStationBuyButton2", Purchase::NextStation);
    manager->Views(Purchase::GasTank).sheet = Buy("GasTankBuyButton", Purchase::GasTank);
    manager->Views(Purchase::GasTank).overview = Buy("GasTankBuyButton2", Purchase::GasTank);
    manager->Views(Purchase::StationCapacity).sheet = Buy("StationCapacityBuyButton", Purchase::StationCapacity);
    manager->Views(Purchase::StationCapacity).overview = Buy("StationCapacityBuyButton2", Purchase::StationCapacity);
    manager->Views(Purchase::BusTicket).sheet = Buy("BusTicketBuyButton", Purchase::BusTicket);
    manager->Views(Purchase::Trees).sheet = Buy("TreesBuyButton", Purchase::Trees);
    Frames(1);  // Start: UpdateAll
  }

  BuyButton* Buy(const std::string& name, Purchase kind) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    GameObject* label = GameObject::Create(name + "Text", &o->transform());
    auto* b = o->AddComponent<BuyButton>();
    b->_text = label->AddComponent<engine::Text>();
    // The lambda copies the manager pointer and the kind, so it does not hold on to the fixture
    // itself. No price is set here, because the amount comes from the manager.
    b->buyMethod = [m = manager, kind] { m->Buy(kind); };
    return b;
  }

  NewCityModel& City() { return *UpgradesManager::ActiveCity(); }
  GameHandler& Wallet() { return *GameHandler::instance.Get(); }
  static bool Shown(const engine::Ref<BuyButton>& b) { return b->gameObject()->activeSelf(); }

  UpgradesManager* manager = nullptr;
  engine::ParticleEffect* particles = nullptr;
};

TEST_F(UpgradesManagerTest, TheFirstStationStepOfANewCity) {
  NewCityModel& city = City();
  EXPECT_EQ(city.Station->StationBuildingType, 1);
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.0f);
  EXPECT_EQ(city.Station->CapacityMultiplier2, 1.0f);
  EXPECT_EQ(city.People->AttractionMultiplier, 1.0f);
  EXPECT_TRUE(manager->StationBuilding[0]->activeSelf());
  EXPECT_EQ(manager->HintTerm(), "bus_capacity_ticket");

  // The cost at index 0 pays for the step from type 1 to type 2, so the price index is the current
  // type minus one. After the purchase the button therefore shows index 1.
  const double price = city.Station->StationBuildingTypeCosts[0];
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::NextStation).sheet)->_amount, price);
  // A balance equal to the price must be enough and leave exactly 0.
  Wallet().SetBalance(price);  // exactly the price
  // The effect may already have played during setup, so the check below looks at the difference.
  const uint32_t effectsBefore = particles->playCount();
  UiFeedback::ResetCounters();
  ButtonOf(manager->Views(Purchase::NextStation).sheet)->Clicked();

  EXPECT_EQ(Wallet().CurrentBalance, 0);
  EXPECT_EQ(city.Station->StationBuildingType, 2);
  EXPECT_FALSE(manager->StationBuilding[0]->activeSelf());
  EXPECT_TRUE(manager->StationBuilding[1]->activeSelf());
  EXPECT_EQ(particles->playCount(), effectsBefore + 1);
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::Unlock));
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.05f);
  // The hint announces the following step, not the one just bought. Type 3 raises
  // CapacityMultiplier2 to 1.05, which matches the station term and the value "5".
  EXPECT_EQ(manager->HintTerm(), "bus_capacity_station");
  EXPECT_EQ(manager->HintValue(), "5");
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::NextStation).sheet)->_amount, city.Station->StationBuildingTypeCosts[1]);
}

TEST_F(UpgradesManagerTest, TheSixthBuildingIsTheLastAndReplacesTheBillboardFactor) {
  NewCityModel& city = City();
  manager->Unlock(Purchase::Billboard);
  EXPECT_EQ(city.People->DensityMultiplier, 1.0f * 1.1f);
  // Five steps lead from type 1 to type 6.
  for (int i = 0; i < 5; ++i) manager->BuyNextStationBuilding();
  Frames(1);
  EXPECT_EQ(city.Station->StationBuildingType, 6);
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::NextStation).sheet)));
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::NextStation).overview)));
  EXPECT_TRUE(manager->StationBuilding[5]->activeSelf());
  // The last building's factor takes the place of the billboard's 1.1. Multiplying the two would
  // give about 1.265 instead of 1.15.
  EXPECT_EQ(city.People->DensityMultiplier, 1.15f);
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.15f);
  EXPECT_EQ(city.Station->CapacityMultiplier2, 1.15f);

  // A further step (say from a stray call) changes nothing.
  manager->BuyNextStationBuilding();
  EXPECT_EQ(city.Station->StationBuildingType, 6);
  EXPECT_TRUE(Logged("already the last"));
}

TEST_F(UpgradesManagerTest, StationTypeFactorsFollowTheTypeEveryFrame) {
  NewCityModel& city = City();
  const struct {
    int type;
    float capacity2;
  } cases[] = {{1, 1.0f}, {2, 1.0f}, {3, 1.05f}, {4, 1.05f}, {5, 1.15f}, {6, 1.15f}};
  // The factor changes at types 3 and 5 and holds for the type after each.
  for (const auto& c : cases) {
    city.Station->StationBuildingType = c.type;
    // Zero is not a value from the table, so a frame that leaves the field alone is noticed.
    city.Station->CapacityMultiplier2 = 0;
    Frames(1);
    EXPECT_EQ(city.Station->CapacityMultiplier2, c.capacity2) << "type " << c.type;
  }
  city.Station->StationBuildingType = 1;
  // The factor is derived from the type, so a value written by hand lasts only until the next
  // frame, even when the correction goes downwards.
  city.Bus->TicketMultiplier = 1.15f;
  Frames(1);
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.0f);
}

TEST_F(UpgradesManagerTest, TheGasTankButtonBuildsBothTanksThenHides) {
  NewCityModel& city = City();
  ButtonOf(manager->Views(Purchase::GasTank).sheet)->buyMethod();
  EXPECT_TRUE(city.GasTank1->IsUnlocked);
  EXPECT_FALSE(city.GasTank2->IsUnlocked);
  EXPECT_TRUE(Shown(ButtonOf(manager->Views(Purchase::GasTank).sheet)));
  // One button serves both tanks in turn: after the first is built it stays visible and shows the
  // price of the second.
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::GasTank).sheet)->_amount, city.GasTank2->Cost);
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::Build));

  ButtonOf(manager->Views(Purchase::GasTank).sheet)->buyMethod();
  EXPECT_TRUE(city.GasTank2->IsUnlocked);
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::GasTank).sheet)));
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::GasTank).overview)));
}

TEST_F(UpgradesManagerTest, TreesAndDecorationsMultiplyTheTicketAndAreSaved) {
  NewCityModel& city = City();
  manager->Unlock(Purchase::Trees);
  manager->Unlock(Purchase::Decorations);
  // The product is formed in float and compared exactly, so the order of the factors matters,
  // because another order could round differently.
  const float expected = 1.0f * 1.1f * 1.2f;
  EXPECT_EQ(city.Bus->ProfitMultiplier, expected);
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::Trees).sheet)));

  PersistData& persist = *PersistData::instance.Get();
  const auto dic = PersistData::WriteDataToDictionary(*persist.GameData);
  ASSERT_TRUE(persist.ReadDataFromDictionary(dic));
  // The city is fetched again rather than read through the earlier reference, so the check looks
  // at the state as it stands after loading.
  EXPECT_EQ(UpgradesManager::ActiveCity()->Bus->ProfitMultiplier, expected);
}

// Unlock puts up buildings only; a level upgrade or the station step asked
// for by mistake changes nothing and says so.
TEST_F(UpgradesManagerTest, UnlockOfAPurchaseThatIsNoBuildingIsRefused) {
  NewCityModel& city = City();
  // Comparing the whole written state catches a change in any saved field, not just in the ticket
  // level.
  const auto before = PersistData::WriteDataToDictionary(*PersistData::instance->GameData);
  UiFeedback::ResetCounters();
  // One kind is a level upgrade and the other the station step, so both sorts of refused purchase
  // are covered.
  for (const Purchase kind : {Purchase::BusTicket, Purchase::NextStation}) manager->Unlock(kind);
  EXPECT_EQ(PersistData::WriteDataToDictionary(*PersistData::instance->GameData), before);
  EXPECT_EQ(UiFeedback::SoundCount(), 0);
  EXPECT_TRUE(Logged("is not a building"));
  EXPECT_EQ(city.Bus->TicketLevel, 1);
}

TEST_F(UpgradesManagerTest, AReachedCapHidesTheButtonsUntilTheSceneReloads) {
  NewCityModel& city = City();
  city.Station->StationCapacityLevel = 100000;  // far beyond the 500-place cap
  // At the cap the next value equals the current one, and this confirms that the chosen level has
  // really reached it.
  ASSERT_EQ(city.Station->StationCapacityCurrentVal(), city.Station->StationCapacityNextVal());
  manager->UpdateCosts();
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::StationCapacity).sheet)));
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::StationCapacity).overview)));

  city.Station->StationCapacityLevel = 1;
  // Even a full update does not bring the button back after the level has dropped, so hiding at
  // the cap is one-way while the scene lasts.
  manager->UpdateAll();
  EXPECT_FALSE(Shown(ButtonOf(manager->Views(Purchase::StationCapacity).sheet)));
}

TEST_F(UpgradesManagerTest, LevelPurchasesChangeTheStateAndTheNextPrice) {
  NewCityModel& city = City();
  int busEvents = 0;
  // The event is static and the callback refers to a local variable, so it must be removed before
  // the test ends. Otherwise a later upgrade would call into a dead stack frame.
  UpgradesManager::OnUpdateBusCapacity.Add(this, [&] { ++busEvents; });
  const int ticket = city.Bus->TicketLevel;
  const double price = ButtonOf(manager->Views(Purchase::BusTicket).sheet)->_amount;
  // Ten more than the price shows that exactly the price is taken.
  Wallet().SetBalance(price + 10);
  ButtonOf(manager->Views(Purchase::BusTicket).sheet)->Clicked();
  EXPECT_EQ(city.Bus->TicketLevel, ticket + 1);
  EXPECT_DOUBLE_EQ(Wallet().CurrentBalance, 10);
  // The button must already show the cost of the following level, with no frame in between.
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::BusTicket).sheet)->_amount, city.Bus->TicketNextCost());

  manager->UpgradeBusCapacity();
  manager->UpgradeBusCapacity();
  EXPECT_EQ(busEvents, 2);
  UpgradesManager::OnUpdateBusCapacity.Remove(this);
}

TEST_F(UpgradesManagerTest, HalfCostHalvesLevelAndStationPricesButNotBuildings) {
  NewCityModel& city = City();
  auto* boosts = GameObject::Create("BoostManager")->AddComponent<BoostManager>();
  // The fixture creates no BoostManager, so the other tests see full prices. The factor 0.5 is
  // exact in binary, which allows the exact comparisons below.
  boosts->HalfCostMultiplier = 0.5f;
  // No frame runs in this test, so the call is needed to put the halved prices on the buttons.
  manager->UpdateCosts();
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::BusTicket).sheet)->_amount, city.Bus->TicketNextCost() * 0.5);
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::StationCapacity).sheet)->_amount,
            city.Station->StationCapacityNextCost() * 0.5);
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::NextStation).sheet)->_amount,
            city.Station->StationBuildingTypeCosts[0] * 0.5);
  // Tanks and trees keep their full cost, although the station step above is halved.
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::GasTank).sheet)->_amount, city.GasTank1->Cost);
  EXPECT_EQ(ButtonOf(manager->Views(Purchase::Trees).sheet)->_amount, city.Trees->Cost);
}

}  // namespace
