#pragma once
// Tweens: a value driven from a start to an end over a duration with an
// ease, advanced once a frame in the tween phase (after routines and delayed
// calls, before LateUpdate).
//
//   engine::Tween::Move(transform(), dest, 1.0f).SetEase(engine::Ease::Linear)
//       .OnComplete([this] { Arrived(); });
//   engine::Tween::Kill(*gameObject());                 // stop, no completion
//
// Rules every tween follows:
// - Game time by default (a time scale of 0 freezes it); SetRealTime() makes
//   it advance by real frame time instead.
// - The start value is taken when the tween starts, i.e. after its delay.
// - A duration of 0 (or less) completes at its first advance: the end value
//   is applied and the completion callback runs.
// - A tween on a transform, or a value tween given a target object, dies
//   silently (no callback) when that object is destroyed. Deactivating the
//   object does not stop it.
// - Tweens advance in creation order, so completions of tweens that end in
//   the same frame run in that order. A tween created during the tween phase
//   (say in a completion callback) first advances in the next frame.
// - Default ease: Ease::OutQuad. Punch and shake run on linear time.
// - Several tweens may drive the same value; the one advanced last wins.
#include <functional>
#include <memory>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

class GameObject;
class Transform;
struct TweenState;

// How a rotation tween turns from the current Euler angles to the given ones:
//   Euler     each angle runs from its current value in [0, 360) to the given
//             angle brought into [0, 360): never more than a full turn, but
//             possibly the long way round.
//   Shortest  each angle takes the shorter direction (at most 180 degrees).
//   Relative  the given angles are added to the current ones (turn by).
enum class RotateMode { Euler, Shortest, Relative };

enum class LoopType { Restart, Yoyo };

// What a tween drives; used to kill only some tweens of a target.
enum class TweenKind { Any, Move, Rotate, Scale, Value, Call };

class Tween {
 public:
  Tween() = default;

  // --- transform tweens (the target is the transform's object)
  static Tween Move(Transform& t, Vec3 worldTo, float duration);
  static Tween MoveLocal(Transform& t, Vec3 localTo, float duration);
  // Moves onto `target`'s world position, following it while it moves; when
  // the target is destroyed the move ends at its last known position.
  static Tween MoveTo(Transform& t, Transform& target, float duration);
  static Tween Rotate(Transform& t, Vec3 worldEuler, float duration, RotateMode mode = RotateMode::Euler);
  static Tween RotateLocal(Transform& t, Vec3 localEuler, float duration, RotateMode mode = RotateMode::Euler);
  static Tween Scale(Transform& t, Vec3 to, float duration);
  static Tween Scale(Transform& t, float to, float duration) { return Scale(t, Vec3{to, to, to}, duration); }
  // Local scale swings about its start by `punch` (an offset), `vibrato`
  // half-swings, fading linearly to rest; swings below the start are scaled
  // by `elasticity` (0..1). Ends exactly at the start scale.
  static Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);
  // Local scale jitters about its start: `vibrato` shakes a second, each
  // axis up to `strength`; `randomness` (0..180 degrees) is how far each
  // shake's direction may stray from the reverse of the previous one;
  // `fadeOut` shrinks the shakes to nothing. Ends exactly at the start scale.
  // Draws come from engine::Random at the start.
  static Tween ShakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10, float randomness = 90.0f,
                          bool fadeOut = true);

  // --- value tweens; `target`, when given, is the object they belong to
  static Tween Value(float from, float to, float duration, std::function<void(float)> setter,
                     GameObject* target = nullptr);
  static Tween Value(Vec3 from, Vec3 to, float duration, std::function<void(Vec3)> setter,
                     GameObject* target = nullptr);
  static Tween Value(Color from, Color to, float duration, std::function<void(Color)> setter,
                     GameObject* target = nullptr);
  // A call after `delay` seconds, as a tween (killable by target, real time on request).
  static Tween Call(float delay, std::function<void()> call, GameObject* target = nullptr);

  // --- settings, chained; set them in the frame the tween is created
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  Tween& OnComplete(std::function<void()> call);
  Tween& SetRealTime(bool realTime = true);
  // Plays `loops` times (-1: for ever); the completion runs after the last.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);

  // Stops this tween; with `complete` the end value is applied and the
  // completion callback runs. No effect on a tween that is over.
  void Kill(bool complete = false);
  bool IsActive() const;
  explicit operator bool() const { return IsActive(); }

  // Kills the tweens of an object (of one kind, or all). Returns how many.
  static int Kill(GameObject& target, bool complete = false, TweenKind kind = TweenKind::Any);
  static int Kill(Transform& target, bool complete = false, TweenKind kind = TweenKind::Any);
  static bool IsTweening(const GameObject& target, TweenKind kind = TweenKind::Any);
  static int KillAll(bool complete = false);
  static int ActiveCount();

 private:
  explicit Tween(std::shared_ptr<TweenState> s) : state_(std::move(s)) {}
  static Tween Add(std::shared_ptr<TweenState> s);
  std::shared_ptr<TweenState> state_;
};

}  // namespace engine
