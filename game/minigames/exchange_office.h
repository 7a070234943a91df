#pragma once
// The desk's places: the customer template and its walking points, the
// table, the machine's intake, counting and storage points, and its display.
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"
#include "engine/math.h"

namespace engine {
class Text;
}

class ExchangeOffice : public engine::Component {
 public:
  static inline engine::Instance<ExchangeOffice> instance;

  engine::Ref<engine::GameObject> characterTemplate;
  engine::Ref<engine::GameObject> characterSpawnTransform;
  engine::Ref<engine::GameObject> characterOnDoorTransform;
  engine::Ref<engine::GameObject> characterWalkTargetTransform;
  engine::Ref<engine::GameObject> characterWalkExitLastTransform;
  engine::Ref<engine::GameObject> moneyTableTransform;
  engine::Ref<engine::GameObject> moneyTransformOnMachine;
  engine::Ref<engine::GameObject> moneyTransformOnMachine2;
  engine::Ref<engine::GameObject> moneyTransformOnMachine3;
  engine::Ref<engine::Text> text;
  engine::Ref<engine::GameObject> startCharacter;  // already placed in the scene

  void Awake() override { instance = this; }
  void Start() override;
  void OnDestroy() override {
    if (instance == this) instance.Clear();
  }

  void SetText(const std::string& s);
  static engine::Vec3 PositionOf(const engine::Ref<engine::GameObject>& anchor);
  // Whether the nearest thing under the pointer belongs to `object`.
  static bool PointerOver(const engine::GameObject& object, engine::Vec2 screen);
  // Whether the pointer's ray or a ray straight down from `from` hits `layerName`.
  static bool HitsLayer(engine::Vec3 from, engine::Vec2 screen, const char* layerName);
};
