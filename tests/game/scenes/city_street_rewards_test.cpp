/*
 * Plays the street's rewards in whole city scenes: the courier's offers, a bank's collect button
 * and the bonus for a passenger tapped in a gas tank's danger zone. A test that needs a building
 * first writes a save with it standing, then opens the city, runs frames until the reward is
 * there, taps it and compares balance and pop-up with amounts worked out from the game's state.
 * The save must come before Open, which also sets the moment that visits are timed from. Tickets
 * go on being sold meanwhile, so payments are checked with some slack.
 */
#include "game/scenes/city_street_rewards.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/animator.h"
#include "engine/box_collider.h"
#include "engine/camera.h"
#include "engine/data_dir.h"
#include "engine/input.h"
#include "engine/prefs.h"
#include "engine/script_player.h"
#include "engine/time.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui.h"
#include "game/core/building_model.h"
#include "game/core/default_game_data.h"
#include "game/core/game_handler.h"
#include "game/core/money_format.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/persistence/net_date_time.h"
#include "game/persistence/save_dictionary.h"
#include "game/persistence/save_record.h"
#include "game/persistence/save_record_codec.h"
#include "game/progression/guided_tutorial.h"
#include "game/rewards/ad_handler.h"
#include "game/rewards/bank_collect.h"
#include "game/rewards/reward_manager.h"
#include "game/simulation/active_city.h"
#include "game/simulation/courier.h"
#include "game/simulation/simple_nav.h"
#include "game/ui/game_ui.h"
#include "support/city_game.h"

namespace {

using engine::GameObject;

// Balance, Ticket, TheCourier and Manager reach through the game's global instances, so they can
// be used only once a city is open.
class StreetRewards : public depot::testing::CityGame {
 protected:
  // A saved game of city 0 with the given buildings standing, written where
  // and as the game writes its saves, before the city opens.
  void SaveWithBuildings(std::initializer_list<std::shared_ptr<BuildingModel> NewCityModel::*> buildings) {
    std::shared_ptr<NewGameDataModel> data = DefaultGameData::Create();
    // Each entry is a pointer to a member of the city model: &NewCityModel::Bank picks the Bank of
    // city 0 and marks it as unlocked.
    for (auto building : buildings) ((*data->Cities[0]).*building)->IsUnlocked = true;
    SaveRecord record;
    record.dic = SaveDictionary::WriteDataToDictionary(*data, 0);
    record.TimeStamp = NetDateTime::Now();
    const std::string dir = dataDir() + "/userData";
    // The folder is made here because this runs before the game does. A failed ASSERT leaves only
    // this helper, so callers check afterwards that the building is shown.
    ASSERT_TRUE(engine::files::CreateDirectories(dir));
    ASSERT_TRUE(SaveRecordCodec::WriteFile(dir + "/default_1.5.dat", record));
  }

  static double Balance() { return GameHandler::instance->CurrentBalance; }
  // What one passenger pays: the slack allowed for tickets paid while a test taps.
  static double Ticket() { return ActiveCity()->Bus->TicketCurrentProfit(); }

  // `amount` arrived, give or take the tickets paid meanwhile.
  static void ExpectPaid(double before, double amount) {
    const double paid = Balance() - before;
    // The lower bound allows for rounding only, the upper one for up to five tickets. With an
    // amount of 3600 and a ticket of 2, anything from a hair under 3600 to just below 3610 passes.
    EXPECT_GE(paid, amount - 1e-9 * std::max(1.0, amount));
    EXPECT_LT(paid, amount + 5 * Ticket());
  }

  static Courier& TheCourier() { return *Courier::instance.Get(); }
  static RewardManager& Manager() { return *RewardManager::manager.Get(); }

  // Runs frames until `done` holds or `seconds` of real time have passed.
  template <class Done>
  bool RunUntil(Done done, double seconds) {
    // Uses unscaled time, so the limit does not stretch or shrink with the game's time scale.
    const double until = engine::Time::unscaledTime() + seconds;
    while (!done()) {
      // The condition is tested before the clock, so one that comes true in the last frame still
      // counts.
      if (engine::Time::unscaledTime() >= until) return false;
      Frames(1);
    }
    return true;
  }

  // The courier's visit: he walks out within a second of `at` (real time
  // since the scene opened) and puts his bag down at his end point.
  void ExpectVisitAt(double at) {
    EXPECT_FALSE(TheCourier().OffersReward());
    // The time allowed is what is left until one second past `at`. For a visit at 90 with 30
    // seconds already gone, that is 61 seconds.
    ASSERT_TRUE(
        RunUntil([] { return TheCourier().OffersReward(); }, at + 1 - (engine::Time::unscaledTime() - opened_)));
    // The wait above limits only how late he may be; this also catches a visit that comes more
    // than a second early.
    EXPECT_NEAR(engine::Time::unscaledTime() - opened_, at, 1.0);
    // The offer stands from the moment he sets out, but the bubble is checked only once he has put
    // the bag down, for which he gets up to 30 seconds.
    ASSERT_TRUE(RunUntil([] { return TheCourier().animator()->GetBool("CantaBirakma"); }, 30));
    EXPECT_TRUE(Shown("CourierRewardButton"));
  }

  // A player who has been through the tutorial (its pop-ups hold the
  // courier back while they show).
  void Open(std::optional<float> fillRate = std::nullopt) {
    // Stored before OpenCity so that the tutorial finds it when the scene starts.
    engine::PlayerPrefs::SetInt(GuidedTutorial::kStateKey, GuidedTutorial::kEndStep - 1);
    OpenCity(0, fillRate);
    // Taken after the city has opened, so loading time does not count towards the visits that
    // ExpectVisitAt measures.
    opened_ = engine::Time::unscaledTime();
  }

  // A press and release at a world point, through the real pointer path.
  void TapWorld(engine::Vec3 at) {
    const engine::Vec3 s = engine::Camera::main()->WorldToScreenPoint(at);
    // Converts pixels to the 1080 by 1920 space that the script line is written in: on a screen
    // 540 wide, pixel 270 becomes 540.
    const float x = s.x * 1080.0f / static_cast<float>(engine::Screen::width());
    const float y = s.y * 1920.0f / static_cast<float>(engine::Screen::height());
    engine::ScriptPlayer& script = engine::ScriptPlayer::Get();
    script.SetRealTime(true);
    // The tap is set for the present moment, so it is due as soon as frames run. Real time is
    // switched on first because the stamp comes from the unscaled clock.
    const std::string line = "at " + std::to_string(engine::Time::unscaledTime()) + " tap-screen " + std::to_string(x) +
                             " " + std::to_string(y) + "\n";
    ASSERT_TRUE(script.Load(line)) << line;
    // The cap of ten frames turns a script that never finishes into a failed check instead of an
    // endless loop.
    for (int i = 0; i < 10 && !script.finished(); ++i) Frames(1);
    ASSERT_TRUE(script.finished());
  }

  double opened_ = 0;
};

TEST_F(StreetRewards, EveryCityHasTheCourierTheBankAndTheGasTanksZones) {
  for (int city = 0; city < 9; ++city) {
    SCOPED_TRACE(city);
    OpenCity(city);
    EXPECT_TRUE(RewardManager::manager);
    ASSERT_TRUE(Courier::instance);
    EXPECT_TRUE(Courier::instance->RewardMarker);
    EXPECT_NE(Named("BankBuilt")->GetComponent<BankCollect>(), nullptr);
    for (const char* tank : {"GasTank1Built", "GasTank2Built"}) {
      int zones = 0;
      // Adds 1 for each child that has both the tag and a box collider. A zone lacking either
      // counts as none, and a second zone fails the check too.
      for (engine::Transform* c : Named(tank)->transform().children())
        zones += c->gameObject()->CompareTag("DangerZone") && c->gameObject()->GetComponent<engine::BoxCollider>();
      EXPECT_EQ(zones, 1) << tank;
    }
  }
  for (const std::string& w : warnings()) EXPECT_EQ(w.find("street rewards"), std::string::npos) << w;
}

// ------------------------------------------------------------------ courier

TEST_F(StreetRewards, CourierComesAtNinetySecondsAndHisAdvertisementPaysSixMinutesOfProfit) {
  Open();
  ASSERT_TRUE(Courier::instance && RewardManager::manager);

  EXPECT_FALSE(Shown("CourierRewardButton"));
  ExpectVisitAt(RewardManager::kFirstVisit);
  // The button is usable only while an advertisement is ready, so one has to be loaded before the
  // panel is opened.
  ASSERT_TRUE(WaitForRewardedAd());

  Tap("Captan");  // the courier himself, as well as his bubble
  ASSERT_TRUE(Shown("RewardPanel"));
  EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::RewardPanel);
  EXPECT_TRUE(Interactable("CourierAdButton"));
  // Worked out before the tap, so that the panel's count, its label and the payment are all held
  // to the same figure.
  const double sixMinutes = GameHandler::instance->ProfitPerSecond() * 60 * 6;
  EXPECT_DOUBLE_EQ(Manager().count, sixMinutes);
  EXPECT_EQ(Named("CourierAdAmount")->GetComponent<engine::Text>()->text, MoneyFormat::Default(sixMinutes));
  const double before = Balance();
  Tap("CourierAdButton");
  ExpectPaid(before, sixMinutes);
  EXPECT_EQ(AdHandler::instance->CurrentSource, AdHandler::SourceButton::RewardPanel);
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_EQ(GameUI::instance->CurrentState, GameUI::State::Main);
  EXPECT_FALSE(TheCourier().OffersReward()) << "the reward is taken: he turns back";
  EXPECT_FALSE(Shown("CourierRewardButton"));
  WaitForAdToClose();
  ASSERT_TRUE(RunUntil([] { return TheCourier().animator()->GetBool("Bekle"); }, 40)) << "he walks home";

  // Counted from the opening of the scene, so neither the advertisement nor his walk home may put
  // off the next visit.
  ExpectVisitAt(RewardManager::kFirstVisit + RewardManager::kBetweenVisits);
}

TEST_F(StreetRewards, WithoutAdvertisementsTheCourierWaitsAndTheFreeOfferPaysAMinuteOfProfit) {
  // A fill rate of zero means that no advertisement ever becomes ready in this test.
  Open(0.0f);
  ExpectVisitAt(RewardManager::kFirstVisit);
  Tap("CourierRewardButton");
  ASSERT_TRUE(Shown("RewardPanel"));
  EXPECT_FALSE(Interactable("CourierAdButton")) << "greyed out while no advertisement is ready";
  EXPECT_FALSE(Shown("CourierFreeOffer")) << "the free offer waits for the first two minutes";
  double before = Balance();
  Tap("CourierAdButton");
  // The balance may still grow by tickets sold during the tap, so less than five tickets counts as
  // nothing paid.
  EXPECT_LT(Balance() - before, Ticket() * 5) << "a greyed-out button pays nothing";
  EXPECT_TRUE(Shown("RewardPanel")) << "and takes nothing: the panel and the courier wait";
  EXPECT_TRUE(TheCourier().OffersReward());

  // Closing sends him home at once.
  Tap("CloseButton");
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_FALSE(TheCourier().OffersReward());
  ASSERT_TRUE(RunUntil([] { return TheCourier().animator()->GetBool("Bekle"); }, 15));

  // The first visit falls inside the first two minutes and this one after them, which is why the
  // free offer shows now.
  ExpectVisitAt(RewardManager::kFirstVisit + RewardManager::kBetweenVisits);
  Tap("CourierRewardButton");
  ASSERT_TRUE(Shown("CourierFreeOffer"));
  EXPECT_FALSE(Interactable("CourierAdButton"));
  ASSERT_TRUE(Interactable("CourierFreeButton")) << "free needs no advertisement";
  const double minute = GameHandler::instance->ProfitPerSecond() * 60;
  EXPECT_EQ(Named("CourierFreeAmount")->GetComponent<engine::Text>()->text, MoneyFormat::Default(minute));
  before = Balance();
  Tap("CourierFreeButton");
  ExpectPaid(before, minute);
  EXPECT_FALSE(Shown("RewardPanel"));
  EXPECT_FALSE(TheCourier().OffersReward());
}

// ------------------------------------------------------------------ bank

TEST_F(StreetRewards, ABuiltBankFillsAndItsCollectButtonPaysWithACoinShower) {
  SaveWithBuildings({&NewCityModel::Bank});
  Open();
  ASSERT_TRUE(Shown("BankBuilt"));
  BankCollect* bank = Named("BankBuilt")->GetComponent<BankCollect>();
  ASSERT_NE(bank, nullptr);
  auto filled = [] { return Named("BankFill")->GetComponent<engine::Image>()->fillAmount; };
  EXPECT_FALSE(Shown("BankCollectButton"));
  ASSERT_TRUE(Shown("BankFill"));
  // Only growth is checked, not a figure, since the bank has already been filling for some frames.
  const float early = filled();
  Seconds(3);
  EXPECT_GT(filled(), early) << "the bank fills while it counts";
  ASSERT_TRUE(RunUntil([] { return Shown("BankCollectButton"); }, 60));
  EXPECT_FALSE(Shown("BankFill"));
  // In the opening view: the camera can hardly pan sideways.
  const std::optional<engine::Vec2> at = engine::UI::ScreenCenterOf(*Named("BankCollectButton"));
  ASSERT_TRUE(at.has_value());
  EXPECT_TRUE(at->x > 0 && at->x < static_cast<float>(engine::Screen::width()) && at->y > 0 &&
              at->y < static_cast<float>(engine::Screen::height()))
      << at->x << ", " << at->y;

  // Read before the tap, because collecting starts the bank's count over.
  const double amount = bank->RewardAmount();
  // A tenth of what the city earns in one interval: a profit of 10 per second over 30 seconds pays
  // 30.
  EXPECT_DOUBLE_EQ(amount, GameHandler::instance->ProfitPerSecond() * bank->Interval / 10);
  const double before = Balance();
  Tap("BankCollectButton");
  ExpectPaid(before, amount);
  EXPECT_FALSE(Shown("BankCollectButton"));
  ASSERT_TRUE(Shown("BankPopUp"));
  EXPECT_EQ(Named("BankPopUpText")->GetComponent<engine::Text>()->text, MoneyFormat::Default(amount));
  EXPECT_TRUE(Shown("coinIcon0")) << "a coin shower flies to the balance";
  // Long enough for the pop-up to go and for the filling image to return.
  Seconds(3);
  EXPECT_FALSE(Shown("BankPopUp"));
  EXPECT_TRUE(Shown("BankFill")) << "and it fills again";
}

// ------------------------------------------------------------------ danger zones

// The first gas tank's zone, where it stands whether built or not.
engine::Bounds TankZone() {
  // A tank that is not built is inactive and an ordinary search could miss it, yet the test
  // without a tank needs the zone's place too.
  GameObject* built = GameObject::FindIncludingInactive("GasTank1Built");
  for (engine::Transform* c : built->transform().children())
    if (c->gameObject()->name == "DangerZone") return c->gameObject()->GetComponent<engine::BoxCollider>()->bounds();
  // An ASSERT cannot be used in a function that returns a value, so the failure is recorded and
  // empty bounds are handed back.
  ADD_FAILURE() << "no danger zone at the gas tank";
  return {};
}

bool Inside(const engine::Bounds& b, engine::Vec3 p) {
  // Half a unit is taken off each side and height is ignored, so a passenger found here is not
  // just about to step out. A zone from x 2 to 6 accepts 2.5 to 5.5.
  return p.x > b.min.x + 0.5f && p.x < b.max.x - 0.5f && p.z > b.min.z + 0.5f && p.z < b.max.z - 0.5f;
}

// A passenger on its way in (taps make those run) inside the zone's area,
// or one far from it.
SimpleNav* Walker(const engine::Bounds& zone, bool inside) {
  for (SimpleNav* p : engine::FindObjectsOfType<SimpleNav>()) {
    // Passengers who are waiting or have already been in the station are not on their way in.
    if (p->waitingInArea || p->wasInStation) continue;
    const engine::Vec3 at = p->transform().position();
    // Far means more than 8 units beyond the zone's edge along x or z. With the centre at 4 and an
    // extent of 2, x must be over 10 away from 4; passengers in the band between are neither
    // inside nor far.
    const bool far = std::fabs(at.x - zone.center().x) > zone.extents().x + 8 ||
                     std::fabs(at.z - zone.center().z) > zone.extents().z + 8;
    if (inside ? Inside(zone, at) : far) return p;
  }
  return nullptr;
}

// What the bonus pays: one trip of the station's earnings.
double SafetyAmount() {
  const NewCityModel& city = *ActiveCity();
  const float perSecond = city.People->DensityCurrentVal() / 60.0f;
  // The smaller of the two limits a trip. With 120 arrivals a minute (2 per second), 30 places, 20
  // seats, a bus speed of 50 (trips = 2) and a ticket of 5, the bonus is 5 * 2 * 20 / 2 = 100.
  const int seats = std::min(city.Station->StationCapacityCurrentVal(), city.Bus->CapacityCurrentVal());
  const float trips = 100.0f / city.Bus->SpeedCurrentVal();
  return city.Bus->TicketCurrentProfit() * static_cast<double>(perSecond) * static_cast<double>(seats) /
         static_cast<double>(trips);
}

TEST_F(StreetRewards, APassengerTappedInABuiltGasTanksDangerZonePaysSafetyFirstAndOnlyThere) {
  SaveWithBuildings({&NewCityModel::GasTank1});
  Open();
  ASSERT_TRUE(Shown("GasTank1Built"));
  const engine::Bounds zone = TankZone();
  SimpleNav* inside = nullptr;
  // The search is repeated every frame and `inside` keeps its last result. A null result ends the
  // condition before the flag is read, and the flag is awaited because being in the area and
  // having noticed the zone are separate things.
  ASSERT_TRUE(RunUntil([&] { return (inside = Walker(zone, true)) && inside->isInDangerZone; }, 120))
      << "passengers from the south walk through the zone and notice it";

  // Away from the zone a tap makes a passenger run and pays nothing.
  SimpleNav* outside = Walker(zone, false);
  ASSERT_NE(outside, nullptr);
  EXPECT_FALSE(outside->isInDangerZone);
  double before = Balance();
  // Aims 0.9 above the passenger's position, so the tap meets the body and not the ground at its
  // feet.
  TapWorld(outside->transform().position() + engine::Vec3{0, 0.9f, 0});
  // Shows that the tap reached the passenger, so the missing pop-up is not due to a miss.
  EXPECT_TRUE(outside->isRunning);
  EXPECT_FALSE(Shown("DangerZonePopUp"));
  EXPECT_LT(Balance() - before, 5 * Ticket());

  // Searched again because frames ran during the first tap, and the passenger found earlier may
  // have left the zone.
  inside = Walker(zone, true);
  ASSERT_TRUE(inside && inside->isInDangerZone);
  before = Balance();
  TapWorld(inside->transform().position() + engine::Vec3{0, 0.9f, 0});
  EXPECT_FALSE(inside->isInDangerZone) << "paid once for this visit to the zone";
  ASSERT_TRUE(Shown("DangerZonePopUp"));
  const double amount = SafetyAmount();
  EXPECT_EQ(Named("DangerZonePopUpText")->GetComponent<engine::Text>()->text,
            "Safety first!\n" + MoneyFormat::Default(amount));
  // Only the lower side is checked here; the exact bonus is already pinned by the pop-up's text.
  EXPECT_GE(Balance() - before, amount - 1e-9 * amount);
  Seconds(3);
  EXPECT_FALSE(Shown("DangerZonePopUp")) << "the pop-up goes by itself";
}

TEST_F(StreetRewards, WithoutAGasTankTheDangerZoneIsNotThere) {
  Open();
  ASSERT_FALSE(Shown("GasTank1Built"));
  const engine::Bounds zone = TankZone();
  SimpleNav* walker = nullptr;
  // Waits for a passenger in the area alone, not for the flag, which must stay false here as no
  // tank is built.
  ASSERT_TRUE(RunUntil([&] { return (walker = Walker(zone, true)) != nullptr; }, 120));
  EXPECT_FALSE(walker->isInDangerZone);
  const double before = Balance();
  TapWorld(walker->transform().position() + engine::Vec3{0, 0.9f, 0});
  EXPECT_TRUE(walker->isRunning) << "the tap reached the passenger";
  EXPECT_FALSE(Shown("DangerZonePopUp"));
  EXPECT_LT(Balance() - before, 5 * Ticket());
}

}  // namespace
