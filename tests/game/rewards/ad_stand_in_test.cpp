#include "game/rewards/ad_stand_in.h"

#include <gtest/gtest.h>

#include "support/test_world.h"

namespace {

class AdStandInChoice : public depot::testing::TestWorld {};

TEST_F(AdStandInChoice, TheShortStandInUnlessAKeyOrTheSettingAsksForTheFullOne) {
  struct Case {
    const char* key;
    const char* standIn;
    AdStandIn mode;
    bool warned;
  };
  // A recognised setting overrides the key. Unknown text, including "FULL" in capitals, warns and
  // leaves the choice to the key.
  const Case cases[] = {
      {"", "", AdStandIn::Short, false},    {"account-key", "", AdStandIn::Full, false},
      {"", "full", AdStandIn::Full, false}, {"account-key", "short", AdStandIn::Short, false},
      {"", "loud", AdStandIn::Short, true}, {"account-key", "FULL", AdStandIn::Full, true},
  };
  for (const Case& c : cases) {
    // Warnings pile up across the cases, so only growth counts.
    const size_t before = warnings().size();
    EXPECT_EQ(ChooseAdStandIn(c.key, c.standIn), c.mode) << c.key << " / " << c.standIn;
    EXPECT_EQ(warnings().size() > before, c.warned) << c.key << " / " << c.standIn;
  }
}

}  // namespace
