/*
 * Splits marked-up text into runs of one style each. Plain characters gather in a pending string,
 * which becomes a run just before a tag changes the style, so it keeps the colour, weight and link
 * in force until then. Colours and links are stacks whose bottom entry is the base and stays in
 * place; bold is a depth count. A tag that is unknown or malformed remains in the text as typed.
 */
#include "engine/ui/rich_text.h"

#include <cctype>
#include <charconv>

namespace engine {
namespace {

bool ParseHexColor(std::string_view hex, Color& out) {
  if (hex.empty() || hex[0] != '#') return false;
  hex.remove_prefix(1);
  if (hex.size() != 6 && hex.size() != 8 && hex.size() != 3) return false;
  unsigned v = 0;
  auto [p, ec] = std::from_chars(hex.data(), hex.data() + hex.size(), v, 16);
  // from_chars stops at the first character that is not a hex digit, so the end pointer must be
  // checked to reject text such as #12g456.
  if (ec != std::errc() || p != hex.data() + hex.size()) return false;
  // Multiplying by 17 doubles a hex digit: #f80 becomes 0xff8800, as 0x8 * 17 = 0x88.
  if (hex.size() == 3) {
    unsigned r = (v >> 8) & 0xf, g = (v >> 4) & 0xf, b = v & 0xf;
    out = Color::Rgb((r * 17) << 16 | (g * 17) << 8 | (b * 17));
  } else if (hex.size() == 6) {
    out = Color::Rgb(v);
  } else {
    // Eight digits carry the alpha last: #ff000080 is red at 128 / 255, about 0.5.
    out = Color::Rgb(v >> 8, static_cast<float>(v & 0xff) / 255.0f);
  }
  return true;
}

bool NamedColor(std::string_view name, Color& out) {
  struct Named {
    const char* name;
    unsigned hex;
  };
  static constexpr Named kNames[] = {{"white", 0xffffff},  {"black", 0x000000}, {"red", 0xff3b30},
                                     {"green", 0x34c759},  {"blue", 0x2f80ff},  {"yellow", 0xffd60a},
                                     {"orange", 0xff9500}, {"grey", 0x8e8e93},  {"gray", 0x8e8e93}};
  for (auto& n : kNames)
    if (name == n.name) {
      out = Color::Rgb(n.hex);
      return true;
    }
  return false;
}

std::string_view Unquote(std::string_view v) {
  // Two characters at least, or a lone quote mark would count as both the opening and the closing
  // one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// Tags we accept but do not draw differently.
bool IgnoredTag(std::string_view name) {
  static constexpr std::string_view kIgnored[] = {"i",    "u",    "s",     "size",    "sup",         "sub",
                                                  "mark", "font", "alpha", "voffset", "line-height", "nobr"};
  for (auto n : kIgnored)
    if (name == n) return true;
  return false;
}

}  // namespace

const char* RichTextSpriteName(int index) {
  switch (index) {
    case 0:
      return "coin";
    case 1:
      return "gem";
    case 2:
      return "star";
    default:
      return "coin";
  }
}

std::vector<TextRun> ParseRichText(std::string_view s, Color baseColor, bool baseBold) {
  std::vector<TextRun> runs;
  std::vector<Color> colors{baseColor};
  std::vector<std::string> links{""};
  int boldDepth = 0;
  std::string pending;
  auto flush = [&] {
    if (pending.empty()) return;
    runs.push_back({std::move(pending), colors.back(), baseBold || boldDepth > 0, -1, links.back()});
    // A moved-from string has an unspecified value, so it is emptied before more text is added.
    pending.clear();
  };
  size_t i = 0;
  while (i < s.size()) {
    if (s[i] != '<') {
      pending += s[i++];
      continue;
    }
    size_t close = s.find('>', i + 1);
    if (close == std::string_view::npos) {
      // With no '>' left, no further tag can close, and the rest is plain text.
      pending += s.substr(i);
      break;
    }
    std::string_view tag = s.substr(i + 1, close - i - 1);
    bool closing = !tag.empty() && tag[0] == '/';
    if (closing) tag.remove_prefix(1);
    std::string_view name = tag.substr(0, tag.find_first_of("= "));
    std::string_view value;
    if (size_t eq = tag.find('='); eq != std::string_view::npos) value = Unquote(tag.substr(eq + 1));

    bool handled = true;
    if (name == "b") {
      flush();
      if (closing)
        boldDepth = boldDepth > 0 ? boldDepth - 1 : 0;
      else
        boldDepth++;
    } else if (name == "color") {
      Color c;
      if (closing) {
        flush();
        // A surplus closing tag is swallowed without effect, so back() has an entry to return.
        if (colors.size() > 1) colors.pop_back();
      } else if (ParseHexColor(value, c) || NamedColor(value, c)) {
        flush();
        colors.push_back(c);
      } else {
        handled = false;
      }
    } else if (name == "link") {
      flush();
      if (closing) {
        if (links.size() > 1) links.pop_back();
      } else {
        links.emplace_back(value);
      }
    } else if (name == "sprite" && !closing) {
      int index = -1;
      // "<sprite=0>" and "<sprite index=0>".
      std::string_view num = value;
      if (size_t k = tag.find("index="); k != std::string_view::npos) num = Unquote(tag.substr(k + 6));
      auto [p, ec] = std::from_chars(num.data(), num.data() + num.size(), index);
      if (ec == std::errc() && p == num.data() + num.size() && index >= 0) {
        flush();
        runs.push_back({"", colors.back(), baseBold || boldDepth > 0, index, links.back()});
      } else {
        handled = false;
      }
    } else if (!IgnoredTag(name)) {
      handled = false;
    }
    if (handled) {
      i = close + 1;
    } else {
      // Only the '<' becomes text and scanning resumes right after it, so a stray '<' does not
      // swallow a real tag that follows before the next '>'.
      pending += '<';
      ++i;
    }
  }
  flush();
  return runs;
}

}  // namespace engine
