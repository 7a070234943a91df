#pragma once
// The preference store of one engine: typed values by key, kept in a text
// file of the data directory, one entry a line: type, key and value,
// tab-separated, with tabs, newlines and backslashes escaped.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class PrefsStore {
 public:
  using Value = std::variant<int, float, std::string>;
  // The largest store file read or written. The game keeps a few hundred
  // bytes here; a larger file is kept aside unread, like a damaged one, and a
  // store that would not fit is not written (the file on disk stays).
  static constexpr size_t kMaxBytes = 1u << 20;

  explicit PrefsStore(std::string filePath);
  const Value* Find(std::string_view key) const;
  void Set(const std::string& key, Value v) {
    values_[key] = std::move(v);
    ++revision_;
  }
  void Erase(const std::string& key) {
    values_.erase(key);
    ++revision_;
  }
  void Clear() {
    values_.clear();
    ++revision_;
  }
  // Counts the changes (every set, delete and clear) since the store was made.
  uint64_t revision() const { return revision_; }
  bool Save() const;
  const std::string& path() const { return path_; }

  std::string Serialize() const;
  // Parses file text; false when it is not a valid store file.
  static bool Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out);

 private:
  void Load();
  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  uint64_t revision_ = 1;  // never 0, so that 0 can stand for "not read yet"
};

}  // namespace engine
