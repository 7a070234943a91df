#pragma once
// Translated terms and the current language.
//
// Two tables ship with the game, "en-US" and "zh-CN", read from
// <assets>/localization/<code>.txt (see term_table.h for the format) when the
// service is first used. A term text may hold named parameters written
// {[NAME]} ("AMOUNT", "VALUE", "LEVEL", ...), filled by Translate.
//
//   std::string name = Localization::Translate("city_rio");
//   std::string msg  = Localization::Translate("ad_reward_text", {{"AMOUNT", "1.2K"}});
//   Localization::SetCurrentLanguage("zh-CN");   // raises OnLanguageChanged
//
// The current code may be any string (the game restores a stored one, empty
// before the player chose). An empty or unknown code translates with the
// English table; an unknown non-empty code logs one warning. A key missing
// from the table reads as the key itself and logs one warning per key.
#include <string>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/event.h"
#include "engine/localization/term_table.h"
#include "engine/subsystem.h"

namespace engine {

using TermParams = std::vector<std::pair<std::string, std::string>>;

class Localization : public Subsystem {
 public:
  static constexpr std::string_view kEnglish = "en-US";
  static constexpr std::string_view kChinese = "zh-CN";

  Localization();  // loads both tables from the asset directory

  // The service of the current engine.
  static Localization& Get();

  static const std::string& CurrentLanguage();
  // Sets the code; raises OnLanguageChanged when it differs from the current one.
  static void SetCurrentLanguage(std::string_view code);
  static std::string Translate(std::string_view key);
  static std::string Translate(std::string_view key, const TermParams& params);
  // True when the table of the current language (or English) has the key.
  static bool HasTerm(std::string_view key);

  // Replaces every {[NAME]} of `text` whose NAME is in `params` by its value.
  // Values are inserted as they are (never expanded again); placeholders
  // without a value stay visible.
  static std::string ApplyParameters(std::string_view text, const TermParams& params);

  // Raised after the current language changed (labels re-translate on it).
  Event<> OnLanguageChanged;

  // Instance forms of the facade.
  const std::string& language() const { return language_; }
  void SetLanguage(std::string_view code);
  std::string Lookup(std::string_view key);
  const TermTable& TableFor(std::string_view code) const;
  // Replaces a table (tests and tools).
  void SetTable(std::string_view code, TermTable table);

 private:
  const TermTable& ActiveTable() const;
  std::string language_;
  TermTable english_;
  TermTable chinese_;
  std::unordered_set<std::string> warnedKeys_;
  std::unordered_set<std::string> warnedCodes_;
};

}  // namespace engine
