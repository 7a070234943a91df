#pragma once
// The daily-rewards dialog's contents: the seven days of the week
// ("DailyRewardDay1" ... "DailyRewardDay7", each with its reward, a
// "...Taken" mark and a "...Today" frame), the status line
// ("DailyRewardStatusText") and the claim button ("DailyRewardClaimButton"),
// run by a DailyRewards component that the main screen polls for the badge of
// its gift button.
#include "engine/game_object.h"

void BuildDailyRewardPanelContents(engine::GameObject* dailyRewardPanel);
