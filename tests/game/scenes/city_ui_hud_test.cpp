// The main screen's pop-ups as the city builds them.
#include <gtest/gtest.h>

#include "engine/ui/text.h"
#include "game/core/building_model.h"
#include "game/core/live_game_data.h"
#include "game/core/new_city_model.h"
#include "game/core/new_game_data_model.h"
#include "game/simulation/safety_bonus.h"
#include "support/city_game.h"

namespace {

class CityHud : public depot::testing::CityGame {};

TEST_F(CityHud, TheDangerZoneBonusShowsForAMomentAndGoesByItself) {
  OpenCity(0);
  LiveGameData::Get()->Cities[0]->GasTank1->IsUnlocked = true;
  ASSERT_FALSE(Shown("DangerZonePopUp"));
  // The second round shows that the pop-up can come back after it has hidden itself.
  for (int bonus = 0; bonus < 2; ++bonus) {  // and again for the next one
    ASSERT_TRUE(SafetyBonus::Pay());
    Frames(1);
    EXPECT_TRUE(Shown("DangerZonePopUp"));
    // rfind from position 0 matches at the start of the text alone, so whatever follows the
    // greeting is left open.
    EXPECT_EQ(Named("DangerZonePopUpText")->GetComponent<engine::Text>()->text.rfind("Safety first!", 0), 0u);
    Frames(150);  // 2.5 s
    EXPECT_TRUE(Shown("DangerZonePopUp"));
    // Together with the frames above this makes 191, so the pop-up has to go between about 2.5 and
    // 3.2 seconds after the payment.
    Frames(40);
    EXPECT_FALSE(Shown("DangerZonePopUp"));
  }
}

}  // namespace
