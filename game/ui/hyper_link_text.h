#pragma once
// A text label with links in it. The label's text may mark links as
//   Read our <link="https://example.org/privacy">privacy policy</link>.
// (the quotes are optional). The marks are taken out and the linked words
// drawn in linkColor; a tap on the label logs "Mouse Click" and, when it hits
// the words of a link, logs "Link Click" and opens the link's address. Lines
// break only at "\n" (the label's wrapping is switched off) so that the words
// stay where they are measured.
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer_handler.h"

class HyperLinkText : public engine::Component, public engine::PointerHandler {
 public:
  engine::Color linkColor = engine::Color::Rgb(0x2F6FE0);

  struct Link {
    std::string id;
    size_t begin = 0, end = 0;  // byte range of the shown words in the label's text
  };

  void Awake() override;
  void LateUpdate() override;

  bool WantsPress() const override { return true; }
  void OnPointerClick(engine::Vec2 windowPixel) override;

  // Takes the link marks out of the label's text, if it has any (a new
  // translation brings them back); called every frame.
  void Refresh();
  // The address of the link under a window pixel, or empty.
  std::string LinkAt(engine::Vec2 windowPixel) const;
  const std::vector<Link>& links() const { return links_; }

  // Splits marked text into the text to show and its links (exposed for tests).
  static std::string StripLinks(const std::string& marked, const std::string& colorTag, std::vector<Link>& links);

 private:
  std::vector<Link> links_;
};
