/*
 * Keeps preferences in a sorted map of typed values and carries them to and from a text file. The
 * constructor loads the file; later changes touch memory alone, and nothing is written until a
 * save is asked for. Serialize and Parse are counterparts, so a change to the line format or the
 * escapes must be made in both. The PlayerPrefs functions hold no values themselves and work on
 * the store of the current engine.
 */
#include "prefs_store.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/prefs.h"

namespace engine {
namespace {

// Compared with the whole first line, so text with another header, or with \r\n line ends, is
// refused.
constexpr std::string_view kHeader = "depot-prefs 1";

// Leaves no raw tab or newline in keys and strings, because Parse splits on both. Doubling the
// backslash keeps a literal backslash followed by n from coming back as a newline.
void Escape(std::string& out, std::string_view s) {
  for (char c : s) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
}

// Reverses Escape. An unknown escape or a lone backslash at the end gives false, and out may then
// hold the part read so far.
bool Unescape(std::string_view s, std::string& out) {
  out.clear();
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\') {
      out += s[i];
      continue;
    }
    // Steps onto the character after the backslash, so the second half of a doubled backslash does
    // not start another escape.
    if (++i >= s.size()) return false;
    switch (s[i]) {
      case '\\':
        out += '\\';
        break;
      case 't':
        out += '\t';
        break;
      case 'n':
        out += '\n';
        break;
      case 'r':
        out += '\r';
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

PrefsStore::PrefsStore(std::string filePath) : path_(std::move(filePath)) { Load(); }

// The pointer leads into the map and holds until that key is erased or the store is cleared.
const PrefsStore::Value* PrefsStore::Find(std::string_view key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

// Walks the map in key order, so equal contents give equal text.
std::string PrefsStore::Serialize() const {
  std::string out(kHeader);
  out += '\n';
  char buf[64];
  for (auto& [key, value] : values_) {
    if (auto* i = std::get_if<int>(&value)) {
      out += "i\t";
      Escape(out, key);
      auto r = std::to_chars(buf, buf + sizeof buf, *i);
      out += '\t';
      out.append(buf, r.ptr);
    } else if (auto* f = std::get_if<float>(&value)) {
      out += "f\t";
      Escape(out, key);
      auto r = number_text::ToChars(buf, buf + sizeof buf, *f);  // shortest exact form
      out += '\t';
      out.append(buf, r.ptr);
    } else {
      out += "s\t";
      Escape(out, key);
      out += '\t';
      Escape(out, std::get<std::string>(value));
    }
    out += '\n';
  }
  return out;
}

// Stops at the first bad line with the earlier entries already in out, so out is of use only when
// the result is true. A key that occurs twice takes the later value.
bool PrefsStore::Parse(const std::string& text, std::map<std::string, Value, std::less<>>& out) {
  std::string_view rest(text);
  auto nextLine = [&](std::string_view& line) {
    if (rest.empty()) return false;
    size_t nl = rest.find('\n');
    line = rest.substr(0, nl);
    rest = nl == std::string_view::npos ? std::string_view{} : rest.substr(nl + 1);
    return true;
  };
  std::string_view line;
  if (!nextLine(line) || line != kHeader) return false;
  while (nextLine(line)) {
    if (line.empty()) continue;
    size_t t1 = line.find('\t');
    size_t t2 = t1 == std::string_view::npos ? t1 : line.find('\t', t1 + 1);
    // The type is a single character, so the first tab must be at index 1. For an int 5 under the
    // key lives, the tabs are at 1 and 7: the key is the 5 characters from index 2 and the value
    // starts at 8.
    if (t1 != 1 || t2 == std::string_view::npos) return false;
    std::string key, raw;
    if (!Unescape(line.substr(2, t2 - 2), key)) return false;
    std::string_view valueText = line.substr(t2 + 1);
    switch (line[0]) {
      case 'i': {
        int v = 0;
        auto r = std::from_chars(valueText.data(), valueText.data() + valueText.size(), v);
        // The number must fill the whole field: 12x is refused rather than read as 12, and so is a
        // value outside the range of int.
        if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return false;
        out[key] = v;
        break;
      }
      case 'f': {
        float v = 0;
        auto r = number_text::FromChars(valueText.data(), valueText.data() + valueText.size(), v);
        if (r.ec != std::errc() || r.ptr != valueText.data() + valueText.size()) return false;
        out[key] = v;
        break;
      }
      case 's':
        if (!Unescape(valueText, raw)) return false;
        out[key] = raw;
        break;
      default:
        return false;
    }
  }
  return true;
}

void PrefsStore::Load() {
  if (path_.empty() || !files::Exists(path_)) return;
  std::string text;
  std::map<std::string, Value, std::less<>> parsed;
  struct stat st {};
  // Asking for the size first avoids reading an oversized file into memory. The check on
  // text.size() below still covers a failed stat or a file that grew in between.
  const bool tooLarge = ::stat(path_.c_str(), &st) == 0 && static_cast<uint64_t>(st.st_size) > kMaxBytes;
  if (!tooLarge && files::ReadAll(path_, text) && text.size() <= kMaxBytes && Parse(text, parsed)) {
    // Parsing into a local map means a file that fails halfway leaves no entries in the store.
    values_ = std::move(parsed);
    return;
  }
  std::string aside = files::KeepAside(path_);
  Log::Warning("preference store ", path_, tooLarge ? " is larger than the limit" : " could not be read", "; kept as ",
               aside.empty() ? "(not moved)" : aside, ", starting empty");
}

bool PrefsStore::Save() const {
  if (path_.empty()) return false;
  std::string error;
  const std::string text = Serialize();
  if (text.size() > kMaxBytes) {
    Log::Warning("preference store not saved: ", text.size(), " bytes is over the limit of ", kMaxBytes);
    return false;
  }
  if (!files::WriteAtomically(path_, text, &error)) {
    Log::Warning("preference store not saved: ", error);
    return false;
  }
  return true;
}

// The static facade over the current engine's store.
namespace {
PrefsStore& Store() { return Engine::Get().prefs(); }
std::string Key(std::string_view k) { return std::string(k); }
}  // namespace

// A value of another type counts as absent and is not converted: after SetFloat("x", 1),
// GetInt("x", 7) gives 7.
int PlayerPrefs::GetInt(std::string_view key, int fallback) {
  auto* v = Store().Find(key);
  auto* i = v ? std::get_if<int>(v) : nullptr;
  return i ? *i : fallback;
}
float PlayerPrefs::GetFloat(std::string_view key, float fallback) {
  auto* v = Store().Find(key);
  auto* f = v ? std::get_if<float>(v) : nullptr;
  return f ? *f : fallback;
}
std::string PlayerPrefs::GetString(std::string_view key, std::string_view fallback) {
  auto* v = Store().Find(key);
  auto* s = v ? std::get_if<std::string>(v) : nullptr;
  return s ? *s : std::string(fallback);
}
void PlayerPrefs::SetInt(std::string_view key, int value) { Store().Set(Key(key), value); }
void PlayerPrefs::SetFloat(std::string_view key, float value) {
  // A refused value leaves the old entry and the revision as they were.
  if (!std::isfinite(value)) {
    Log::Warning("preference \"", key, "\" not set: the value is not a finite number");
    return;
  }
  Store().Set(Key(key), value);
}
void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Store().Set(Key(key), std::string(value)); }
bool PlayerPrefs::HasKey(std::string_view key) { return Store().Find(key) != nullptr; }
void PlayerPrefs::DeleteKey(std::string_view key) { Store().Erase(Key(key)); }
void PlayerPrefs::DeleteAll() { Store().Clear(); }
uint64_t PlayerPrefs::Revision() { return Store().revision(); }
namespace {
// One writer for the whole process, not one for each engine.
PlayerPrefs::FileWriter& Writer() {
  static PlayerPrefs::FileWriter writer;
  return writer;
}
}  // namespace

// A writer that has been set takes the place of the store's own file write, and its result is
// passed on. Without a path the call goes to PrefsStore::Save, which answers false.
bool PlayerPrefs::Save() {
  const PrefsStore& store = Store();
  if (Writer() && !store.path().empty()) return Writer()(store.path(), store.Serialize());
  return store.Save();
}

void PlayerPrefs::SetFileWriter(FileWriter writer) { Writer() = std::move(writer); }

}  // namespace engine
