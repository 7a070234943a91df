#pragma once
// The tutorial hand of the burger counter: it hovers over the bread bin while
// the animation parameter "a" is set and over the meat bin while "b" is,
// bobbing as if tapping, at the animator's speed.
#include "engine/component.h"
#include "engine/handle.h"

class TutorialHandPointer : public engine::Component {
 public:
  engine::Ref<engine::GameObject> breadBin;
  engine::Ref<engine::GameObject> meatBin;
  void Update() override;
};
