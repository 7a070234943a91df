#pragma once
// One language's table of terms, read from a text file of the form
//
//   # a comment line; blank lines are ignored
//   city_rio<TAB>Rio
//   ad_reward_text<TAB>You earned {[AMOUNT]}!\nWell done.
//
// Keys are ASCII letters, digits and '_' , '.', '-'. Texts are UTF-8 and may
// use the escapes \n (line break), \t (tab) and \\ (backslash); any other
// backslash sequence is an error. The parser is strict: a line without a
// tab, an empty or malformed key, a duplicate key, a bad escape or invalid
// UTF-8 is reported with its line number and skipped, and the rest loads.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class TermTable {
 public:
  // Parses `content`; every rejected line is logged as a warning naming
  // `sourceName` and the line, and appended to `errors` when given.
  static TermTable Parse(std::string_view content, std::string_view sourceName,
                         std::vector<std::string>* errors = nullptr);
  // Reads and parses a file; false (with an error line) when it cannot be read.
  static bool Load(const std::string& path, TermTable& out, std::vector<std::string>* errors = nullptr);

  // The text of `key`, or null.
  const std::string* Find(std::string_view key) const;
  bool Contains(std::string_view key) const { return Find(key) != nullptr; }
  std::vector<std::string> Keys() const;  // sorted
  size_t size() const { return terms_.size(); }
  bool empty() const { return terms_.empty(); }

  static bool IsValidKey(std::string_view key);

 private:
  struct Hash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::string, Hash, std::equal_to<>> terms_;
};

}  // namespace engine
