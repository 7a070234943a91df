#pragma once
// The rectangle of a UI object inside its parent's rectangle, in canvas
// units with y up. Anchors are fractions of the parent rectangle; the pivot
// is the point (fraction of the own rectangle) that the anchored position
// places and that scale acts about. The anchored position lives in the
// transform's localPosition x/y, so position tweens move UI objects too; the
// transform's localScale x/y scales the object and its children.
//
//   anchorMin = anchorMax = (0.5, 0.5): a fixed-size box at the parent centre,
//     sizeDelta is its size.
//   anchorMin (0, 0), anchorMax (1, 1), sizeDelta (0, 0): fills the parent;
//     a negative sizeDelta insets it.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/rect.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  Vec2 anchoredPosition() const;
  void SetAnchoredPosition(Vec2 p);

  // Convenience setters used by scene builders.
  RectTransform& Anchor(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    return *this;
  }
  RectTransform& Fill(float inset = 0) {  // stretch over the parent
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    sizeDelta = {-2 * inset, -2 * inset};
    SetAnchoredPosition({0, 0});
    return *this;
  }

  // The rectangle in the parent's local space (no scale applied).
  static Rect LocalRect(const Rect& parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta,
                        Vec2 anchoredPosition);
  // The rectangle on the canvas (y up) as of the last layout, and in window
  // pixels (y down). Both are empty before the first layout.
  Rect canvasRect() const { return canvasRect_; }
  Rect screenRect() const { return screenRect_; }

  // Where the pivot is on the canvas, and the anchored position that would
  // put it at a given canvas point (both as of the last layout): moves an
  // object onto another's spot across parents, e.g. a star flying to a slot.
  Vec2 canvasPivot() const;
  Vec2 AnchoredPositionFor(Vec2 canvasPoint) const;

  // Extra scale set by buttons while pressed; multiplies localScale.
  float pressScale = 1.0f;

 private:
  friend class UiSystem;
  Rect canvasRect_;
  Rect screenRect_;
  Vec2 canvasPivot_;
  // The parent's frame at the last layout: its rectangle and its mapping
  // to the canvas (p * s + t).
  Rect parentLocal_;
  Vec2 parentS_{1, 1}, parentT_{0, 0};
};

}  // namespace engine
