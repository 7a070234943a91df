/*
 * Awake and every LateUpdate rewrite the label's own text so that complete links carry a colour
 * tag, while a click is resolved separately by asking the label which link lies under the pointer.
 * Repeating the rewrite is harmless: words that already start with a colour tag are copied
 * unchanged, so a second pass adds nothing.
 */
#include "game/ui/hyper_link_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/services/link_opener.h"
#include "engine/ui/text.h"

namespace {

std::string ColorTag(engine::Color c) {
  // Clamping comes before scaling, so a channel above 1 cannot spill past two hex digits. For
  // example 0.5 gives 127.5, which lround takes to 128, printed as 80.
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[32];
  std::snprintf(buf, sizeof buf, "<color=#%02X%02X%02X%02X>", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

}  // namespace

std::string HyperLinkText::ColorLinks(const std::string& text, const std::string& colorTag) {
  std::string out;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t open = text.find("<link=", pos);
    const size_t openEnd = open == std::string::npos ? std::string::npos : text.find('>', open);
    const size_t close = openEnd == std::string::npos ? std::string::npos : text.find("</link>", openEnd);
    if (close == std::string::npos) break;  // an unfinished mark stays as it is
    out.append(text, pos, openEnd + 1 - pos);
    const std::string words = text.substr(openEnd + 1, close - openEnd - 1);
    if (words.starts_with("<color="))
      out += words;
    else
      out += colorTag + words + "</color>";
    out += "</link>";
    // Steps over the seven characters of the closing mark, so the next search begins after this
    // link.
    pos = close + 7;
  }
  // Copies what follows the last complete link, or the whole text when there was none.
  out.append(text, std::min(pos, text.size()), std::string::npos);
  return out;
}

void HyperLinkText::Awake() { Refresh(); }

void HyperLinkText::LateUpdate() { Refresh(); }

void HyperLinkText::Refresh() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text || text->text.find("<link=") == std::string::npos) return;
  std::string colored = ColorLinks(text->text, ColorTag(linkColor));
  if (colored != text->text) text->text = std::move(colored);
}

void HyperLinkText::OnPointerClick(engine::Vec2 windowPixel) {
  engine::Log::Info("Mouse Click");
  const engine::Text* text = GetComponent<engine::Text>();
  const std::string link = text ? text->FindLinkAt(windowPixel) : std::string();
  if (link.empty()) return;
  engine::Log::Info("Link Click");
  engine::LinkOpener::Open(link);
}
