#pragma once
// A fixed text in two versions, chosen by the stored "Language" ("en" or
// "zh") when the scene starts; any other value leaves the label as it is.
// The font names are recorded for the label; the text widget itself draws
// Chinese characters with the CJK font, so either name renders correctly.
#include <string>

#include "engine/component.h"

class LocalConstString : public engine::Component {
 public:
  std::string _en, _zh;
  std::string normalFont = "DejaVu Sans";
  std::string chineseFont = "WenQuanYi Micro Hei";

  void Start() override;
  // The font chosen at the last Start (empty when none was).
  const std::string& font() const { return font_; }

 private:
  std::string font_;
};
