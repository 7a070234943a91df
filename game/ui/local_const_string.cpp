/*
 * Picks the font name and the text from the stored language; an empty text leaves the label alone,
 * though the font name is still recorded.
 */
#include "game/ui/local_const_string.h"

#include "engine/prefs.h"
#include "engine/ui/text.h"

void LocalConstString::Start() {
  const std::string language = engine::PlayerPrefs::GetString("Language");
  engine::Text* label = GetComponent<engine::Text>();
  if (language == "en") {
    font_ = normalFont;
    if (label && !_en.empty()) label->text = _en;
  } else if (language == "zh") {
    font_ = chineseFont;
    if (label && !_zh.empty()) label->text = _zh;
  }
}
