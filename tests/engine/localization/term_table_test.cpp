/*
 * Checks how the text form of a term table is read: one key, a tab and a text on each line. Parse
 * is given good input that must raise no warning, then one bad line at a time between two good
 * ones. Load is tried on a path that does not exist.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/term_table.h"
#include "support/test_world.h"

namespace {

using engine::TermTable;

class TermTableTest : public depot::testing::TestWorld {};

TEST_F(TermTableTest, ReadsKeysTextsAndEscapes) {
  const TermTable t = TermTable::Parse(
      "\xEF\xBB\xBF# comment\n"
      "\n"
      "plain\tHello\n"
      "lines\tOne\\nTwo\\tTab\\\\Slash\r\n"
      "empty\t\n"
      "tabs\ta\tb\n"
      "zh\t\xE4\xBD\xA0\xE5\xA5\xBD {[AMOUNT]}\n"
      "last\tno newline",
      "t");
  // The byte order mark, the comment and the blank line add no entry, which leaves six keys.
  EXPECT_EQ(t.size(), 6u);
  EXPECT_EQ(*t.Find("plain"), "Hello");
  // The file holds a backslash and a letter here, which become the real character; the carriage
  // return before the line feed is dropped.
  EXPECT_EQ(*t.Find("lines"), "One\nTwo\tTab\\Slash");
  EXPECT_EQ(*t.Find("empty"), "");
  EXPECT_EQ(*t.Find("tabs"), "a\tb");  // only the first tab separates
  EXPECT_EQ(*t.Find("zh"), "\xE4\xBD\xA0\xE5\xA5\xBD {[AMOUNT]}");
  EXPECT_EQ(*t.Find("last"), "no newline");
  EXPECT_TRUE(warnings().empty());
}

TEST_F(TermTableTest, RejectsBadLinesByNumberAndKeepsTheRest) {
  struct Case {
    std::string line;
    std::string why;
  } cases[] = {
      {"no_tab_here", "no tab"},
      {"\ttext", "empty key"},
      {"bad key\ttext", "key has characters"},
      {"bad\\key\ttext", "key has characters"},
      {"esc\tbad \\q escape", "unknown escape"},
      {"trail\tends in \\", "unknown escape"},
      {"utf\tbroken \xC3\x28", "not valid UTF-8"},
      {"overlong\t\xC0\xAF", "not valid UTF-8"},
      {"surrogate\t\xED\xA0\x80", "not valid UTF-8"},
      {"cut\t\xE4\xBD", "not valid UTF-8"},
      {"good\tagain", "duplicate key"},
  };
  for (const auto& c : cases) {
    std::vector<std::string> errors;
    // The bad line is always the second, which fixes the number expected in the message. The first
    // line also supplies the key that the duplicate case repeats, and its text "yes" must win over
    // "again".
    const TermTable t = TermTable::Parse("good\tyes\n" + c.line + "\nafter\tok\n", "table.txt", &errors);
    ASSERT_EQ(errors.size(), 1u) << c.line;
    EXPECT_NE(errors[0].find("table.txt:2: "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.why), std::string::npos) << errors[0];
    EXPECT_EQ(*t.Find("good"), "yes");
    EXPECT_EQ(*t.Find("after"), "ok");
    EXPECT_EQ(t.size(), 2u);
  }
}

TEST_F(TermTableTest, AMissingFileIsAnErrorAndLeavesTheTable) {
  TermTable t = TermTable::Parse("k\tv", "t");
  EXPECT_FALSE(TermTable::Load(dataDir() + "/nope.txt", t));
  EXPECT_EQ(t.size(), 1u);
  EXPECT_TRUE(Logged("nope.txt"));
}

}  // namespace
