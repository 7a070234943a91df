#pragma once
// A text label that shows a translated term. It writes the translation (with
// its parameters filled) into the Text on its own object, or into `target`
// when set, whenever the term or a parameter changes, when it is enabled and
// whenever the language changes while it is enabled.
//
//   auto* label = LocalizeLabel(levelText, "player_level", {{"LEVEL", "12"}});
//   label->SetParameterValue("LEVEL", "13");
#include <string>
#include <string_view>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/localization.h"

namespace engine {

class Text;

class LocalizedText : public Component {
 public:
  Ref<Text> target;  // null: the Text of this object

  const std::string& term() const { return term_; }
  const TermParams& parameters() const { return params_; }
  void SetTerm(std::string_view key);
  // Adds or replaces one parameter.
  void SetParameterValue(std::string_view name, std::string_view value);
  void SetParameters(TermParams params);
  // The text as it stands for the current language.
  std::string Translation() const;
  void Refresh();

  void OnEnable() override;
  void OnDisable() override;
  void OnCloned(const CloneMap& map) override;

 private:
  std::string term_;
  TermParams params_;
};

// Puts a LocalizedText on the object of `text` (or takes the one there) and
// sets its term and parameters. Returns null when `text` is null.
LocalizedText* LocalizeLabel(Text* text, std::string_view key, TermParams params = {});

}  // namespace engine
