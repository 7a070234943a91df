/*
 * Checks how terms are looked up and how their parameters are filled, first with two tiny tables
 * and then with the shipped ones. A lookup tries the current language, then English, and at last
 * shows the key itself. The language and tables belong to one shared Localization object, so a
 * test chooses the language it needs before translating, except where it checks what happens with
 * none chosen. The last test points the asset directory elsewhere through an environment variable
 * and puts it back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "engine/asset_dir.h"
#include "engine/localization.h"
#include "support/test_world.h"

namespace {

using engine::Localization;
using engine::TermParams;
using engine::TermTable;

class LocalizationTest : public depot::testing::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Localization& l = Localization::Get();
    // Each line is a key, a tab and the text. only_en is left out of the Chinese table so that the
    // fall back to English can be tested.
    l.SetTable("en-US", TermTable::Parse("hello\tHello\nreward\tYou got {[AMOUNT]}!\nonly_en\tEnglish only\n", "en"));
    l.SetTable("zh-CN", TermTable::Parse("hello\t\xE4\xBD\xA0\xE5\xA5\xBD\nreward\t{[AMOUNT]}\n", "zh"));
  }
};

TEST_F(LocalizationTest, ParametersAreFilledByName) {
  // A marker is replaced only when it is closed and its name has a value; anything else stays as
  // written. In the text with a spare "]}", {[AMOUNT]} becomes 1 and the spare characters remain.
  struct Case {
    const char* text;
    TermParams params;
    const char* expected;
  } cases[] = {
      {"Level {[LEVEL]}", {{"LEVEL", "12"}}, "Level 12"},
      {"{[A]}{[A]} {[B]}", {{"A", "x"}, {"B", "y"}}, "xx y"},
      {"{[VALUE]} of {[AMOUNT]}", {{"AMOUNT", "9"}}, "{[VALUE]} of 9"},  // no value: stays visible
      {"{[AMOUNT]}", {{"AMOUNT", "{[AMOUNT]}"}}, "{[AMOUNT]}"},          // values are not expanded again
      {"{[AMOUNT]}", {{"AMOUNT", "1"}, {"AMOUNT", "2"}}, "2"},           // the last value given wins
      {"broken {[AMOUNT", {{"AMOUNT", "1"}}, "broken {[AMOUNT"},
      {"{[]} {[AMOUNT]}]}", {{"AMOUNT", "1"}}, "{[]} 1]}"},
      {"no params", {}, "no params"},
      {"<sprite=0>{[AMOUNT]}", {{"AMOUNT", "1.2K"}}, "<sprite=0>1.2K"},
  };
  for (const auto& c : cases) EXPECT_EQ(Localization::ApplyParameters(c.text, c.params), c.expected) << c.text;
  Localization::SetCurrentLanguage("en-US");
  EXPECT_EQ(Localization::Translate("reward", {{"AMOUNT", "<sprite=0>5"}}), "You got <sprite=0>5!");
}

TEST_F(LocalizationTest, AMissingTermShowsItsKeyAndWarnsOncePerKey) {
  Localization::SetCurrentLanguage("en-US");
  EXPECT_EQ(Localization::Translate("city_atlantis"), "city_atlantis");
  EXPECT_EQ(Localization::Translate("city_atlantis"), "city_atlantis");
  EXPECT_EQ(Localization::Translate("city_mu", {{"VALUE", "1"}}), "city_mu");
  // Three lookups, but two distinct keys, so two warnings.
  EXPECT_EQ(warnings().size(), 2u);
  // Showing a key in place of its text must not add it as a term.
  EXPECT_FALSE(Localization::HasTerm("city_mu"));
  // Missing in Chinese only: English shows, with a warning naming the language.
  Localization::SetCurrentLanguage("zh-CN");
  EXPECT_EQ(Localization::Translate("only_en"), "English only");
  EXPECT_EQ(warnings().size(), 3u);
  EXPECT_TRUE(Logged("zh-CN"));
}

TEST_F(LocalizationTest, EmptyAndUnknownCodesTranslateInEnglish) {
  // This needs the language to be unset when the test starts, so it has to come before the first
  // SetCurrentLanguage.
  EXPECT_EQ(Localization::CurrentLanguage(), "");
  EXPECT_EQ(Localization::Translate("hello"), "Hello");
  EXPECT_TRUE(warnings().empty());  // no language chosen yet is not a fault
  Localization::SetCurrentLanguage("fr-FR");
  EXPECT_EQ(Localization::CurrentLanguage(), "fr-FR");
  EXPECT_EQ(Localization::Translate("hello"), "Hello");
  Localization::SetCurrentLanguage("zh-CN");
  Localization::SetCurrentLanguage("fr-FR");
  // Choosing the unknown code a second time, after a known one, must not warn again.
  EXPECT_EQ(warnings().size(), 1u);
}

// The shipped tables.
class ShippedTablesTest : public depot::testing::TestWorld {
 protected:
  // Collects the parameter names used in a text: "You got {[AMOUNT]}!" gives AMOUNT. Being a set,
  // it ignores order and repeats, so a translation may arrange its parameters differently. Only
  // names of capital letters and underscores are matched.
  static std::set<std::string> Placeholders(const std::string& text) {
    std::set<std::string> names;
    static const std::regex re(R"(\{\[([A-Z_]+)\]\})");
    for (std::sregex_iterator it(text.begin(), text.end(), re), end; it != end; ++it) names.insert((*it)[1]);
    return names;
  }
};

TEST_F(ShippedTablesTest, BothLanguagesLoadCleanlyWithTheSameKeysAndParameters) {
  TermTable en, zh;
  std::vector<std::string> errors;
  ASSERT_TRUE(TermTable::Load(engine::AssetDir::File("localization/en-US.txt"), en, &errors));
  ASSERT_TRUE(TermTable::Load(engine::AssetDir::File("localization/zh-CN.txt"), zh, &errors));
  // The streamed part is evaluated only when the check fails, and then errors has an entry for
  // front() to return.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_EQ(en.Keys(), zh.Keys());
  for (const auto& key : en.Keys()) {
    // A missing key has already failed the comparison above, which doesn't stop the test; skipping
    // it avoids dereferencing a Find that has no entry.
    if (!zh.Contains(key)) continue;
    EXPECT_EQ(Placeholders(*en.Find(key)), Placeholders(*zh.Find(key))) << key;
    EXPECT_FALSE(en.Find(key)->empty()) << key;
    EXPECT_FALSE(zh.Find(key)->empty()) << key;
  }
}

TEST_F(ShippedTablesTest, TheAssetDirectoryCanBeOverriddenAtRunTime) {
  const std::string dir = dataDir() + "/assets";
  std::filesystem::create_directories(dir + "/localization");
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // tables are read.
  std::ofstream(dir + "/localization/en-US.txt") << "hello\tHi from the override\n";
  std::ofstream(dir + "/localization/zh-CN.txt") << "hello\tzh override\n";
  const char* before = std::getenv("DEPOT_ASSET_DIR");
  // The value is copied because changing the variable may invalidate the pointer from getenv;
  // afterwards the pointer only tells whether the variable was set.
  const std::string previous = before ? before : "";
  ::setenv("DEPOT_ASSET_DIR", dir.c_str(), 1);
  EXPECT_EQ(engine::AssetDir::Path(), dir);
  Localization::SetCurrentLanguage("zh-CN");  // first use loads the tables
  const std::string text = Localization::Translate("hello");
  // A variable that was unset is removed again and not left empty, since the two are different
  // states for later tests.
  if (before)
    ::setenv("DEPOT_ASSET_DIR", previous.c_str(), 1);
  else
    ::unsetenv("DEPOT_ASSET_DIR");
  EXPECT_EQ(text, "zh override");
}

}  // namespace
