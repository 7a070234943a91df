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
#include "support/test_world.h"

namespace {

using engine::GameObject;

class UpgradesManagerTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    UiFeedback::ResetCounters();
    GameObject::Create("GameManager")->AddComponent<GameHandler>();
    GameObject::Create("PersistData")->AddComponent<PersistData>();
    manager = GameObject::Create("UpgradesManager")->AddComponent<UpgradesManager>();
    for (size_t i = 0; i < 6; ++i) {
      GameObject* b = GameObject::Create("StationBuilding" + std::to_string(i + 1));
      b->SetActive(false);
      manager->StationBuilding[i] = b;
    }
    GameObject* particle = GameObject::Create("StationUpgradeParticle");
    particles = particle->AddComponent<engine::ParticleEffect>();
    manager->StationUpgradeParticle = particle;
    manager->NextStationBuyButton = Buy("NextStationBuyButton", &UpgradesManager::BuyNextStationBuilding);
    manager->NextStationBuyButton2 = Buy("NextStationBuyButton2", &UpgradesManager::BuyNextStationBuilding);
    manager->GasTankBuyButton = Buy("GasTankBuyButton", &UpgradesManager::UnlockGasTank);
    manager->GasTankBuyButton2 = Buy("GasTankBuyButton2", &UpgradesManager::UnlockGasTank);
    manager->StationCapacityBuyButton = Buy("StationCapacityBuyButton", &UpgradesManager::UpgradeStationCapacity);
    manager->StationCapacityBuyButton2 = Buy("StationCapacityBuyButton2", &UpgradesManager::UpgradeStationCapacity);
    manager->BusTicketBuyButton = Buy("BusTicketBuyButton", &UpgradesManager::UpgradeBusTicket);
    manager->TreesBuyButton = Buy("TreesBuyButton", &UpgradesManager::UnlockTrees);
    Frames(1);  // Start: UpdateAll
  }

  BuyButton* Buy(const std::string& name, void (UpgradesManager::*action)()) {
    GameObject* o = GameObject::Create(name);
    o->AddComponent<engine::Image>();
    o->AddComponent<engine::Button>();
    GameObject* label = GameObject::Create(name + "Text", &o->transform());
    auto* b = o->AddComponent<BuyButton>();
    b->_text = label->AddComponent<engine::Text>();
    b->buyMethod = [m = manager, action] { (m->*action)(); };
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

  const double price = city.Station->StationBuildingTypeCosts[0];
  EXPECT_EQ(manager->NextStationBuyButton->_amount, price);
  Wallet().SetBalance(price);  // exactly the price
  const uint32_t effectsBefore = particles->playCount();
  UiFeedback::ResetCounters();
  manager->NextStationBuyButton->Clicked();

  EXPECT_EQ(Wallet().CurrentBalance, 0);
  EXPECT_EQ(city.Station->StationBuildingType, 2);
  EXPECT_FALSE(manager->StationBuilding[0]->activeSelf());
  EXPECT_TRUE(manager->StationBuilding[1]->activeSelf());
  EXPECT_EQ(particles->playCount(), effectsBefore + 1);
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::Unlock));
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.05f);
  EXPECT_EQ(manager->HintTerm(), "bus_capacity_station");
  EXPECT_EQ(manager->HintValue(), "5");
  EXPECT_EQ(manager->NextStationBuyButton->_amount, city.Station->StationBuildingTypeCosts[1]);
}

TEST_F(UpgradesManagerTest, TheSixthBuildingIsTheLastAndReplacesTheBillboardFactor) {
  NewCityModel& city = City();
  manager->UnlockBillboard();
  EXPECT_EQ(city.People->DensityMultiplier, 1.0f * 1.1f);
  for (int i = 0; i < 5; ++i) manager->BuyNextStationBuilding();
  Frames(1);
  EXPECT_EQ(city.Station->StationBuildingType, 6);
  EXPECT_FALSE(Shown(manager->NextStationBuyButton));
  EXPECT_FALSE(Shown(manager->NextStationBuyButton2));
  EXPECT_TRUE(manager->StationBuilding[5]->activeSelf());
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
  for (const auto& c : cases) {
    city.Station->StationBuildingType = c.type;
    city.Station->CapacityMultiplier2 = 0;
    Frames(1);
    EXPECT_EQ(city.Station->CapacityMultiplier2, c.capacity2) << "type " << c.type;
  }
  city.Station->StationBuildingType = 1;
  city.Bus->TicketMultiplier = 1.15f;
  Frames(1);
  EXPECT_EQ(city.Bus->TicketMultiplier, 1.0f);
}

TEST_F(UpgradesManagerTest, TheGasTankButtonBuildsBothTanksThenHides) {
  NewCityModel& city = City();
  manager->GasTankBuyButton->buyMethod();
  EXPECT_TRUE(city.GasTank1->IsUnlocked);
  EXPECT_FALSE(city.GasTank2->IsUnlocked);
  EXPECT_TRUE(Shown(manager->GasTankBuyButton));
  EXPECT_EQ(manager->GasTankBuyButton->_amount, city.GasTank2->Cost);
  EXPECT_EQ(UiFeedback::LastSound(), static_cast<int>(UiFeedback::Sound::Build));

  manager->GasTankBuyButton->buyMethod();
  EXPECT_TRUE(city.GasTank2->IsUnlocked);
  EXPECT_FALSE(Shown(manager->GasTankBuyButton));
  EXPECT_FALSE(Shown(manager->GasTankBuyButton2));
}

TEST_F(UpgradesManagerTest, TreesAndDecorationsMultiplyTheTicketAndAreSaved) {
  NewCityModel& city = City();
  manager->UnlockTrees();
  manager->UnlockDecorations();
  const float expected = 1.0f * 1.1f * 1.2f;
  EXPECT_EQ(city.Bus->ProfitMultiplier, expected);
  EXPECT_FALSE(Shown(manager->TreesBuyButton));

  PersistData& persist = *PersistData::instance.Get();
  const auto dic = PersistData::WriteDataToDictionary(*persist.GameData);
  ASSERT_TRUE(persist.ReadDataFromDictionary(dic));
  EXPECT_EQ(UpgradesManager::ActiveCity()->Bus->ProfitMultiplier, expected);
}

TEST_F(UpgradesManagerTest, AReachedCapHidesTheButtonsUntilTheSceneReloads) {
  NewCityModel& city = City();
  city.Station->StationCapacityLevel = 100000;  // far beyond the 500-place cap
  ASSERT_EQ(city.Station->StationCapacityCurrentVal(), city.Station->StationCapacityNextVal());
  manager->UpdateCosts();
  EXPECT_FALSE(Shown(manager->StationCapacityBuyButton));
  EXPECT_FALSE(Shown(manager->StationCapacityBuyButton2));

  city.Station->StationCapacityLevel = 1;
  manager->UpdateAll();
  EXPECT_FALSE(Shown(manager->StationCapacityBuyButton));
}

TEST_F(UpgradesManagerTest, LevelPurchasesChangeTheStateAndTheNextPrice) {
  NewCityModel& city = City();
  int busEvents = 0;
  UpgradesManager::OnUpdateBusCapacity.Add(this, [&] { ++busEvents; });
  const int ticket = city.Bus->TicketLevel;
  const double price = manager->BusTicketBuyButton->_amount;
  Wallet().SetBalance(price + 10);
  manager->BusTicketBuyButton->Clicked();
  EXPECT_EQ(city.Bus->TicketLevel, ticket + 1);
  EXPECT_DOUBLE_EQ(Wallet().CurrentBalance, 10);
  EXPECT_EQ(manager->BusTicketBuyButton->_amount, city.Bus->TicketNextCost());

  manager->UpgradeBusCapacity();
  manager->UpgradeBusCapacity();
  EXPECT_EQ(busEvents, 2);
  UpgradesManager::OnUpdateBusCapacity.Remove(this);
}

TEST_F(UpgradesManagerTest, HalfCostHalvesLevelAndStationPricesButNotBuildings) {
  NewCityModel& city = City();
  auto* boosts = GameObject::Create("BoostManager")->AddComponent<BoostManager>();
  boosts->HalfCostMultiplier = 0.5f;
  manager->UpdateCosts();
  EXPECT_EQ(manager->BusTicketBuyButton->_amount, city.Bus->TicketNextCost() * 0.5);
  EXPECT_EQ(manager->StationCapacityBuyButton->_amount, city.Station->StationCapacityNextCost() * 0.5);
  EXPECT_EQ(manager->NextStationBuyButton->_amount, city.Station->StationBuildingTypeCosts[0] * 0.5);
  EXPECT_EQ(manager->GasTankBuyButton->_amount, city.GasTank1->Cost);
  EXPECT_EQ(manager->TreesBuyButton->_amount, city.Trees->Cost);
}

}  // namespace
