#include "game/ui/hyper_link_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/services/link_opener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace {

std::string ColorTag(engine::Color c) {
  auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[32];
  std::snprintf(buf, sizeof buf, "<color=#%02X%02X%02X%02X>", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return buf;
}

}  // namespace

std::string HyperLinkText::StripLinks(const std::string& marked, const std::string& colorTag,
                                      std::vector<Link>& links) {
  links.clear();
  std::string out;
  size_t pos = 0;
  while (pos < marked.size()) {
    const size_t open = marked.find("<link=", pos);
    if (open == std::string::npos) break;
    const size_t openEnd = marked.find('>', open);
    const size_t close = openEnd == std::string::npos ? std::string::npos : marked.find("</link>", openEnd);
    if (close == std::string::npos) break;  // an unfinished mark stays as text
    std::string id = marked.substr(open + 6, openEnd - open - 6);
    if (id.size() >= 2 && id.front() == '"' && id.back() == '"') id = id.substr(1, id.size() - 2);
    out.append(marked, pos, open - pos);
    Link link;
    link.id = std::move(id);
    out += colorTag;
    link.begin = out.size();
    out.append(marked, openEnd + 1, close - openEnd - 1);
    link.end = out.size();
    out += "</color>";
    links.push_back(std::move(link));
    pos = close + 7;
  }
  out.append(marked, std::min(pos, marked.size()), std::string::npos);
  return out;
}

void HyperLinkText::Awake() {
  if (auto* text = GetComponent<engine::Text>()) text->wrap = false;
  Refresh();
}

void HyperLinkText::LateUpdate() { Refresh(); }

void HyperLinkText::Refresh() {
  engine::Text* text = GetComponent<engine::Text>();
  if (!text || text->text.find("<link=") == std::string::npos) return;
  text->text = StripLinks(text->text, ColorTag(linkColor), links_);
}

std::string HyperLinkText::LinkAt(engine::Vec2 p) const {
  const engine::Text* text = GetComponent<engine::Text>();
  const engine::RectTransform* rt = GetComponent<engine::RectTransform>();
  if (!text || !rt || links_.empty()) return {};
  const engine::Rect screen = rt->screenRect();
  const engine::Rect canvas = rt->canvasRect();
  if (canvas.width <= 0 || !screen.Contains(p)) return {};
  const float scale = screen.width / canvas.width;

  // Measures a piece of the label as the label would lay it out.
  engine::Text probe;
  probe.fontSize = text->fontSize;
  probe.bold = text->bold;
  probe.richText = text->richText;
  probe.lineSpacing = text->lineSpacing;
  probe.wrap = false;
  auto measure = [&](const std::string& s) {
    probe.text = s;
    return probe.PreferredSize();
  };
  const std::string& shown = text->text;
  const engine::Vec2 whole = measure(shown);
  const size_t lineCount = static_cast<size_t>(std::count(shown.begin(), shown.end(), '\n')) + 1;
  const float lineHeight = whole.y / static_cast<float>(lineCount) * scale;
  const int col = static_cast<int>(text->alignment) % 3;
  const int row = static_cast<int>(text->alignment) / 3;
  const float height = whole.y * scale;
  const float top = row == 0 ? screen.y : row == 1 ? screen.y + (screen.height - height) * 0.5f : screen.yMax() - height;

  for (const Link& link : links_) {
    const size_t lineStart = shown.rfind('\n', link.begin == 0 ? 0 : link.begin - 1);
    const size_t from = lineStart == std::string::npos || lineStart >= link.begin ? 0 : lineStart + 1;
    const size_t lineEnd = std::min(shown.find('\n', link.begin), shown.size());
    const size_t lineIndex = static_cast<size_t>(std::count(shown.begin(), shown.begin() + static_cast<long>(from), '\n'));
    const float lineWidth = measure(shown.substr(from, lineEnd - from)).x * scale;
    const float x0 = col == 0 ? screen.x : col == 1 ? screen.x + (screen.width - lineWidth) * 0.5f
                                                    : screen.xMax() - lineWidth;
    const float left = x0 + measure(shown.substr(from, link.begin - from)).x * scale;
    const float right = x0 + measure(shown.substr(from, std::min(link.end, lineEnd) - from)).x * scale;
    const float y = top + static_cast<float>(lineIndex) * lineHeight;
    if (p.x >= left && p.x < right && p.y >= y && p.y < y + lineHeight) return link.id;
  }
  return {};
}

void HyperLinkText::OnPointerClick(engine::Vec2 windowPixel) {
  engine::Log::Info("Mouse Click");
  const std::string link = LinkAt(windowPixel);
  if (link.empty()) return;
  engine::Log::Info("Link Click");
  engine::LinkOpener::Open(link);
}
