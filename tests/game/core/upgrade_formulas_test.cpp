/*
 * Checks the upgrade prices and values of a city's bus, station and people records against exact
 * numbers. Each test sets levels or multipliers on the fixture's city and reads the results
 * straight from the records. Ticket profit also depends on the profit boost of whichever state
 * LiveGameData points to, so the fixture installs its own state before a test and removes it
 * afterwards. The remaining cases cover band borders, caps and the ends of the level range.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>

#include "game/core/default_game_data.h"
#include "game/core/live_game_data.h"
#include "game/core/new_game_data_model.h"

namespace {

constexpr int32_t kMaxLevel = std::numeric_limits<int32_t>::max();
constexpr int32_t kMinLevel = std::numeric_limits<int32_t>::min();

// City 0 of a fresh catalogue with its station-type factors raised to 1 as
// a city scene does at start; it is the live state unless a test says not.
class UpgradeFormulas : public ::testing::Test {
 protected:
  // LiveGameData gets a raw pointer, so data must stay alive while it is set. Boosts changed later
  // through data are seen by the profit formulas.
  void SetUp() override {
    data = DefaultGameData::Create();
    city = data->Cities[0];
    LiveGameData::Set(data.get());
  }
  // Runs before the fixture's members are destroyed, so the live pointer never outlasts the state
  // it points to.
  void TearDown() override { LiveGameData::Set(nullptr); }

  NewBusModel& Bus() { return *city->Bus; }
  NewStationModel& Station() { return *city->Station; }
  NewPeopleModel& People() { return *city->People; }

  std::shared_ptr<NewGameDataModel> data;
  // Shares ownership of the record inside data, so edits through it are edits to the live state.
  std::shared_ptr<NewCityModel> city;
};

TEST_F(UpgradeFormulas, TicketPricesAndProfitsAtLevelOne) {
  // 17.24138 × 1.1699999570846558² × 0.8999999761581421
  EXPECT_EQ(Bus().TicketNextCost(), 21.241550452820082);
  // 8.928 × 1.12 × 1.100000023841858
  EXPECT_EQ(Bus().TicketCurrentProfit(), 10.999296238403321);
  // Level 2: 8.928 × 1.12² × the same 1.1 factor.
  EXPECT_EQ(Bus().TicketNextProfit(), 12.31921178701172);
  // 8.928 × 1.12⁴⁰ × 1.1, since level 40 is back in a 1.1 band after the 1.0 band that starts at
  // 10.
  EXPECT_EQ(Bus().TicketProfitOnLevel(40), 913.8349903173876);
}

TEST_F(UpgradeFormulas, TicketProfitMultipliesTheFloatFactorsWidened) {
  // Trees then decorations, as the float products the upgrades make.
  Bus().ProfitMultiplier = Bus().ProfitMultiplier * 1.1f * 1.2f;
  Bus().TicketMultiplier = 1.15f;
  // The level-one profit 10.9993 × 1.1 × 1.2 × 1.15. The last digits depend on rounding the first
  // products as floats and widening them only afterwards.
  EXPECT_EQ(Bus().TicketCurrentProfit(), 16.696932007211057);
}

TEST_F(UpgradeFormulas, ProfitBoostOfTheLiveStateDoublesEveryTicketProfit) {
  auto other = DefaultGameData::Create();
  const double otherUnboosted = other->Cities[3]->Bus->TicketCurrentProfit();

  // Half a second left is enough: the boost doubles the profit whatever time remains, 10.9993 to
  // 21.9986.
  data->Boosts->ProfitBoostDuration = 0.5f;
  EXPECT_EQ(Bus().TicketCurrentProfit(), 21.998592476806643);
  EXPECT_EQ(Bus().TicketProfitOnLevel(1), 21.998592476806643);
  // Records outside the live state follow the live boost too.
  EXPECT_EQ(other->Cities[3]->Bus->TicketCurrentProfit(), 2 * otherUnboosted);
  // A boost of another state does not count.
  data->Boosts->ProfitBoostDuration = 0;
  other->Boosts->ProfitBoostDuration = 100;
  EXPECT_EQ(other->Cities[3]->Bus->TicketCurrentProfit(), otherUnboosted);
}

// The remaining boost time sits in data, but with no live state there is nowhere to read it from,
// so the multiplier falls back to 1 and the null pointer is tolerated.
TEST_F(UpgradeFormulas, WithoutLiveStateTicketProfitIsUnboosted) {
  data->Boosts->ProfitBoostDuration = 10;
  LiveGameData::Set(nullptr);
  EXPECT_EQ(Bus().TicketCurrentProfit(), 10.999296238403321);
}

TEST_F(UpgradeFormulas, TicketProfitIsZeroUntilTheStationTypeFactorIsRaised) {
  Bus().TicketMultiplier = 0;
  EXPECT_EQ(Bus().TicketCurrentProfit(), 0.0);
  // The per-level profit leaves that factor out.
  EXPECT_EQ(Bus().TicketProfitOnLevel(1), 10.999296238403321);
}

struct SpeedCase {
  int32_t level;
  float expected;
};

// Growth is 1 % a level, but the band factor falls at 20 and 30, so speed is not monotonic: level
// 20 is slower than 19. Level 112 would give about 15.09 and is held at 15.
TEST_F(UpgradeFormulas, BusSpeedFollowsItsBandsAndStopsAtFifteen) {
  const SpeedCase cases[] = {
      {1, 6.000006198883057f},  // 4.9505 × float(1.01) × 1.2
      {2, 6.060006141662598f},
      {19, 7.176891803741455f},
      {20, 6.644606113433838f},  // band drops to 1.1
      {30, 6.672525882720947f},  // and to 1.0
      {111, 14.939001083374023f},
      {112, 15.0f},
      {1000, 15.0f},
      {kMaxLevel, 15.0f},
  };
  for (const SpeedCase& c : cases) {
    Bus().SpeedLevel = c.level;
    EXPECT_EQ(Bus().SpeedCurrentVal(), c.expected) << "level " << c.level;
  }
  // The loop left the level at kMaxLevel, so it is reset before reading the value for level 2.
  Bus().SpeedLevel = 1;
  EXPECT_EQ(Bus().SpeedNextVal(), 6.060006141662598f);
}

// Reads of the same level come back from what was worked out last; the
// growth factor of another city's bus at that level must not.
TEST_F(UpgradeFormulas, BusesOfOtherCitiesAtTheSameLevelKeepTheirOwnGrowth) {
  NewBusModel& other = *data->Cities[5]->Bus;
  other.TicketMultiplier = 1;
  // Parameters is a shared pointer. Copying the object first keeps the changed growth rates away
  // from anyone else holding it.
  other.Parameters = std::make_shared<BusParameters>(*other.Parameters);
  other.Parameters->SpeedValIncrease = Bus().Parameters->SpeedValIncrease + 0.01;
  other.Parameters->TicketProfitIncrease = Bus().Parameters->TicketProfitIncrease + 0.01;
  // The repeated 7 reads a level already worked out; 8 then checks that a new level replaces the
  // old result.
  for (int32_t level : {7, 7, 8}) {
    Bus().SpeedLevel = other.SpeedLevel = level;
    Bus().TicketLevel = other.TicketLevel = level;
    // Reading own, other, own makes the buses alternate at one level, so a result remembered by
    // level alone would show up as a mismatch.
    for (const NewBusModel* bus : {&Bus(), &other, &Bus()}) {
      const BusParameters& p = *bus->Parameters;
      // The power is taken in double and narrowed to float before the product, since the
      // comparison is exact. The 1.2 band covers both levels, which lie below 20.
      const float speed = p.SpeedBaseVal * static_cast<float>(std::pow(p.SpeedValIncrease, level)) * 1.2f;
      EXPECT_EQ(bus->SpeedCurrentVal(), std::min(speed, 15.0f)) << level;
      // The 1 stands where the boost multiplier goes, and 1.1f is the band below level 10. The
      // order of the factors can change the last digit, so it is kept fixed.
      const double profit = p.TicketBaseProfit * std::pow(p.TicketProfitIncrease, level) * 1 *
                            static_cast<double>(bus->ProfitMultiplier) * static_cast<double>(bus->TicketMultiplier) *
                            static_cast<double>(1.1f);
      EXPECT_EQ(bus->TicketCurrentProfit(), profit) << level;
    }
  }
}

// Prices are for the next level, but the exponents differ. From level 1, bus speed uses level + 1,
// giving 1.25², while seats use level − 1, giving 1.35⁰.
TEST_F(UpgradeFormulas, UpgradePricesUseTheirOwnLevelOffsets) {
  EXPECT_EQ(Bus().SpeedNextCost(), 187.50000279396772);     // 150 × 1.25² × 0.8
  EXPECT_EQ(Bus().CapacityNextCost(), 110.00000238418579);  // 100 × 1.35⁰ × 1.1
  Bus().CapacityLevel = 11;
  EXPECT_EQ(Bus().CapacityNextCost(), 2412.7868001096995);  // 100 × 1.35¹⁰ × 1.2
  Bus().SpeedLevel = 99;
  EXPECT_EQ(Bus().SpeedNextCost(), 1104546029691.9883);  // band 1.5 from level 100
  EXPECT_EQ(Station().StationCapacityNextCost(), 100.0);
  // 100 × 1.35⁵⁰ × 1.2: the exponent is level − 1, and the band that starts at 50 applies.
  Station().StationCapacityLevel = 51;
  EXPECT_EQ(Station().StationCapacityNextCost(), 394338961.2045142);
  EXPECT_EQ(Station().QueueCapacityNextCost(), 49.0);  // 16 × 1.75²
  EXPECT_EQ(People().DensityNextCost(), 1152.0);       // 100 × 1.2² × 8
  People().DensityLevel = 79;
  EXPECT_EQ(People().DensityNextCost(), 1512159923.4072106);  // band 7 from level 80
  EXPECT_EQ(People().SpeedNextCost(), 112.5);                 // 18 × 2.5²
}

// Level + 1 does not fit in int32_t at the largest level. A wrapped, hugely negative exponent
// would bring the price down to 0, so infinity is required instead.
TEST_F(UpgradeFormulas, PricesAtTheLargestLevelAreUnaffordableRatherThanFree) {
  Bus().TicketLevel = kMaxLevel;
  Bus().SpeedLevel = kMaxLevel;
  // The opposite end: this formula subtracts 1, which would overflow below the smallest level.
  Bus().CapacityLevel = kMinLevel;
  People().DensityLevel = kMaxLevel;
  EXPECT_EQ(Bus().TicketNextCost(), INFINITY);
  EXPECT_EQ(Bus().SpeedNextCost(), INFINITY);
  EXPECT_EQ(People().DensityNextCost(), INFINITY);
  EXPECT_EQ(Bus().CapacityNextCost(), 0.0);  // 1.35 to a huge negative power
}

// Shared by the seat, station and queue tests; only the station test reads multiplier.
struct CountCase {
  float multiplier;
  int32_t level;
  int32_t current;
  int32_t next;
};

// The base is 4, so level 1 gives 5 and level 496 reaches 500. At kMaxLevel the plain sum would
// not fit in int32_t, yet the cap must still hold.
TEST_F(UpgradeFormulas, SeatsAreBasePlusLevelUpToFiveHundred) {
  const CountCase cases[] = {
      {0, 1, 5, 6}, {0, 495, 499, 500}, {0, 496, 500, 500}, {0, 5000, 500, 500}, {0, kMaxLevel, 500, 500},
  };
  for (const CountCase& c : cases) {
    Bus().CapacityLevel = c.level;
    EXPECT_EQ(Bus().CapacityCurrentVal(), c.current) << "level " << c.level;
    EXPECT_EQ(Bus().CapacityNextVal(), c.next) << "level " << c.level;
  }
}

// The product is (4 + level) × factor: 437 × 1.15 = 502.55 at level 433. NaN has to be caught
// before the conversion, because turning it into an integer is undefined in C++.
TEST_F(UpgradeFormulas, StationCapacityFloorsTheFloatProductThenCaps) {
  const CountCase cases[] = {
      {1.05f, 1, 5, 6},  // floor(5.25), floor(6.2999997)
      {1.05f, 2, 6, 7},       {1.0f, 1, 5, 6},
      {0.0f, 1, 0, 0},         // before the upgrade manager raises the factor
      {1.15f, 433, 500, 500},  // floor(502.55) capped
      {1.0f, 495, 499, 500},  {1.0f, kMaxLevel, 500, 500},
      {NAN, 1, 0, 0},
  };
  for (const CountCase& c : cases) {
    Station().CapacityMultiplier2 = c.multiplier;
    Station().StationCapacityLevel = c.level;
    EXPECT_EQ(Station().StationCapacityCurrentVal(), c.current) << c.multiplier << " level " << c.level;
    EXPECT_EQ(Station().StationCapacityNextVal(), c.next) << c.multiplier << " level " << c.level;
  }
  // CapacityMultiplier2 is still NaN from the last row, so this factor does not come from that
  // field.
  EXPECT_EQ(Station().CapacityMultiplier(), 1.0f);
}

// Same base of 4 as the seats, but with a cap of 100, reached at level 96.
TEST_F(UpgradeFormulas, QueueLengthStopsAtOneHundred) {
  const CountCase cases[] = {
      {0, 1, 5, 6},
      {0, 95, 99, 100},
      {0, 96, 100, 100},
      {0, kMaxLevel, 100, 100},
  };
  for (const CountCase& c : cases) {
    Station().QueueCapacityLevel = c.level;
    EXPECT_EQ(Station().QueueCapacityCurrentVal(), c.current) << "level " << c.level;
    EXPECT_EQ(Station().QueueCapacityNextVal(), c.next) << "level " << c.level;
  }
}

struct RateCase {
  float multiplier;
  int32_t level;
  float expected;
};

// The rate is multiplier × (25 × level^(50/81)) × band. Level 2 gives 25 × 1.534 × 0.8, about
// 30.68; the cap of 2000 takes hold at level 1436.
TEST_F(UpgradeFormulas, ArrivalRateGrowsWithLevelToThe50Over81) {
  const RateCase cases[] = {
      {1.0f, 1, 20.0f},  // 1 × (25 × 1) × 0.8
      {1.0f, 2, 30.679691314697266f},
      {1.0f, 109, 361.993408203125f},
      {1.0f, 110, 409.5447998046875f},  // band 0.9 from level 110
      {1.1f, 1, 22.0f},                 // billboard
      {1.0f, 0, 0.0f},                  // 0 to the power is 0
      {1.0f, 1435, 1999.201416015625f},
      {1.0f, 1436, 2000.0f},
      {1.0f, kMaxLevel, 2000.0f},
  };
  for (const RateCase& c : cases) {
    People().DensityMultiplier = c.multiplier;
    People().DensityLevel = c.level;
    EXPECT_EQ(People().DensityCurrentVal(), c.expected) << c.multiplier << " level " << c.level;
  }
  People().DensityMultiplier = 1.0f;
  People().DensityLevel = 1;
  EXPECT_EQ(People().DensityNextVal(), 30.679691314697266f);
}

TEST_F(UpgradeFormulas, WalkingSpeedStopsAtSix) {
  EXPECT_EQ(People().SpeedCurrentVal(), 2.399899959564209f);  // 2.33 × float(1.03)
  // 2.33 × 1.03³² is just under 6, so level 32 is the last one below the cap and its next value is
  // already held.
  People().SpeedLevel = 32;
  EXPECT_LT(People().SpeedCurrentVal(), 6.0f);
  EXPECT_EQ(People().SpeedNextVal(), 6.0f);
  People().SpeedLevel = kMaxLevel;
  EXPECT_EQ(People().SpeedCurrentVal(), 6.0f);
  EXPECT_EQ(People().SpeedNextVal(), 6.0f);
}

// Needs no live state, as the model reads only its own durations. A negative remainder counts as
// run out, just like 0.
TEST(BoostModel, MultipliersAreTwoOnlyWhileTimeRemains) {
  BoostModel boosts;
  EXPECT_EQ(boosts.ProfitBoostMultiplier(), 1);
  EXPECT_EQ(boosts.SpeedBoostMultiplier(), 1);
  boosts.ProfitBoostDuration = 0.001f;
  boosts.SpeedBoostDuration = 0.001f;
  EXPECT_EQ(boosts.ProfitBoostMultiplier(), 2);
  EXPECT_EQ(boosts.SpeedBoostMultiplier(), 2);
  boosts.ProfitBoostDuration = -3;
  boosts.SpeedBoostDuration = 0;
  EXPECT_EQ(boosts.ProfitBoostMultiplier(), 1);
  EXPECT_EQ(boosts.SpeedBoostMultiplier(), 1);
}

}  // namespace
