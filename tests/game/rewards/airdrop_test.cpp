/*
 * Follows an airdrop from the panel's choice of claim button to the coin shower and the plane
 * button's cooldown. The fixture wires a plane manager, a panel with two claim buttons and a coin
 * pool by hand, in place of a scene. The stored PlaneTutorial value links them: it decides which
 * button the panel offers and whether the arrow shows, and the free claim sets it to 1. Tests that
 * depend on a stored value write it before building the objects that read it.
 */
#include <gtest/gtest.h>

#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/button.h"
#include "game/rewards/airdrop_panel.h"
#include "game/rewards/claim_airdrop_reward.h"
#include "game/rewards/coin_spawner.h"
#include "game/rewards/plane_manager.h"
#include "support/test_world.h"

namespace {

// The plane button with its arrow, and the airdrop panel with its free and
// advertisement claim buttons; a coin pool of plain icons, which stay shown
// once spawned, so the shower can be counted.
class AirdropTest : public depot::testing::TestWorld {
 protected:
  void Build() {
    auto* planeObject = engine::GameObject::Create("PlaneButton");
    planeButton = planeObject->AddComponent<engine::Button>();
    arrow = engine::GameObject::Create("TutorialArrow");
    plane = engine::GameObject::Create("PlaneManager")->AddComponent<PlaneManager>();
    plane->PlaneButton = planeButton;
    plane->TutorialArrow = arrow;

    panel = engine::GameObject::Create("AirdropPanel");
    // The panel stays inactive while its buttons are attached, because it picks the button to
    // offer when it is shown and needs both references by then.
    panel->SetActive(false);
    auto* choice = panel->AddComponent<AirdropPanel>();
    freeButton = ClaimButton("AirdropFreeButton", true);
    adButton = ClaimButton("AirdropRewardButton", false);
    choice->FreeButton = freeButton;
    choice->AdButton = adButton;

    auto* spawner = engine::GameObject::Create("CoinSpawner")->AddComponent<CoinSpawner>();
    Coin coins{CoinType::Coin, {}};
    // The pool holds 40 icons although a shower shows 15, so the count in the test reflects the
    // shower and not an exhausted pool.
    for (int i = 0; i < 40; ++i) {
      auto* icon = engine::GameObject::Create("coin", &spawner->transform());
      icon->SetActive(false);
      coins.coins.emplace_back(icon);
      icons.push_back(icon);
    }
    spawner->coinTypes.push_back(coins);
  }
  // The button is a child of the panel, so it does not become active in the scene until a test
  // opens the panel. Its click is hooked a frame later.
  engine::GameObject* ClaimButton(const char* name, bool tutorial) {
    auto* o = engine::GameObject::Create(name, &panel->transform());
    o->AddComponent<engine::Button>();
    o->AddComponent<ClaimAirdropReward>()->isTutorialRewardButton = tutorial;
    return o;
  }
  int CoinsShown() {
    int n = 0;
    for (auto* icon : icons) n += icon->activeSelf() ? 1 : 0;
    return n;
  }

  PlaneManager* plane = nullptr;
  engine::Button* planeButton = nullptr;
  engine::GameObject *arrow = nullptr, *panel = nullptr, *freeButton = nullptr, *adButton = nullptr;
  std::vector<engine::GameObject*> icons;
};

TEST_F(AirdropTest, TheFirstClaimIsFreeWithCoinsAndEndsTheTutorial) {
  Build();
  Frames(1);
  panel->SetActive(true);
  EXPECT_TRUE(freeButton->activeSelf());
  EXPECT_FALSE(adButton->activeSelf());
  Frames(1);  // the claim buttons hook their clicks when they start
  freeButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(planeButton->interactable);
  EXPECT_EQ(engine::PlayerPrefs::GetInt("PlaneTutorial"), 1);
  EXPECT_FALSE(arrow->activeSelf());
  Seconds(3);
  EXPECT_EQ(CoinsShown(), 15);
  // The choice is made when the panel is shown, so it has to be closed and reopened to pick up the
  // finished tutorial.
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_FALSE(freeButton->activeSelf()) << "from now on only the advertisement button";
  EXPECT_TRUE(adButton->activeSelf());
}

TEST_F(AirdropTest, AnAdvertisementClaimOnlyStartsTheCooldown) {
  // Stored before Build so that the tutorial already counts as done when the panel opens and
  // offers the advertisement button.
  engine::PlayerPrefs::SetInt("PlaneTutorial", 1);
  Build();
  panel->SetActive(true);
  Frames(1);
  adButton->GetComponent<engine::Button>()->Click();
  EXPECT_FALSE(planeButton->interactable);
  Seconds(3);
  EXPECT_EQ(CoinsShown(), 0);
}

TEST_F(AirdropTest, WithTheTutorialDoneTheArrowIsHiddenAtSceneStart) {
  const struct {
    int stored;
    bool arrowShown;
  } cases[] = {{0, true}, {1, false}, {7, true}};
  for (const auto& c : cases) {
    engine::PlayerPrefs::SetInt("PlaneTutorial", c.stored);
    Build();
    Frames(1);
    EXPECT_EQ(arrow->activeSelf(), c.arrowShown) << "PlaneTutorial " << c.stored;
    // The old manager is destroyed and given a frame to go, so that the next round's manager
    // starts without it.
    engine::Destroy(plane->gameObject());
    Frames(1);
  }
}

TEST_F(AirdropTest, ThePlaneButtonStaysOffForFiftyGameSeconds) {
  const struct {
    float timeScale;
    // Fifty game seconds take 3000 frames at scale 1 and 1500 at scale 2. The button is checked
    // after 2998 and 3001 frames, or 1498 and 1501, which leaves a frame or two for rounding on
    // either side.
    int offFrames, onAfter;  // frames still off, then frames until on
  } cases[] = {{1, 60 * 50 - 2, 3}, {2, 60 * 25 - 2, 3}};
  for (const auto& c : cases) {
    Build();
    Frames(1);
    engine::Time::SetTimeScale(c.timeScale);
    plane->startClickCooldown();
    Frames(c.offFrames);
    EXPECT_FALSE(planeButton->interactable) << "time scale " << c.timeScale;
    Frames(c.onAfter);
    EXPECT_TRUE(planeButton->interactable) << "time scale " << c.timeScale;
    engine::Time::SetTimeScale(1);
    engine::Destroy(plane->gameObject());
    Frames(1);
  }
}

}  // namespace
