/*
 * Plays the city's two timed offers, the rush hour and the golden bus, the way a player meets
 * them: the button comes up, its dialog opens, the watch button is tapped and the city is observed
 * afterwards. Each offer is described by the names of its scene objects, so the same helpers wait
 * for, open and check both. Waiting is done by running frames until a condition holds or a limit
 * in real time passes. A counter that compares passengers from frame to frame measures the rush,
 * while the golden bus is measured by its stop time and the served total. The last test works in
 * screen rectangles instead, to show that the offer buttons cover nothing important.
 */
#include "game/scenes/city_offers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <vector>

#include "engine/camera.h"
#include "engine/collider.h"
#include "engine/localization/localized_text.h"
#include "engine/prefs.h"
#include "engine/time.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui.h"
#include "game/core/new_bus_model.h"
#include "game/core/new_city_model.h"
#include "game/core/new_people_model.h"
#include "game/core/new_station_model.h"
#include "game/core/run_stats.h"
#include "game/presentation/world_anchor.h"
#include "game/progression/guided_tutorial.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/ad_reward_collect_button.h"
#include "game/rewards/randomly_repeat_activate.h"
#include "game/simulation/active_city.h"
#include "game/simulation/bus_manager.h"
#include "game/simulation/bus_movement.h"
#include "game/simulation/crowd_manager.h"
#include "game/simulation/people_spawner.h"
#include "game/simulation/queue_manager.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using engine::GameObject;

// Names of the scene objects that make up one offer. They are looked up by name at run time, so
// renaming an object in the scene means changing it here too.
struct Offer {
  const char* activator;
  const char* button;
  const char* dialog;
  const char* watch;
};
const Offer kRushHour{"RushHourOffer", "RushHourButton", "RushHour", "RushHourWatchButton"};
const Offer kGoldenBus{"GoldenBusOffer", "GoldenBusButton", "SuperBus", "GoldenBusWatchButton"};

// A returning player's city: the guided tutorial is over, so its pop-ups do
// not stand over the screen.
class CityOffers : public depot::testing::CityGame {
 protected:
  // The tutorial state is stored before the city opens, so the scene already finds it while it
  // starts. Leaving out the fill rate keeps the network's normal one; 0.0f means that no
  // advertisement ever loads.
  void Open(std::optional<float> fillRate = std::nullopt) {
    engine::PlayerPrefs::SetInt(GuidedTutorial::kStateKey, GuidedTutorial::kEndStep - 1);
    OpenCity(0, fillRate);
  }

  // Runs frames until `done`; false when `realSeconds` pass first.
  bool RunUntil(const std::function<bool()>& done, double realSeconds) {
    // The limit uses unscaled time, so a speed boost or another change of the time scale neither
    // shortens nor stretches it. The condition is tested before the limit, so one that already
    // holds returns true without running a frame.
    const double until = engine::Time::unscaledTime() + realSeconds;
    while (!done()) {
      if (engine::Time::unscaledTime() >= until) return false;
      Frames(1);
    }
    return true;
  }

  // Null when either the object or its component is missing, which callers turn into a failed wait
  // or assertion.
  static RandomlyRepeatActivate* Activator(const Offer& offer) {
    GameObject* o = Named(offer.activator);
    return o ? o->GetComponent<RandomlyRepeatActivate>() : nullptr;
  }

  // Waits for the offer button to come up: at most one whole hidden and
  // shown cycle of its activator.
  bool WaitForOffer(const Offer& offer) {
    // The limit is built from the largest durations and not from those drawn now, because a phase
    // drawn during the wait may be longer than the current one. The extra second leaves room for
    // frame steps.
    RandomlyRepeatActivate* a = Activator(offer);
    if (!a) return false;
    return RunUntil([&] { return Shown(offer.button); }, a->maxInactiveDuration + a->maxActiveDuration + 1);
  }

  // The offer is up, its dialog open, and an advertisement loaded.
  void OpenOffer(const Offer& offer, bool withAdvertisement) {
    // These fatal assertions return from the function they stand in, so the helper has to return
    // void. The advertisement is awaited before the tap, so that the dialog opens with one ready
    // to watch.
    ASSERT_TRUE(WaitForOffer(offer)) << offer.button << " never came up";
    if (withAdvertisement) {
      ASSERT_TRUE(WaitForRewardedAd());
    }
    Tap(offer.button);
    ASSERT_TRUE(Shown(offer.dialog));
  }

  static BusMovement* GoldenBus() { return BusManager::instance->GoldenBus->GetComponent<BusMovement>(); }
};

// Passengers that appear at a spawn point, frame by frame (a passenger
// called out of the station appears at the station instead).
class SpawnCounter {
 public:
  // Remembers who is already walking, so that only later appearances count. The list is taken once
  // and holds plain pointers: the counter must not outlive the scene, and people added to a pool
  // afterwards are not watched.
  SpawnCounter() {
    for (auto& spawner : CrowdManager::instance->Spawners)
      for (auto& person : spawner->peoplePool) people_.push_back({person.Get(), spawner.Get(), person->activeSelf()});
  }
  // Has to be called after each single frame. Someone who vanishes and reappears between two calls
  // looks as if nothing had happened and is missed.
  void Frame() {
    for (Watched& w : people_) {
      const bool active = w.person->activeSelf();
      if (active && !w.wasActive) {
        const engine::Vec3 at = w.person->transform().position(), from = w.spawner->transform().position();
        // Only the ground position is compared, within one unit on x and z, so a difference in
        // height between the person and the spawn point does not matter.
        if (std::abs(at.x - from.x) < 1 && std::abs(at.z - from.z) < 1) ++spawned_;
      }
      // Updated for people who appeared elsewhere as well; otherwise one called out at the station
      // could be counted later on walking past a spawn point.
      w.wasActive = active;
    }
  }
  int spawned() const { return spawned_; }

 private:
  struct Watched {
    GameObject* person;
    PeopleSpawner* spawner;
    bool wasActive;
  };
  std::vector<Watched> people_;
  int spawned_ = 0;
};

// Follows the rush from offer to passengers: watching only arms the collect button, and the tap on
// that button releases the crowd.
TEST_F(CityOffers, RushHourOfferPlaysAnAdvertisementAndTheCollectedRushBringsItsPassengers) {
  Open();
  OpenOffer(kRushHour, true);
  ASSERT_TRUE(Interactable(kRushHour.watch));
  Tap(kRushHour.watch);

  EXPECT_FALSE(Shown(kRushHour.dialog)) << "the reward panel takes over from the dialog";
  EXPECT_FALSE(Shown(kRushHour.button)) << "the offer is taken";
  EXPECT_TRUE(Shown("AdRewardPanel"));
  EXPECT_TRUE(Shown("RushHourIcon"));
  EXPECT_EQ(GameUI::instance->AdRewardInfoMessageLocalize->term(), "ad_rush_hour_reward_info");
  EXPECT_EQ(AdRewardCollectButton::instance->CurrentType, AdRewardCollectButton::CollectButtonType::RushHour);
  WaitForAdToClose();

  // Nothing comes before the collect button is tapped; then the whole rush
  // (0.03 s apart) beside the ordinary trickle.
  SpawnCounter counter;
  Frames(30);
  // The count runs in the loop's step expression, so it follows each frame that the body runs.
  for (int i = 0; i < 30; ++i, counter.Frame()) Frames(1);
  const int beforeCollect = counter.spawned();
  // One passenger of the ordinary trickle may turn up in this time; more would mean that the rush
  // had begun without the tap.
  EXPECT_LE(beforeCollect, 1);
  Tap("AdRewardCollectButton");
  RandomlyRepeatActivate* activator = Activator(kRushHour);
  EXPECT_LT(activator->timer, 0.5f) << "the hidden phase starts over at the collect";
  EXPECT_FALSE(Shown("AdRewardPanel"));
  const double window = 2.5;
  // The window is in game time. At 0.03 s apart, 59 passengers need about 1.8 s, so the rush fits
  // into 2.5 s.
  for (const double until = engine::Time::time() + window; engine::Time::time() < until; counter.Frame()) Frames(1);
  // The density is taken as passengers per minute. With a density of 60, 2.5 * 60 / 60 gives 2.5,
  // cut to 2, plus one for a spawn already due: 3, so at most 62 may appear.
  const int trickle = static_cast<int>(window * ActiveCity()->People->DensityCurrentVal() / 60.0) + 1;
  EXPECT_GE(counter.spawned() - beforeCollect, 40);
  EXPECT_LE(counter.spawned() - beforeCollect, 59 + trickle);
}

TEST_F(CityOffers, GoldenBusOfferPlaysAnAdvertisementAndTheGoldenBusEmptiesTheStation) {
  // A big, busy station whose buses are small, so that passengers pile up.
  Open();
  // Both levels are raised before the offer is awaited, so passengers have that whole wait to
  // gather.
  ActiveCity()->Station->StationCapacityLevel = 40;
  ActiveCity()->People->DensityLevel = 40;
  OpenOffer(kGoldenBus, true);
  ASSERT_TRUE(Interactable(kGoldenBus.watch));
  Tap(kGoldenBus.watch);

  EXPECT_TRUE(BusManager::instance->isGoldenBusInQueue);
  EXPECT_FALSE(Shown(kGoldenBus.dialog));
  EXPECT_FALSE(Shown(kGoldenBus.button));
  EXPECT_EQ(AdHandler::instance->reason, AdHandler::RewardReason::Nothing) << "the reward is paid";

  // The game runs on while the advertisement shows; the golden bus may come
  // before it ends.
  BusMovement* golden = GoldenBus();
  int64_t servedBefore = 0;
  ASSERT_TRUE(RunUntil(
      [&] {
        // Sampled again on every frame until the bus stands, so it ends up holding the total from
        // the last frame before the stop. Passengers served by ordinary buses while the golden one
        // was on its way are left out.
        if (!golden->isStopped) servedBefore = RunStats::passengersServed;
        return golden->isStopped;
      },
      120))
      << "the golden bus never reached the stop";
  EXPECT_FALSE(BusManager::instance->isGoldenBusInQueue);
  // The stop lasts 1 s and 0.073 s for each passenger the bus takes.
  const int taken = static_cast<int>(std::lround((golden->stopTime - 1.0f) / 0.073f));
  EXPECT_GT(taken, ActiveCity()->Bus->CapacityCurrentVal()) << "more than an ordinary bus takes";
  EXPECT_LT(taken, 200) << "so it took everyone";
  // The totals are compared only once the bus has left, when its boarding is over. The equality
  // also relies on no other bus serving passengers during this stop.
  ASSERT_TRUE(RunUntil([&] { return !golden->isStopped; }, 60));
  EXPECT_EQ(RunStats::passengersServed - servedBefore, taken) << "each of them paid a ticket";
  WaitForAdToClose();
}

// With a fill rate of zero the offer must survive a vain tap: nothing is paid, no bus is queued
// and the button stays for a later try.
TEST_F(CityOffers, WithoutAdvertisementsWatchCannotBeTappedAndTheOfferIsKept) {
  Open(0.0f);
  for (const Offer& offer : {kRushHour, kGoldenBus}) {
    SCOPED_TRACE(offer.button);
    OpenOffer(offer, false);
    EXPECT_FALSE(Interactable(offer.watch));
    Tap(offer.watch);
    EXPECT_TRUE(Shown(offer.dialog)) << "the dialog still offers it";
    // Asks for the button's own flag, which does not depend on whether a parent is hidden while
    // the dialog is open.
    EXPECT_TRUE(Named(offer.button)->activeSelf()) << "the offer button stays";
    EXPECT_FALSE(Shown("AdRewardPanel"));
    EXPECT_FALSE(BusManager::instance->isGoldenBusInQueue);
    EXPECT_EQ(AdHandler::instance->reason, AdHandler::RewardReason::Nothing);
    // The dialog must be closed before the next round, which waits for the other offer's button
    // and taps it.
    Tap("CloseButton");
    EXPECT_FALSE(Shown(offer.dialog));
  }
}

// Checks the limits of both offers first, then times one full hidden and shown phase of the rush
// hour against the durations drawn for it.
TEST_F(CityOffers, OffersComeAndGoForTheirDrawnDurations) {
  Open(0.0f);
  for (const Offer& offer : {kRushHour, kGoldenBus}) {
    SCOPED_TRACE(offer.button);
    RandomlyRepeatActivate* a = Activator(offer);
    ASSERT_NE(a, nullptr);
    EXPECT_FALSE(Shown(offer.button)) << "an offer starts hidden";
    EXPECT_GE(a->currentInactiveDuration, a->minInactiveDuration);
    EXPECT_LE(a->currentInactiveDuration, a->maxInactiveDuration);
    EXPECT_GE(a->minActiveDuration, 15.0f) << "long enough to be tapped";
    EXPECT_GE(a->minInactiveDuration, 60.0f) << "a treat, not a fixture";
  }
  EXPECT_GT(Activator(kGoldenBus)->minInactiveDuration, Activator(kRushHour)->maxInactiveDuration * 0.5f)
      << "the golden bus is the rarer";

  // The rush offer: hidden for its hidden phase, shown for its shown phase,
  // hidden again; real time drives it.
  RandomlyRepeatActivate* a = Activator(kRushHour);
  const double start = engine::Time::unscaledTime();
  // Copied before the wait, because the activator draws new values as its phases change and the
  // originals would be lost.
  const float hidden = a->currentInactiveDuration, shown = a->currentActiveDuration;
  ASSERT_TRUE(RunUntil([&] { return Shown(kRushHour.button); }, hidden + 1));
  // A tenth of a second allows for the change being noticed only at the end of a frame.
  EXPECT_NEAR(engine::Time::unscaledTime() - start, hidden, 0.1);
  const double appeared = engine::Time::unscaledTime();
  ASSERT_TRUE(RunUntil([&] { return !Shown(kRushHour.button); }, shown + 1));
  EXPECT_NEAR(engine::Time::unscaledTime() - appeared, shown, 0.1);
  EXPECT_GE(a->currentActiveDuration, a->minActiveDuration) << "the next phase is drawn afresh";
  EXPECT_LE(a->currentActiveDuration, a->maxActiveDuration);
}

// Window-pixel bounds of a world collider as the main camera sees it.
engine::Rect ScreenBounds(const engine::Collider& collider) {
  // Projects all eight corners of the box and keeps their extremes, because under a tilted camera
  // any corner may be the outermost one. The result can be a little larger than the visible shape,
  // which errs on the strict side for an overlap check.
  const engine::Bounds b = collider.bounds();
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (int i = 0; i < 8; ++i) {
    // The three low bits of the index choose max or min for x, y and z: 5 is binary 101, so it
    // takes max x, min y and max z.
    const engine::Vec3 corner{(i & 1) ? b.max.x : b.min.x, (i & 2) ? b.max.y : b.min.y, (i & 4) ? b.max.z : b.min.z};
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(corner);
    minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Rectangles that merely touch do not overlap: with x ranges 0 to 10 and 10 to 20, the test 10 <
// 10 fails.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// A missing object yields an empty rectangle instead of a crash, so a caller should assert a
// positive area before trusting that nothing overlaps.
engine::Rect ScreenRect(const char* name) {
  GameObject* o = engine::GameObject::FindIncludingInactive(name);
  auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
  return rt ? rt->screenRect() : engine::Rect{};
}

TEST_F(CityOffers, OffersLeaveTheBusAtTheStopTheQueueAndTheOpenUpgradeSheetInSight) {
  Open(0.0f);
  BusMovement* stopped = nullptr;
  ASSERT_TRUE(RunUntil(
      [&] {
        // If several buses stand at once, the last one in the pool is kept.
        for (auto& bus : BusManager::instance->BusPool)
          if (bus->activeSelf() && bus->GetComponent<BusMovement>()->isStopped)
            stopped = bus->GetComponent<BusMovement>();
        return stopped != nullptr;
      },
      60));
  // Both offers up at once, as can happen.
  Named(kRushHour.button)->SetActive(true);
  Named(kGoldenBus.button)->SetActive(true);
  // The buttons were switched on by hand, so the layout is brought up to date before any screen
  // rectangle is read.
  engine::UI::RefreshLayout();

  // The bus is measured now, while it stands. It may drive off during the frames below, but the
  // stored rectangle still marks the place at the stop.
  std::vector<std::pair<const char*, engine::Rect>> mustSee = {
      {"the bus at the stop", ScreenBounds(*stopped->GetComponent<engine::Collider>())},
      {"the queue bar", ScreenRect("QueueInfoBar")}};
  for (auto& [what, rect] : mustSee) ASSERT_GT(rect.width * rect.height, 0) << what;
  Tap("BusPanelButton");
  Frames(60);  // the sheet slides in
  engine::UI::RefreshLayout();
  mustSee.push_back({"the open upgrade sheet", ScreenRect("UpgradeSheet")});
  for (const Offer& offer : {kRushHour, kGoldenBus}) {
    SCOPED_TRACE(offer.button);
    const engine::Rect button = ScreenRect(offer.button);
    ASSERT_GT(button.width * button.height, 0);
    for (auto& [what, rect] : mustSee) EXPECT_FALSE(Overlap(button, rect)) << "covers " << what;
    // And nothing of the screen covers the offer itself.
    GameObject* hit = engine::UI::HitTest(button.center());
    // The topmost hit may be a picture or label inside the button, so descendants are accepted
    // too.
    EXPECT_TRUE(hit && hit->transform().IsChildOf(&Named(offer.button)->transform())) << (hit ? hit->name : "nothing");
  }
}

}  // namespace
