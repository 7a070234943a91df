/*
 * Answers term lookups from an English and a Chinese table, both loaded at construction. The
 * static functions forward to the instance the engine holds. A lookup tries the current language,
 * then English, then gives back the key itself, and parameters are filled into the text that
 * results. A language change fires an event so that listeners can translate again.
 */
#include "engine/localization.h"

#include "engine/asset_dir.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

Localization::Localization() {
  TermTable::Load(AssetDir::File("localization/en-US.txt"), english_);
  TermTable::Load(AssetDir::File("localization/zh-CN.txt"), chinese_);
}

Localization& Localization::Get() { return Engine::Get().Service<Localization>(); }

const std::string& Localization::CurrentLanguage() { return Get().language(); }
void Localization::SetCurrentLanguage(std::string_view code) { Get().SetLanguage(code); }
std::string Localization::Translate(std::string_view key) { return Get().Lookup(key); }
std::string Localization::Translate(std::string_view key, const TermParams& params) {
  return ApplyParameters(Get().Lookup(key), params);
}
bool Localization::HasTerm(std::string_view key) {
  Localization& l = Get();
  return l.ActiveTable().Contains(key) || l.english_.Contains(key);
}

// Fills {[name]} placeholders in one pass. Inserted values are not scanned again, and a
// placeholder without a matching parameter stays in the text as written.
std::string Localization::ApplyParameters(std::string_view text, const TermParams& params) {
  if (params.empty()) return std::string(text);
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find("{[", pos);
    if (open == std::string_view::npos) break;
    const size_t close = text.find("]}", open + 2);
    if (close == std::string_view::npos) break;
    const std::string_view name = text.substr(open + 2, close - open - 2);
    const std::string* value = nullptr;
    for (auto& [n, v] : params)
      if (n == name) value = &v;  // the last value given for a name wins
    out.append(text.substr(pos, open - pos));
    if (value) {
      out.append(*value);
      pos = close + 2;
    } else {
      out.append("{[");
      // Skips only the opening marks, so a placeholder further in is still found: "{[a{[b]}" with
      // b = 7 gives "{[a7".
      pos = open + 2;
    }
  }
  out.append(text.substr(pos < text.size() ? pos : text.size()));
  return out;
}

void Localization::SetLanguage(std::string_view code) {
  if (code == language_) return;
  language_ = std::string(code);
  // The insert comes last, so only unknown codes are remembered and each warns once. An empty code
  // shows English without a warning.
  if (!language_.empty() && language_ != kEnglish && language_ != kChinese && warnedCodes_.insert(language_).second)
    Log::Warning("localization: unknown language \"", language_, "\", showing English");
  // Fired after language_ is stored, since listeners that translate during the call must get the
  // new language.
  OnLanguageChanged.Invoke();
}

const TermTable& Localization::ActiveTable() const { return TableFor(language_); }

const TermTable& Localization::TableFor(std::string_view code) const { return code == kChinese ? chinese_ : english_; }

// Any code other than kChinese replaces the English table, which is also the fallback for Chinese.
void Localization::SetTable(std::string_view code, TermTable table) {
  (code == kChinese ? chinese_ : english_) = std::move(table);
}

std::string Localization::Lookup(std::string_view key) {
  if (const std::string* text = ActiveTable().Find(key)) return *text;
  const std::string* fallback = english_.Find(key);
  // Remembers the key before logging, so a label that asks repeatedly warns once.
  if (warnedKeys_.insert(std::string(key)).second) {
    if (fallback)
      Log::Warning("localization: term \"", key, "\" is missing for ", language_, ", showing English");
    else
      Log::Warning("localization: missing term \"", key, "\"");
  }
  return fallback ? *fallback : std::string(key);
}

}  // namespace engine
