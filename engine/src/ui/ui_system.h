#pragma once
// The UI service: lays the canvases out, routes the pointer to widgets and
// draws the canvases for the renderer. One layout pass produces the node
// list that drawing, hit-testing and the script resolver all read, so what
// is hit is exactly what is drawn.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/subsystem.h"
#include "engine/ui/rect.h"

namespace engine {

class Canvas;
class Component;
class DrawContext;
class GameObject;
class PointerHandler;
class RectTransform;

struct UiNode {
  GameObject* object = nullptr;
  RectTransform* rect = nullptr;
  Rect local;             // own rectangle in the parent's frame (unscaled)
  Vec2 s{1, 1}, t{0, 0};  // maps this node's frame to canvas units: p * s + t
  Rect canvasRect;        // canvas units, y up
  Rect screenRect;        // window pixels, y down
  float pixelScale = 1;   // window pixels per local unit (canvas scale * s.y)
  Color tint = Color::White();
  int clip = -1;  // index into clips, -1 for none
  int parent = -1;
};

class UiSystem final : public Subsystem {
 public:
  UiSystem();
  void OnFrameBegin() override;
  void OnObjectDestroyed(GameObject& object) override;

  void Register(Canvas* c);
  void Unregister(Canvas* c);

  void Layout();
  void Draw(DrawContext& ctx);
  int HitNode(Vec2 px) const;
  const UiNode* NodeOf(const GameObject* o) const;
  const std::vector<UiNode>& nodes() const { return nodes_; }
  const std::vector<Rect>& clips() const { return clips_; }
  float firstCanvasScale() const { return firstScale_; }

  bool pointerOver = false;
  bool captured = false;

 private:
  struct Handlers {
    Component* press = nullptr;
    Component* drag = nullptr;
    Component* scroll = nullptr;
  };
  void AddNode(GameObject& o, int parent, int clip, float canvasScale, float screenH);
  Handlers HandlersFor(GameObject* o) const;
  void Pointer();
  void EndPress(Vec2 pos, bool allowClick);

  std::vector<Ref<Canvas>> canvases_;
  std::vector<Canvas*> roots_;  // scratch, kept to avoid a per-frame allocation
  std::vector<UiNode> nodes_;
  std::vector<Rect> clips_;
  float firstScale_ = 1;

  Ref<Component> press_, drag_;
  Ref<GameObject> pressObject_;
  Vec2 pressStart_, lastPos_;
  bool dragging_ = false;
};

}  // namespace engine
