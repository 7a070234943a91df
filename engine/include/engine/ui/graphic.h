#pragma once
// Base of everything a canvas draws. A disabled graphic is not drawn and is
// not hit; raycastTarget makes it catch the pointer (and hide what is below).
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
};

}  // namespace engine
