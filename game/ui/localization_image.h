#pragma once
// A picture in two versions, chosen by the stored "Language" ("en" or "zh")
// when the scene starts; any other value leaves the picture as it is.
#include <string>

#include "engine/component.h"

class LocalizationImage : public engine::Component {
 public:
  std::string Sprite_en, Sprite_zh;
  void Start() override;
};
