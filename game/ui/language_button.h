#pragma once
// The English/Chinese switch: on is English, off is Chinese. Flipping it sets
// the language, stores it under "language" and its short form ("en" or "zh")
// under "Language"; the preference file is written at once.
// The label shows the term "lang_" followed by the current code.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/localization/localized_text.h"
#include "engine/ui/toggle.h"

class LanguageButton : public engine::Component {
 public:
  engine::Ref<engine::Toggle> toggle;  // null: the Toggle of this object
  engine::Ref<engine::LocalizedText> m_language;

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void OnCloned(const engine::CloneMap& map) override;

  // The toggle's action.
  void ApplyLanguage();

 private:
  engine::Toggle* TargetToggle() const;
  void ShowLanguage();
};
