#pragma once
// The main screen's parts of the half-cost and free-upgrade offers and of a
// running speed boost:
//
// - two offer buttons in the left column ("HalfCostGiftButton",
//   "UpgradeGiftButton") that come and go on their own schedules and open
//   the offer dialogs "HalfCostGift" and "UpgradeGift";
// - the dialogs' contents: what the offer gives and the advertisement
//   button ("HalfCostWatchButton", "UpgradeGiftWatchButton"), greyed while
//   no advertisement is ready; the free-upgrade dialog carries the two icon
//   pools "Tip1IconPool0".."4", "Tip2IconPool0".."4" and "LevelText_1",
//   "LevelText_2";
// - while the half-cost window runs: a "-50%" marker on every price it
//   halves ("discountImages0", ...) and on the bottom bar, and the
//   "InformationImage" with its draining "Bar" above the bottom bar;
// - "SpeedBoostObje" with "SpeedBoostTimeText" under the speed button.
//
// The boost manager finds all of them by name, so call this after the
// upgrade panels are built and before the reward systems are added.
#include "engine/game_object.h"

void BuildBoostOffers(engine::GameObject* canvasRoot);
