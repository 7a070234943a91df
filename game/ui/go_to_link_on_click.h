#pragma once
// A button that opens a web address (http or https only).
#include <string>

#include "engine/component.h"

class GoToLinkOnClick : public engine::Component {
 public:
  std::string URL;
  void Start() override;
  void OnDestroy() override;
  void Clicked();
};
