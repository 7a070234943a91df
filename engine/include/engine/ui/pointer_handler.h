#pragma once
// Components that react to the pointer on UI objects. The top-most raycast
// target under the pointer receives a press; the press goes to the nearest
// handler on that object or its parents that wants presses, drags to the
// nearest that wants drags (a button inside a scrolling list hands a drag to
// the list). Positions are window pixels.
#include "engine/math.h"

namespace engine {

class PointerHandler {
 public:
  virtual ~PointerHandler() = default;
  virtual bool WantsPress() const { return false; }
  virtual bool WantsDrag() const { return false; }
  virtual bool WantsScroll() const { return false; }
  virtual void OnPointerDown(Vec2) {}
  virtual void OnPointerUp(Vec2) {}
  // Released over the object it was pressed on, without a drag in between.
  virtual void OnPointerClick(Vec2) {}
  virtual void OnBeginDrag(Vec2) {}
  virtual void OnDrag(Vec2 /*position*/, Vec2 /*delta*/) {}
  virtual void OnEndDrag(Vec2) {}
  virtual void OnScroll(float /*steps*/) {}
};

}  // namespace engine
