#pragma once
// A text label with links in it, marked in its text as the label's rich text
// does:
//   Read our <link="https://example.org/privacy">privacy policy</link>.
// The linked words are drawn in linkColor (unless the text colours them
// itself). A tap on the label logs "Mouse Click" and, when it hits the words
// of a link, logs "Link Click" and opens the link's id as a web address.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/pointer_handler.h"

class HyperLinkText : public engine::Component, public engine::PointerHandler {
 public:
  engine::Color linkColor = engine::Color::Rgb(0x2F6FE0);

  void Awake() override;
  void LateUpdate() override;

  bool WantsPress() const override { return true; }
  void OnPointerClick(engine::Vec2 windowPixel) override;

  // Colours the words of every link not coloured yet (a new translation
  // brings uncoloured links back); called every frame.
  void Refresh();

  // Puts colorTag ... "</color>" inside every link whose words do not start
  // with a colour of their own (exposed for tests).
  static std::string ColorLinks(const std::string& text, const std::string& colorTag);
};
