// Every term key the game's code names is in both localization tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/asset_dir.h"
#include "engine/localization/term_table.h"

namespace {

namespace fs = std::filesystem;

// A non-empty DEPOT_SOURCE_DIR wins. Otherwise the root is derived from where this source was
// compiled: the first parent_path drops the file name and the other three drop ui, game and tests,
// so /src/tests/game/ui/term_keys_test.cpp gives /src. Moving this test to another depth means
// changing the number of calls.
std::string SourceRoot() {
  const char* root = std::getenv("DEPOT_SOURCE_DIR");
  return root && *root ? root : fs::path(__FILE__).parent_path().parent_path().parent_path().parent_path().string();
}

// The string literals of a piece of code (escapes kept as written).
std::vector<std::string> Literals(const std::string& code) {
  std::vector<std::string> out;
  for (size_t i = 0; i < code.size(); ++i) {
    if (code[i] == '\'') {  // skip character literals such as '"'
      for (++i; i < code.size() && code[i] != '\''; ++i)
        if (code[i] == '\\') ++i;
      continue;
    }
    // An empty literal is still returned as "". The caller has to drop those that are no key.
    if (code[i] != '"') continue;
    std::string s;
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      // The backslash and the character after it are both copied here, so an escaped quote does
      // not end the literal: a\"b comes out as those same four characters.
      if (code[i] == '\\' && i + 1 < code.size()) s += code[i++];
      s += code[i];
    }
    out.push_back(s);
  }
  return out;
}

// The top-level arguments of the call whose '(' is at `open`.
std::vector<std::string> Arguments(const std::string& code, size_t open) {
  // The list starts with one empty argument, so a call without arguments gives one empty string
  // and args.back() is valid from the start.
  std::vector<std::string> args(1);
  int depth = 0;
  for (size_t i = open + 1; i < code.size(); ++i) {
    const char c = code[i];
    // Quoted text is copied whole, because a comma or bracket inside it must not split or close
    // the argument list: ("a, b)", 1) has two arguments.
    if (c == '"' || c == '\'') {
      const size_t start = i;
      for (++i; i < code.size() && code[i] != c; ++i)
        if (code[i] == '\\') ++i;
      args.back() += code.substr(start, i - start + 1);
      continue;
    }
    if (c == '(' || c == '{' || c == '[') ++depth;
    if (c == ')' || c == '}' || c == ']') {
      // A closing bracket at depth zero is the call's own, so the list is complete. Nested
      // brackets only lower the depth, which keeps {{"VALUE", "5"}} in one argument.
      if (depth == 0) return args;
      --depth;
    }
    if (c == ',' && depth == 0) {
      args.emplace_back();
      continue;
    }
    args.back() += c;
  }
  return args;
}

struct Use {
  std::string key, where;
};

// Term keys named by the code: literals passed as the term of the
// localization calls, and literals of the key families wherever they stand.
std::vector<Use> TermKeysUsedBy(const std::string& file, const std::string& code) {
  // Two passes fill this list. The first trusts the position of a literal in a known call, the
  // second its spelling, so a key that satisfies both is listed twice, once with its line and once
  // with the file alone.
  std::vector<Use> uses;
  // Call name -> index of the argument that holds the term.
  static const std::map<std::string, size_t> calls{{"Translate", 0},     {"SetTerm", 0},
                                                   {"LocalizeLabel", 1}, {"SetRewardMessageTermKey", 0},
                                                   {"TermLabel", 1},     {"RewardMessage", 0}};
  // The names here and the keys of the map above must stay the same set: a name found by the
  // pattern but absent from the map makes calls.at throw.
  static const std::regex call(
      R"(\b(Translate|SetTerm|LocalizeLabel|SetRewardMessageTermKey|TermLabel|RewardMessage)\s*\()");
  for (std::sregex_iterator it(code.begin(), code.end(), call), end; it != end; ++it) {
    // The match ends with the opening parenthesis, so its last character is the position that
    // Arguments expects.
    const size_t open = static_cast<size_t>(it->position(0) + it->length(0) - 1);
    const auto args = Arguments(code, open);
    const size_t index = calls.at((*it)[1]);
    if (index >= args.size()) continue;
    // Only literals standing in the argument itself (not inside a nested call).
    std::string flat;
    int depth = 0;
    // The depth rises before the copy and falls after it, so both parentheses vanish with what
    // they enclose: Label(o, "not a key", 46) leaves just Label.
    for (char c : args[index]) {
      if (c == '(') ++depth;
      if (depth == 0) flat += c;
      if (c == ')') --depth;
    }
    const size_t line = static_cast<size_t>(std::count(code.begin(), code.begin() + it->position(0), '\n')) + 1;
    for (const auto& lit : Literals(flat))
      if (!lit.empty()) uses.push_back({lit, file + ":" + std::to_string(line)});
  }
  static const std::regex family(
      R"(^((city|rank|notif|tutorial|ui|lang|boot|mg)_[A-Za-z0-9_.-]+|quest_[0-9]+_[0-9]+_(header|desc)(_case_[0-9]+)?|[a-z_]+_reward_info)$)");
  // regex_match needs the whole literal to fit. The bare prefix "lang_" does not, since a
  // character must follow the underscore, so it is found only through a call such as SetTerm.
  for (const auto& lit : Literals(code))
    if (std::regex_match(lit, family)) uses.push_back({lit, file});
  return uses;
}

class TermKeysTest : public ::testing::Test {
 protected:
  // A table that fails to load is a fatal failure here, which keeps the test body from running and
  // reporting every key as missing.
  void SetUp() override {
    ASSERT_TRUE(engine::TermTable::Load(engine::AssetDir::File("localization/en-US.txt"), en_));
    ASSERT_TRUE(engine::TermTable::Load(engine::AssetDir::File("localization/zh-CN.txt"), zh_));
  }
  // Both checks are non-fatal, so one run lists every missing key for both languages.
  void ExpectInBoth(const std::string& key, const std::string& where) {
    EXPECT_TRUE(en_.Contains(key)) << "\"" << key << "\" (" << where << ") is missing from en-US";
    EXPECT_TRUE(zh_.Contains(key)) << "\"" << key << "\" (" << where << ") is missing from zh-CN";
  }
  engine::TermTable en_, zh_;
};

// The sample holds both branches of a conditional, spaces around an argument, a lone apostrophe
// inside a string and literals that must be ignored: "not a key" sits in a nested call, "VALUE"
// and "5" in an argument that is not the term. From "lang_" + code only the fixed prefix can be
// seen.
TEST_F(TermKeysTest, TheScannerFindsTermsInEveryFormTheCodeUses) {
  const std::string code = R"(
    label->SetTerm("on");  SetTerm(maxed ? "maxed" : "add_2_hours");
    engine::LocalizeLabel(Label(o, "not a key", 46), "boot_tagline", {{"VALUE", "5"}});
    Localization::Translate( "notif_come_back_title" );  auto k = "rank_newbie";
    const char* q = "quest_1_7_header"; std::string c = "'"; ui->SetRewardMessageTermKey("half_cost_reward_info", t);
    SetTerm("lang_" + code);
  )";
  // A set, because keys such as boot_tagline are reported by both passes.
  std::set<std::string> keys;
  for (const auto& u : TermKeysUsedBy("x.cpp", code)) keys.insert(u.key);
  const std::set<std::string> expected{"on",
                                       "maxed",
                                       "add_2_hours",
                                       "boot_tagline",
                                       "notif_come_back_title",
                                       "rank_newbie",
                                       "quest_1_7_header",
                                       "half_cost_reward_info",
                                       "lang_"};
  EXPECT_EQ(keys, expected);
}

TEST_F(TermKeysTest, EveryTermTheGameSourcesNameIsInBothTables) {
  const fs::path game = fs::path(SourceRoot()) / "game";
  ASSERT_TRUE(fs::is_directory(game)) << game;
  size_t files = 0, uses = 0;
  for (const auto& entry : fs::recursive_directory_iterator(game)) {
    const auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream code;
    code << in.rdbuf();
    ++files;
    for (const auto& u : TermKeysUsedBy(fs::relative(entry.path(), SourceRoot()).string(), code.str())) {
      ++uses;
      ExpectInBoth(u.key, u.where);
    }
  }
  // These floors keep the test from passing on nothing, as it would if the walk met no sources or
  // the scanner stopped matching calls.
  EXPECT_GT(files, 10u);
  EXPECT_GT(uses, 20u);
}

TEST_F(TermKeysTest, TheKeysTheGameComposesAreInBothTables) {
  // Quest keys are built from the line and the quest number; the language
  // label from "lang_" and the code.
  const int questsPerLine[] = {11, 10, 11};
  for (int line = 1; line <= 3; ++line)
    for (int k = 1; k <= questsPerLine[line - 1]; ++k) {
      const std::string stem = "quest_" + std::to_string(line) + "_" + std::to_string(k);
      ExpectInBoth(stem + "_header", "quest table");
      if (k == questsPerLine[line - 1] && line != 2) {
        ExpectInBoth(stem + "_desc_case_1", "quest table");
        ExpectInBoth(stem + "_desc_case_2", "quest table");
      } else {
        ExpectInBoth(stem + "_desc", "quest table");
      }
    }
  for (const char* key : {"lang_", "lang_en-US", "lang_zh-CN", "on", "off"}) ExpectInBoth(key, "language switch");
}

}  // namespace
