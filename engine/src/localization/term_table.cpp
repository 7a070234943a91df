/*
 * Parses translation tables with one key, a tab and a text per line, and serves lookups from the
 * result. Parse checks each line in turn and skips a bad one with a warning, so the remaining
 * terms still load. Load reads a whole file and passes it to Parse. Empty lines and lines starting
 * with '#' are ignored.
 */
#include "engine/localization/term_table.h"

#include <algorithm>
#include <cstdint>

#include "engine/data_dir.h"
#include "engine/log.h"

namespace engine {
namespace {

bool KeyChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' || c == '-';
}

// Well-formed UTF-8 without overlong forms or surrogates.
bool ValidUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // i + extra is the index of the last continuation byte, so a sequence cut off by the end of
    // the text fails here, before it is read.
    if (i + extra >= s.size()) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E4 B8 AD goes from 0x4 to 0x138 to 0x4E2D.
      cp = (cp << 6) | (cc & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // kMin is indexed by the number of continuation bytes and catches overlong forms: C0 80
    // decodes to 0, below the 0x80 a two-byte sequence must reach.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

// Unescapes \n, \t and \\; false on any other sequence or a trailing backslash.
bool Unescape(std::string_view in, std::string& out) {
  out.clear();
  out.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i] != '\\') {
      out.push_back(in[i]);
      continue;
    }
    // Steps onto the character after the backslash; the loop's own increment then moves past it.
    if (++i == in.size()) return false;
    switch (in[i]) {
      case 'n':
        out.push_back('\n');
        break;
      case 't':
        out.push_back('\t');
        break;
      case '\\':
        out.push_back('\\');
        break;
      default:
        return false;
    }
  }
  return true;
}

}  // namespace

bool TermTable::IsValidKey(std::string_view key) {
  return !key.empty() && std::all_of(key.begin(), key.end(), KeyChar);
}

TermTable TermTable::Parse(std::string_view content, std::string_view sourceName, std::vector<std::string>* errors) {
  TermTable table;
  auto reject = [&](size_t lineNo, std::string_view why) {
    std::string message = Log::Join(sourceName, ":", lineNo, ": ", why, "; line skipped");
    Log::Warning(message);
    if (errors) errors->push_back(std::move(message));
  };
  // A byte-order mark is tolerated at the very start only.
  if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
  size_t lineNo = 0;
  size_t pos = 0;
  while (pos <= content.size()) {
    size_t end = content.find('\n', pos);
    if (end == std::string_view::npos) end = content.size();
    std::string_view line = content.substr(pos, end - pos);
    pos = end + 1;
    ++lineNo;
    // Files with CRLF line ends would otherwise keep a '\r' at the end of every text.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line.front() == '#') {
      if (end == content.size()) break;
      continue;
    }
    // Only the first tab separates; later ones stay in the text.
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
      reject(lineNo, "no tab between key and text");
    } else if (std::string_view key = line.substr(0, tab); !IsValidKey(key)) {
      reject(lineNo, key.empty() ? "empty key" : "key has characters other than letters, digits, '_', '.', '-'");
    } else if (!ValidUtf8(line)) {
      reject(lineNo, "text is not valid UTF-8");
    } else {
      std::string text;
      if (!Unescape(line.substr(tab + 1), text)) {
        reject(lineNo, "unknown escape (only \\n, \\t and \\\\ are allowed)");
      } else if (table.terms_.count(key)) {
        // The first entry for a key wins; later ones are reported and dropped.
        reject(lineNo, Log::Join("duplicate key \"", key, "\""));
      } else {
        table.terms_.emplace(std::string(key), std::move(text));
      }
    }
    if (end == content.size()) break;
  }
  return table;
}

bool TermTable::Load(const std::string& path, TermTable& out, std::vector<std::string>* errors) {
  std::string content;
  if (!files::ReadAll(path, content)) {
    Log::Error("localization table ", path, " could not be read");
    return false;
  }
  // Reached only after a successful read, so on failure the caller's table keeps its contents.
  out = Parse(content, path, errors);
  return true;
}

// The pointer refers into the table itself, so it must not be kept after the table is replaced or
// destroyed.
const std::string* TermTable::Find(std::string_view key) const {
  auto it = terms_.find(key);
  return it == terms_.end() ? nullptr : &it->second;
}

std::vector<std::string> TermTable::Keys() const {
  std::vector<std::string> keys;
  keys.reserve(terms_.size());
  for (auto& [k, v] : terms_) keys.push_back(k);
  // Sorting makes the result independent of the order in which terms_ is walked.
  std::sort(keys.begin(), keys.end());
  return keys;
}

}  // namespace engine
