#include "game/ui/language_button.h"

#include <string>

#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/prefs.h"

using engine::Localization;

engine::Toggle* LanguageButton::TargetToggle() const { return toggle ? toggle.Get() : GetComponent<engine::Toggle>(); }

void LanguageButton::OnEnable() {
  if (engine::Toggle* t = TargetToggle()) t->onValueChanged.Add(this, [this](bool) { ApplyLanguage(); });
}

void LanguageButton::OnDisable() {
  if (engine::Toggle* t = TargetToggle()) t->onValueChanged.Remove(this);
}

void LanguageButton::OnCloned(const engine::CloneMap& map) {
  if (auto* t = toggle.Get()) toggle = map.MapAs(t);
  if (auto* label = m_language.Get()) m_language = map.MapAs(label);
}

void LanguageButton::ShowLanguage() {
  // Before any choice the language is unset and the texts are English: the
  // label names the language the player reads, not the empty choice.
  const std::string_view shown =
      Localization::CurrentLanguage() == Localization::kChinese ? Localization::kChinese : Localization::kEnglish;
  if (engine::LocalizedText* label = m_language.Get()) label->SetTerm("lang_" + std::string(shown));
}

void LanguageButton::Start() {
  const std::string& code = Localization::CurrentLanguage();
  // Set without notifying: showing the stored choice is not a new choice.
  if (engine::Toggle* t = TargetToggle()) {
    t->SetIsOnWithoutNotify(code != Localization::kChinese);
  }
  ShowLanguage();
}

void LanguageButton::ApplyLanguage() {
  engine::Toggle* t = TargetToggle();
  const bool english = t ? t->isOn() : true;
  const std::string code(english ? Localization::kEnglish : Localization::kChinese);
  Localization::SetCurrentLanguage(code);
  engine::PlayerPrefs::SetString("language", code);
  engine::PlayerPrefs::SetString("Language", english ? "en" : "zh");
  // A choice the player made on purpose is written at once rather than with
  // the next save of the game, so a crash before it does not undo it.
  engine::PlayerPrefs::Save();
  ShowLanguage();
}
