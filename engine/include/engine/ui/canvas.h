#pragma once
// The root of a UI tree. The canvas lays its children out on a reference
// canvas (1080 x 1920 by default) scaled to the window: in Expand mode the
// scale is the one that fits the whole reference canvas, so a portrait layout
// fits any aspect and the spare room goes to the anchors; in Match mode the
// scale follows width and height blended by matchWidthOrHeight (0 width, 1
// height). Canvases draw over the 3-D world in sortingOrder, then creation order.
#include "engine/component.h"
#include "engine/math.h"

namespace engine {

class Canvas : public Component {
 public:
  enum class ScaleMode { Expand, Match };

  Vec2 referenceResolution{1080, 1920};
  ScaleMode scaleMode = ScaleMode::Expand;
  float matchWidthOrHeight = 0.5f;
  int sortingOrder = 0;

  // Window pixels per canvas unit for a window of the given size.
  float ScaleFor(int screenWidth, int screenHeight) const;
  // The canvas size in canvas units for a window of the given size.
  Vec2 SizeFor(int screenWidth, int screenHeight) const;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
