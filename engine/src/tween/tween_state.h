#pragma once
// The private record behind a Tween handle, and the service advancing them.
#include <functional>
#include <memory>
#include <vector>

#include "engine/handle.h"
#include "engine/subsystem.h"
#include "engine/tween.h"

namespace engine {

struct TweenState {
  enum class Channel { Position, LocalPosition, Rotation, LocalRotation, Scale, Punch, Shake, Value, Call };

  Channel channel = Channel::Value;
  TweenKind kind = TweenKind::Value;
  Ref<GameObject> target;
  bool hasTarget = false;
  Ref<GameObject> follow;
  bool hasFollow = false;

  float duration = 0;
  float delayLeft = 0;
  float elapsed = 0;
  Ease ease = Ease::OutQuad;
  bool realTime = false;
  int loops = 1;  // -1: for ever
  int loopsDone = 0;
  LoopType loopType = LoopType::Restart;
  bool started = false;
  bool dead = false;

  // Start and end, as given (end) and as captured at the start (from).
  Vec3 from, to;
  Color colorFrom, colorTo;
  bool isColor = false;
  RotateMode rotateMode = RotateMode::Euler;
  // Punch and shake.
  Vec3 strength;
  int vibrato = 10;
  float elasticity = 1, randomness = 90;
  bool fadeOut = true;
  std::vector<Vec3> shakePoints;

  std::function<void(float)> setFloat;
  std::function<void(Vec3)> setVec;
  std::function<void(Color)> setColor;
  std::function<void()> onComplete;
};

class TweenService final : public Subsystem {
 public:
  void OnTweens(float gameDt, float realDt) override;

  void Add(std::shared_ptr<TweenState> s) { tweens_.push_back(std::move(s)); }
  // Applies the end (if `complete`), marks dead, runs the callback.
  static void Finish(TweenState& s, bool complete);
  int KillWhere(const std::function<bool(const TweenState&)>& match, bool complete);
  int ActiveCount() const;
  const std::vector<std::shared_ptr<TweenState>>& tweens() const { return tweens_; }

 private:
  void Advance(TweenState& s, float dt, Transform* target);
  std::vector<std::shared_ptr<TweenState>> tweens_;
  bool sweepDue_ = false;  // a tween was killed since the last sweep
};

}  // namespace engine
