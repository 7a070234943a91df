#pragma once
// The settings dialog's contents: the music, sound and vibration switches,
// the English/Chinese switch and the privacy-policy link.
#include "engine/game_object.h"

void BuildSettingsPanelContents(engine::GameObject* settingsPanel);
