/*
 * Turns on aspect preservation whatever the language, then assigns the matching sprite name; an
 * empty name is assigned like any other.
 */
#include "game/ui/localization_image.h"

#include "engine/prefs.h"
#include "engine/ui/image.h"

void LocalizationImage::Start() {
  engine::Image* image = GetComponent<engine::Image>();
  if (!image) return;
  image->preserveAspect = true;
  const std::string language = engine::PlayerPrefs::GetString("Language");
  if (language == "en") image->sprite = Sprite_en;
  if (language == "zh") image->sprite = Sprite_zh;
}
