/*
 * Starts a QuestManager on prepared progress and follows it through claims, events and frames,
 * checking labels, buttons, wallet and stored values. Stored indices and city levels are set first
 * and CreateManager comes after them, because the tracker takes up its position when it starts. A
 * claim pays gems, moves the line on and redraws it, and a newly started served-passenger quest
 * sets the bus manager's count back to zero. The notification badge is checked after a frame.
 */
#include "game/progression/quest_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <tuple>

#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/progression/quest_data.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/simulation_events.h"
#include "support/test_world.h"

namespace {

using engine::GameObject;
using engine::PlayerPrefs;

class QuestTracking : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    data = DefaultGameData::Create();
    LiveGameData::Set(data.get());
    wallet = GameObject::Create("GameManager")->AddComponent<GameHandler>();
    buses = GameObject::Create("BusManager")->AddComponent<BusManager>();
  }
  void TearDown() override {
    // The scene objects go first, while the state they read is still set. Only then is the pointer
    // cleared, ahead of the release of the owning member.
    TestWorld::TearDown();
    LiveGameData::Set(nullptr);
  }
  NewCityModel& City() { return *data->Cities[0]; }

  // A tracker with the labels, bar and button of every line, started.
  QuestManager* CreateManager() {
    auto* go = GameObject::Create("QuestManager");
    // The object stays inactive while its references are wired, so the tracker starts with its
    // labels, bars and buttons in place once it is activated below.
    go->SetActive(false);
    manager = go->AddComponent<QuestManager>();
    auto label = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::Text>(); };
    auto term = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::LocalizedText>(); };
    auto slider = [](const char* name) { return GameObject::Create(name)->AddComponent<engine::Slider>(); };
    manager->TMP_Header = term("H1");
    manager->TMP_Header2 = term("H2");
    manager->TMP_Header3 = term("H3");
    manager->TMP_Description = term("D1");
    manager->TMP_Description2 = term("D2");
    manager->TMP_Description3 = term("D3");
    manager->TMP_Progress = label("P1");
    manager->TMP_Progress2 = label("P2");
    manager->TMP_Progress3 = label("P3");
    manager->TMP_Reward = label("R1");
    manager->TMP_Reward2 = label("R2");
    manager->TMP_Reward3 = label("R3");
    manager->Progress = slider("S1");
    manager->Progress2 = slider("S2");
    manager->Progress3 = slider("S3");
    manager->ClaimButton = GameObject::Create("ClaimButton");
    manager->ClaimButton2 = GameObject::Create("ClaimButton2");
    manager->ClaimButton3 = GameObject::Create("ClaimButton3");
    manager->NotificationBadge = GameObject::Create("NotificationBadge");
    go->SetActive(true);
    Frames(1);
    return manager;
  }
  // The indices count from 0, so 4 stands for the fifth quest of a line. Call this before
  // CreateManager, since a running tracker has already taken its position.
  void SetLines(int a, int b, int c) {
    PlayerPrefs::SetInt("ActiveQuest", a);
    PlayerPrefs::SetInt("ActiveQuest2", b);
    PlayerPrefs::SetInt("ActiveQuest3", c);
  }
  bool Shown(const engine::Ref<GameObject>& o) { return o.Get()->activeSelf(); }

  std::shared_ptr<NewGameDataModel> data;
  GameHandler* wallet = nullptr;
  BusManager* buses = nullptr;
  QuestManager* manager = nullptr;
};

TEST_F(QuestTracking, ClaimingTheFifthQuestPaysAdvancesAndAsksForARating) {
  SetLines(4, 0, 0);
  City().Station->StationCapacityLevel = 45;
  CreateManager();
  ASSERT_TRUE(Shown(manager->ClaimButton));
  // The balance is noted first, so the check covers the reward of 10 and not the starting amount.
  const int32_t gems = wallet->CurrentGemBalance;
  manager->ClaimReward();
  EXPECT_EQ(manager->ActiveQuestId(), 5);
  EXPECT_EQ(wallet->CurrentGemBalance, gems + 10);
  // Index, Id and text key count differently here: index 5 has Id 5 * 3 = 15 and the header key of
  // quest 6.
  EXPECT_EQ(manager->CurrentQuest()->Id, 15);
  EXPECT_TRUE(manager->CurrentQuest()->IsActive);
  EXPECT_EQ(manager->TMP_Header->term(), "quest_1_6_header");
  EXPECT_FALSE(Shown(manager->ClaimButton));  // the food stall is not built
  EXPECT_EQ(PlayerPrefs::GetInt("QustCounter"), 1);
  // The request is delayed: it is pending right after the claim and has been made once when 1.1
  // seconds have passed.
  EXPECT_TRUE(manager->IsInvoking("RequestRating"));
  Seconds(1.1);
  EXPECT_EQ(manager->RatingRequests(), 1);
}

TEST_F(QuestTracking, ClaimsBetweenFifthsAskForNoRating) {
  SetLines(0, 0, 0);
  City().Station->StationCapacityLevel = 45;
  CreateManager();
  // This claim reaches index 1, while the claim in the test above reaches 5. Both are the first
  // claim counted in their test, so the position in the line decides about the rating and not the
  // total.
  manager->ClaimReward();
  EXPECT_EQ(manager->ActiveQuestId(), 1);
  EXPECT_FALSE(manager->IsInvoking("RequestRating"));
}

TEST_F(QuestTracking, NeverQuestsShowDoneWithoutBarOrClaimAndTheBadgeIgnoresThem) {
  // Index 10 is the last quest of the first and third lines. The second line stays on an ordinary
  // quest, so its reward text can be compared with "DONE".
  SetLines(10, 0, 10);
  CreateManager();
  for (auto [reward, bar, claim] : {std::tuple{manager->TMP_Reward, manager->Progress, manager->ClaimButton},
                                    std::tuple{manager->TMP_Reward3, manager->Progress3, manager->ClaimButton3}}) {
    EXPECT_EQ(reward->text, "DONE");
    EXPECT_FALSE(bar->gameObject()->activeSelf());
    EXPECT_FALSE(claim->activeSelf());
  }
  EXPECT_EQ(manager->TMP_Description->term(), "quest_1_11_desc_case_1");
  EXPECT_EQ(manager->TMP_Reward2->text, "<sprite=1> 10");
  Frames(1);
  EXPECT_FALSE(Shown(manager->NotificationBadge));
  EXPECT_FALSE(manager->AnyClaimable());
}

TEST_F(QuestTracking, TheRepeatableServedQuestPaysAgainAndStartsANewCount) {
  SetLines(0, 9, 0);
  CreateManager();
  // The goal is kept as a number, because the claim replaces the current quest with a newly built
  // one.
  const double goal = manager->CurrentQuest2()->GoalNumber;
  // The 5 passengers beyond the goal are not carried over: the count after the claim is 0, not 5.
  buses->PassengerServedThisSession = static_cast<int32_t>(goal) + 5;
  // No frame runs before the next check, so this call itself must bring up the claim button.
  manager->OnQuestRelatedEvent();
  ASSERT_TRUE(Shown(manager->ClaimButton2));
  City().Bus->CapacityLevel += 20;  // the next goal follows the capacities of the claim
  const int32_t gems = wallet->CurrentGemBalance;
  manager->ClaimReward2();
  // Index 9 is the end of the second line, so the claim stays there instead of advancing.
  EXPECT_EQ(manager->ActiveQuestId2(), 9);
  EXPECT_EQ(wallet->CurrentGemBalance, gems + 10);
  EXPECT_EQ(buses->PassengerServedThisSession, 0);
  EXPECT_EQ(manager->CurrentQuest2()->GoalNumber, QuestData::PassengerTarget());
  EXPECT_GT(manager->CurrentQuest2()->GoalNumber, goal);
  EXPECT_FALSE(Shown(manager->ClaimButton2));
  EXPECT_EQ(manager->TMP_Progress2->text, "0/" + std::to_string(QuestData::PassengerTarget()));
  // The translated description must contain the new number too, so its parameter has to be
  // refreshed along with the goal.
  EXPECT_NE(manager->TMP_Description2->Translation().find(std::to_string(QuestData::PassengerTarget())),
            std::string::npos);
}

TEST_F(QuestTracking, AServedQuestReachedByAnAdvanceStartsFromZero) {
  SetLines(0, 0, 0);
  City().People->DensityLevel = 200;  // quest 3-1 (flow of 75) is complete
  CreateManager();
  ASSERT_TRUE(Shown(manager->ClaimButton3));
  // These passengers were counted before the quest became active. Without the reset they would
  // count towards it at once.
  buses->PassengerServedThisSession = 5000;
  manager->ClaimReward3();
  // Ids on the third line start at 0, so Id 1 is its second quest.
  EXPECT_EQ(manager->CurrentQuest3()->Id, 1);
  EXPECT_EQ(buses->PassengerServedThisSession, 0);
  EXPECT_FALSE(manager->CurrentQuest3()->IsCompleted());
}

TEST_F(QuestTracking, TheCounterContinuesFromTheStoredTotal) {
  // The total has to be stored before the tracker starts, which loads 7 and writes 8 after one
  // claim.
  PlayerPrefs::SetInt("QustCounter", 7);
  SetLines(0, 0, 0);
  City().Station->StationCapacityLevel = 45;
  CreateManager();
  EXPECT_EQ(manager->TotalQuestCounter, 7);
  manager->ClaimReward();
  EXPECT_EQ(PlayerPrefs::GetInt("QustCounter"), 8);
}

TEST_F(QuestTracking, TheBadgeLightsWhileAnyLineCanBeClaimed) {
  SetLines(0, 0, 0);
  CreateManager();
  Frames(1);
  EXPECT_FALSE(Shown(manager->NotificationBadge));
  const struct {
    const char* what;
    // Each case completes one line alone and then undoes it, so the next case starts with nothing
    // to claim and a lit badge can come only from the line under test.
    std::function<void()> make, undo;
  } cases[] = {
      {"line 1", [&] { City().Station->StationCapacityLevel = 45; }, [&] { City().Station->StationCapacityLevel = 0; }},
      {"line 2", [&] { City().Bus->CapacityLevel = 45; }, [&] { City().Bus->CapacityLevel = 0; }},
      {"line 3", [&] { City().People->DensityLevel = 200; }, [&] { City().People->DensityLevel = 0; }},
  };
  for (const auto& c : cases) {
    c.make();
    Frames(1);
    EXPECT_TRUE(Shown(manager->NotificationBadge)) << c.what;
    c.undo();
    Frames(1);
    EXPECT_FALSE(Shown(manager->NotificationBadge)) << c.what;
  }
}

TEST_F(QuestTracking, BoardingPassengersRedrawTheLinesThroughTheSimulationEvent) {
  // Index 1 on the third line is a served-passenger quest, so its progress text shows the count
  // changed below.
  SetLines(0, 0, 1);
  CreateManager();
  // The tracker must be the only listener, or the redraw below could not be credited to it.
  ASSERT_EQ(SimulationEvents::OnBoarding.Count(), 1u);
  buses->PassengerServedThisSession = 3;
  SimulationEvents::OnBoarding.Invoke();
  // Only the start of the text is compared, because the goal after the slash depends on the
  // capacities.
  EXPECT_EQ(manager->TMP_Progress3->text.substr(0, 2), "3/");
}

TEST_F(QuestTracking, StoredIndicesOutsideTheirListsAreRepaired) {
  // The list has eleven quests, so 10 is the highest valid index and 11 the first one too large.
  // Values above the range go to the last quest and negative ones to the first.
  const struct { int stored, repaired; } cases[] = {{99, 10}, {-3, 0}, {11, 10}};
  for (const auto& c : cases) {
    SetLines(c.stored, 0, 0);
    CreateManager();
    EXPECT_EQ(manager->ActiveQuestId(), c.repaired) << c.stored;
    ASSERT_NE(manager->CurrentQuest(), nullptr);
    EXPECT_TRUE(Logged("stored index")) << c.stored;
    engine().Destroy(manager->gameObject());  // the next tracker registers anew
    Frames(1);
  }
}

}  // namespace
