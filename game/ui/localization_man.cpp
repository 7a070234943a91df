/*
 * Copies the stored preference into the localization service from Awake.
 */
#include "game/ui/localization_man.h"

#include "engine/localization.h"
#include "engine/prefs.h"

void LocalizationMan::Awake() {
  engine::Localization::SetCurrentLanguage(engine::PlayerPrefs::GetString("language", ""));
}
