#pragma once
// The countdown panel every mini-game round races against. A round slides the
// panel in (DOReset), counts down in real seconds once it has arrived
// (DOStart), and scores the answer when the round ends (DOEnd): 3 stars while
// more than half the time is left, 2 from half down, 1 once it has run out.
// A right answer flies 3 to 9 star pictures to the counter; they vanish after
// 1.3 s and the counter then takes the pending stars.
//
// The statics are shared by the whole mini-game scene and survive loads; each
// mini-game sets totalTime when its manager is created and reads
// failureTimerOn / failureTimerTime every frame to run its own time-out.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

class StarPanelController : public engine::Component {
 public:
  static inline engine::Instance<StarPanelController> instance;

  static inline float totalTime = 20.0f;
  static inline int32_t currentStarMultiplier = 3;
  static inline bool failureTimerOn = false;
  static inline float failureTimerTime = 0.0f;  // real-time seconds

  static constexpr float kSlideSeconds = 3.0f;
  static constexpr float kStarsLifetime = 1.3f;

  engine::Ref<engine::RectTransform> middlePanel;
  engine::Ref<engine::RectTransform> middlePanelNormalPos;
  engine::Ref<engine::RectTransform> middlePanelUpPos;
  engine::Ref<engine::Slider> slider;
  engine::Ref<engine::Text> timeLeft;
  engine::Ref<engine::Image> leftStarChild;
  engine::Ref<engine::Image> rightStarChild;
  engine::Ref<engine::RectTransform> starSpawnTransform;
  engine::Ref<engine::RectTransform> starTargetTransform;
  std::string starSprite = "star";
  engine::Ref<engine::GameObject> EndGamePanel;

  bool started = false;
  float leftTime = 0.0f;
  std::vector<engine::Ref<engine::GameObject>> starIcons;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void DOReset();
  void DOStart();
  void DOEnd(bool isTrueAnswer);
  void EndGamePanelOpener();

 private:
  void SlidePanelTo(engine::RectTransform* anchor, bool startWhenThere);
  void ShowLeftTime();
  void CreateStars();
  void MoveStars();
  void DestroyStars();
};
