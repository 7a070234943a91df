#pragma once
// The quest side of a city scene: the quest tracker and the contents of the
// two dialogs it fills, the quests panel (one row per quest line) and the
// city map (one row per city).
//
// The two builders fill the dialog panels the main screen made ("QuestsPanel"
// and "MapPanel"); AddQuestSystems creates the tracker. Either may come
// first: whichever runs last hands the tracker its labels, bars and claim
// buttons (found by their field names: "TMP_Header2", "Progress3",
// "ClaimButton", ...).
#include "engine/game_object.h"

void BuildQuestPanelContents(engine::GameObject* questPanel);
void BuildMapPanelContents(engine::GameObject* mapPanel);
void AddQuestSystems(int cityIndex);
