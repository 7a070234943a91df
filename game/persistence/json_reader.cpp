/*
 * Reads JSON text by recursive descent, with one method per kind of value and a single position,
 * pos_, that moves forward through the text. Value looks at the first character and hands over to
 * the matching method; Object and Array call Value again for their contents. Each method returns
 * false on failure after Fail has stored the reason, callers pass that false straight up, and Run
 * turns it into the result. Nothing is repaired or skipped, so the first error ends the parse.
 */
#include "game/persistence/json_reader.h"

#include <charconv>
#include <set>

namespace {

// Serves one Run, since pos_ and failure_ are not reset. It holds only a view, so the text must
// outlive it.
class Parser {
 public:
  explicit Parser(std::string_view text) : s_(text) {}

  SaveResult<JsonValue> Run() {
    JsonValue value;
    SkipSpace();
    if (!Value(value, 0)) return failure_;
    SkipSpace();
    // One value must fill the whole text: "1 2" fails here, while trailing white space is
    // accepted.
    if (pos_ != s_.size()) {
      Fail("text after the end of the value");
      return failure_;
    }
    return value;
  }

 private:
  // Always returns false, so a caller can report and leave in one statement. The byte given is
  // pos_ at the time of the call.
  bool Fail(const std::string& what) {
    failure_ = SaveFailure{SaveError::BadJson, "JSON at byte " + std::to_string(pos_) + ": " + what};
    return false;
  }

  void SkipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }

  bool Literal(std::string_view word) {
    // substr stops at the end of the text, so a cut-off word such as "tru" compares unequal
    // instead of reading past it.
    if (s_.substr(pos_, word.size()) != word) return Fail("unexpected text");
    pos_ += word.size();
    return true;
  }

  // Expects pos_ on the first character of the value and a fresh out, since the 'f' case does not
  // set boolean.
  bool Value(JsonValue& out, int depth) {
    // The outermost value has depth 0 and each level inside adds 1; the limit keeps hostile
    // nesting from exhausting the call stack.
    if (depth > JsonReader::kMaxDepth) return Fail("nested too deeply");
    if (pos_ >= s_.size()) return Fail("unexpected end");
    switch (s_[pos_]) {
      case '{': return Object(out, depth);
      case '[': return Array(out, depth);
      case '"':
        out.kind = JsonValue::Kind::String;
        return String(out.text);
      case 't':
        out.kind = JsonValue::Kind::Bool;
        out.boolean = true;
        return Literal("true");
      case 'f':
        out.kind = JsonValue::Kind::Bool;
        return Literal("false");
      case 'n':
        out.kind = JsonValue::Kind::Null;
        return Literal("null");
      default: return Number(out);
    }
  }

  bool Object(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Object;
    ++pos_;
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') {
      ++pos_;
      return true;
    }
    std::set<std::string> names;
    for (;;) {
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name");
      std::string name;
      if (!String(name)) return false;
      if (!names.insert(name).second) return Fail("member \"" + name + "\" given twice");
      SkipSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':'");
      ++pos_;
      SkipSpace();
      JsonValue value;
      if (!Value(value, depth + 1)) return false;
      // names and values grow together, so a member's name and its value share one index.
      out.names.push_back(std::move(name));
      out.values.push_back(std::move(value));
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        // After a comma the loop demands another name, so a trailing comma as in {"a":1,} is
        // refused.
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == '}') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or '}'");
    }
  }

  bool Array(JsonValue& out, int depth) {
    out.kind = JsonValue::Kind::Array;
    ++pos_;
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == ']') {
      ++pos_;
      return true;
    }
    for (;;) {
      SkipSpace();
      JsonValue value;
      // After a comma this also refuses "[1,]": the ']' reaches Number, which finds no digit.
      if (!Value(value, depth + 1)) return false;
      out.items.push_back(std::move(value));
      SkipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') {
        ++pos_;
        continue;
      }
      if (pos_ < s_.size() && s_[pos_] == ']') {
        ++pos_;
        return true;
      }
      return Fail("expected ',' or ']'");
    }
  }

  bool Hex4(uint32_t& out) {
    // pos_ never passes the size, so the subtraction cannot wrap around.
    if (s_.size() - pos_ < 4) return Fail("short \\u escape");
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = s_[pos_++];
      // Each digit moves the earlier ones up four bits: "00e9" ends as 0xE9.
      out <<= 4;
      if (c >= '0' && c <= '9') out |= static_cast<uint32_t>(c - '0');
      else if (c >= 'a' && c <= 'f') out |= static_cast<uint32_t>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') out |= static_cast<uint32_t>(c - 'A' + 10);
      else return Fail("bad \\u escape");
    }
    return true;
  }

  // Writes one to four bytes depending on the size of cp, six bits in each byte after the first.
  // 0x20AC takes three: E2 82 AC.
  static void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else if (cp < 0x800) {
      out += static_cast<char>(0xC0 | (cp >> 6));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += static_cast<char>(0xE0 | (cp >> 12));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (cp >> 18));
      out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (cp & 0x3F));
    }
  }

  // Appends to out, so the caller passes an empty string. Bytes from 0x80 up are copied as they
  // are, without a UTF-8 check.
  bool String(std::string& out) {
    ++pos_;  // the opening quote
    for (;;) {
      if (pos_ >= s_.size()) return Fail("unterminated string");
      // Without the unsigned type, bytes from 0x80 up could be negative and be taken for control
      // characters below.
      const auto c = static_cast<unsigned char>(s_[pos_]);
      if (c == '"') break;
      if (c < 0x20) return Fail("control character in a string");
      if (c != '\\') {
        out += static_cast<char>(c);
        ++pos_;
        continue;
      }
      if (++pos_ >= s_.size()) return Fail("unterminated escape");
      const char e = s_[pos_++];
      switch (e) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          uint32_t cp = 0;
          if (!Hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("unpaired low surrogate");
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            uint32_t low = 0;
            if (s_.substr(pos_, 2) != "\\u") return Fail("unpaired high surrogate");
            pos_ += 2;
            if (!Hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return Fail("unpaired high surrogate");
            // Each half carries ten bits: D83D and DE00 give 0x10000 + (0x3D << 10) + 0x200 =
            // 0x1F600.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          AppendUtf8(out, cp);
          break;
        }
        default: return Fail("unknown escape");
      }
    }
    ++pos_;  // the closing quote
    return true;
  }

  bool Digits() {
    const size_t from = pos_;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
    return pos_ > from;
  }

  // Checks the JSON grammar by hand before converting, because from_chars also accepts forms such
  // as "01" or "inf". After a leading 0 no more digits are taken, so "01" leaves the 1 for the
  // caller to refuse.
  bool Number(JsonValue& out) {
    const size_t start = pos_;
    if (pos_ < s_.size() && s_[pos_] == '-') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == '0') {
      ++pos_;
    } else if (!Digits()) {
      pos_ = start;
      return Fail("unexpected character");
    }
    if (pos_ < s_.size() && s_[pos_] == '.') {
      ++pos_;
      if (!Digits()) return Fail("digits must follow '.'");
    }
    if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
      ++pos_;
      if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
      if (!Digits()) return Fail("digits must follow the exponent");
    }
    const char* first = s_.data() + start;
    const char* last = s_.data() + pos_;
    const auto [end, ec] = std::from_chars(first, last, out.number);
    if (ec != std::errc() || end != last) {
      // Moves back so that the message gives the byte where the number starts, as for 1e99999.
      pos_ = start;
      return Fail("number out of range");
    }
    out.kind = JsonValue::Kind::Number;
    return true;
  }

  std::string_view s_;
  size_t pos_ = 0;
  SaveFailure failure_{SaveError::BadJson, ""};
};

}  // namespace

SaveResult<JsonValue> JsonReader::Parse(std::string_view text) { return Parser(text).Run(); }
