#include "engine/localization/localized_text.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/text.h"

namespace engine {

void LocalizedText::SetTerm(std::string_view key) {
  term_ = std::string(key);
  Refresh();
}

void LocalizedText::SetParameterValue(std::string_view name, std::string_view value) {
  for (auto& [n, v] : params_)
    if (n == name) {
      v = std::string(value);
      Refresh();
      return;
    }
  params_.emplace_back(std::string(name), std::string(value));
  Refresh();
}

void LocalizedText::SetParameters(TermParams params) {
  params_ = std::move(params);
  Refresh();
}

std::string LocalizedText::Translation() const {
  if (term_.empty()) return {};
  return Localization::Translate(term_, params_);
}

void LocalizedText::Refresh() {
  // A label without a term keeps whatever text the scene gave it.
  if (term_.empty() || !gameObject()) return;
  Text* text = target ? target.Get() : GetComponent<Text>();
  if (text) text->text = Translation();
}

void LocalizedText::OnEnable() {
  Localization::Get().OnLanguageChanged.Add(this, [this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisable() {
  // At teardown the service may already be gone; never create one for this.
  if (Engine* e = Engine::Current())
    if (auto* l = e->FindService<Localization>()) l->OnLanguageChanged.Remove(this);
}

// A copied label writes into the copy of its target, not the original.
void LocalizedText::OnCloned(const CloneMap& map) {
  if (Text* t = target.Get()) target = map.MapAs(t);
}

LocalizedText* LocalizeLabel(Text* text, std::string_view key, TermParams params) {
  if (!text) return nullptr;
  LocalizedText* label = text->GetComponent<LocalizedText>();
  if (!label) label = text->gameObject()->AddComponent<LocalizedText>();
  label->SetParameters(std::move(params));
  label->SetTerm(key);
  return label;
}

}  // namespace engine
