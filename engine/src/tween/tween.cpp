/*
 * Creates tweens as shared TweenState records and moves them on once a frame. The factories fill a
 * state and add it to the service's list; OnTweens steps the listed ones through StepUnderWay or
 * the general Advance, and both lead to ApplyEased, which writes the transform or calls a setter.
 * Transform tweens read their start values once the delay is over or on a completing kill, not at
 * creation. An ended tween is only marked dead; the sweep at the end of OnTweens removes it, so
 * callbacks may start or kill tweens while the list is walked.
 */
#include "engine/tween.h"

#include <algorithm>
#include <cmath>

#include "ease_curve.h"
#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "tween_state.h"

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
using Channel = TweenState::Channel;

TweenService& Service() { return Engine::Get().Service<TweenService>(); }

// With a target, the tween also ends as soon as the handle stops resolving, without anyone having
// to kill it.
bool Alive(const TweenState& s) { return !s.dead && (!s.hasTarget || s.target.Get() != nullptr); }

float Wrap360(float a) {
  float r = std::fmod(a, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

Transform* TargetTransform(const TweenState& s) {
  GameObject* o = s.target.Get();
  return o ? &o->transform() : nullptr;
}

Vec3 ReadChannel(const TweenState& s, Transform& t) {
  switch (s.channel) {
    case Channel::Position:
      return t.position();
    case Channel::LocalPosition:
      return t.localPosition;
    case Channel::Rotation:
      return t.eulerAngles();
    case Channel::LocalRotation:
      return t.localEulerAngles();
    default:
      return t.localScale;
  }
}

// Draws the whole shake ahead as n + 2 offsets, zero at both ends, so that ApplyEased only blends
// between neighbours. vibrato counts points per second: 10 over 0.5 s gives n = 5 and seven points
// in the list.
void BuildShake(TweenState& s) {
  int n = std::max(2, static_cast<int>(std::lround(static_cast<float>(std::max(1, s.vibrato)) * s.duration)));
  // Randomness 0 exactly reverses the previous direction, 180 takes a fresh random one, and 90
  // goes halfway between.
  float mix = math::Clamp(s.randomness, 0, 180) / 180.0f;
  Vec3 prev{1, 1, 1};
  s.shakePoints.clear();
  s.shakePoints.push_back({});
  for (int i = 0; i < n; ++i) {
    Vec3 rnd{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f)};
    Vec3 dir = Vec3::Lerp(-prev, rnd, mix);
    prev = dir;
    float fade = s.fadeOut ? 1.0f - static_cast<float>(i) / static_cast<float>(n) : 1.0f;
    s.shakePoints.push_back(Vec3::Scale(s.strength, dir) * fade);
  }
  s.shakePoints.push_back({});
}

// Runs once per tween, as both callers test started first. Value tweens leave early because their
// factory already gave both ends, and Call tweens have none.
void Capture(TweenState& s) {
  s.started = true;
  if (s.channel == Channel::Value || s.channel == Channel::Call) return;
  Transform* t = TargetTransform(s);
  if (!t) return;
  s.from = ReadChannel(s, *t);
  if (s.channel == Channel::Rotation || s.channel == Channel::LocalRotation) {
    // Turn the requested angles into an end value relative to the start, per mode.
    Vec3 end = s.to;
    float* e[3] = {&end.x, &end.y, &end.z};
    const float f[3] = {s.from.x, s.from.y, s.from.z};
    for (int i = 0; i < 3; ++i) {
      switch (s.rotateMode) {
        // Only the end is brought into 0..360, then the numbers are blended as they stand: 350 to
        // 10 turns back through 340 degrees.
        case RotateMode::Euler:
          *e[i] = Wrap360(*e[i]);
          break;
        // The end may leave 0..360: from 350 to 10, a difference of 20 gives 370, so the blend
        // runs straight on through 360.
        case RotateMode::Shortest:
          *e[i] = f[i] + math::DeltaAngle(f[i], *e[i]);
          break;
        case RotateMode::Relative:
          *e[i] = f[i] + *e[i];
          break;
      }
    }
    s.to = end;
    s.rotateMode = RotateMode::Euler;  // resolved: yoyo and restart reuse from/to as they are
  }
  if (s.channel == Channel::Shake) BuildShake(s);
}

// `t` is the target's transform, resolved by the caller (null when gone);
// `e` is `linear` eased.
void ApplyEased(TweenState& s, float linear, float e, Transform* t) {
  if (s.channel == Channel::Call) return;
  if (s.channel == Channel::Value) {
    // The factories set one setter each. A float tween travels in the x of from and to, so only x
    // is read for it.
    if (s.isColor) {
      if (s.setColor) s.setColor(Color::Lerp(s.colorFrom, s.colorTo, e));
    } else if (s.setVec) {
      s.setVec(Vec3::Lerp(s.from, s.to, e));
    } else if (s.setFloat) {
      s.setFloat(s.from.x + (s.to.x - s.from.x) * e);
    }
    return;
  }
  if (!t) return;
  // The end is read again on each step, so the tween homes in on a moving object; once that is
  // gone, the last position read stays the end.
  if (s.hasFollow)
    if (GameObject* f = s.follow.Get()) s.to = f->transform().position();
  switch (s.channel) {
    case Channel::Position:
      t->SetPosition(Vec3::Lerp(s.from, s.to, e));
      break;
    case Channel::LocalPosition:
      t->localPosition = Vec3::Lerp(s.from, s.to, e);
      break;
    case Channel::Rotation:
      t->SetRotation(Quat::Euler(Vec3::Lerp(s.from, s.to, e)));
      break;
    case Channel::LocalRotation:
      t->localRotation = Quat::Euler(Vec3::Lerp(s.from, s.to, e));
      break;
    case Channel::Scale:
      t->localScale = Vec3::Lerp(s.from, s.to, e);
      break;
    case Channel::Punch: {
      if (linear >= 1) {
        t->localScale = s.from;
        break;
      }
      // Each unit of vibrato is one half swing, and the height shrinks to zero: vibrato 2 at
      // linear 0.25 gives sin(pi / 2) * 0.75, so 0.75 of strength is added. The ease has no
      // effect, since linear is used and not e.
      float swing = std::sin(kPi * static_cast<float>(std::max(1, s.vibrato)) * linear);
      if (swing < 0) swing *= math::Clamp01(s.elasticity);
      t->localScale = s.from + s.strength * (swing * (1 - linear));
      break;
    }
    case Channel::Shake: {
      const auto& p = s.shakePoints;
      if (linear >= 1 || p.size() < 2) {
        t->localScale = s.from;
        break;
      }
      // Seven points make six segments: linear 0.4 gives 2.4, which is 0.4 of the way from p[2] to
      // p[3]. The min below keeps i + 1 inside the list.
      float at = linear * static_cast<float>(p.size() - 1);
      size_t i = std::min(static_cast<size_t>(at), p.size() - 2);
      t->localScale = s.from + Vec3::Lerp(p[i], p[i + 1], at - static_cast<float>(i));
      break;
    }
    default:
      break;
  }
}

void Apply(TweenState& s, float linear, Transform* t) { ApplyEased(s, linear, EaseCurve(s.ease, linear), t); }

// Nearly every step of a tween is one under way: started, past its delay
// and short of the end of its loop. Such a step is the ease and the blend,
// without the delay, capture and loop work of the general step; any other
// goes through Advance. Returns false, having changed nothing, for those.
inline bool StepUnderWay(TweenState& s, float dt, Transform* t) {
  if (!s.started || s.delayLeft > 0 || !(s.duration > 0)) return false;
  const float elapsed = s.elapsed + dt;
  const float linear = std::min(1.0f, elapsed / s.duration);
  if (!(linear < 1)) return false;
  // Stored only after the tests above: had a refused step changed elapsed, Advance would add dt a
  // second time.
  s.elapsed = elapsed;
  // A value tween's setter may kill the tween or destroy its target; either
  // way the step ends here, as it would in Advance.
  ApplyEased(s, linear, EaseCurve(s.ease, linear), t);
  return true;
}

std::shared_ptr<TweenState> TransformTween(Transform& t, Channel channel, TweenKind kind, Vec3 to, float duration) {
  auto s = std::make_shared<TweenState>();
  s->channel = channel;
  s->kind = kind;
  s->target = t.gameObject();
  s->hasTarget = true;
  s->to = to;
  s->duration = duration;
  return s;
}

}  // namespace

// ------------------------------------------------------------- service

void TweenService::Finish(TweenState& s, bool complete) {
  if (s.dead) return;
  if (complete) {
    // A tween killed during its delay has read no start yet, and a rotation needs one to resolve
    // its end.
    if (!s.started) Capture(s);
    if (s.loopType == LoopType::Yoyo && s.loops > 0 && s.loops % 2 == 0) std::swap(s.from, s.to);
    Apply(s, 1.0f, TargetTransform(s));
  }
  // Marked before the callback runs, so code in there sees this tween as inactive and cannot
  // finish it again.
  s.dead = true;
  // This function is static and can run when there is no engine or tween service, so both are
  // looked up and tested for null.
  if (Engine* engine = Engine::Current())
    if (auto* service = engine->FindService<TweenService>()) service->sweepDue_ = true;
  if (complete && s.onComplete) {
    // Moved out first, so the callback may set a new onComplete on its own tween without
    // destroying the function that is running.
    auto call = std::move(s.onComplete);
    call();
  }
}

void TweenService::Advance(TweenState& s, float dt, Transform* t) {
  if (s.delayLeft > 0) {
    s.delayLeft -= dt;
    if (s.delayLeft > 0) return;
    // Time left over after the delay counts as play: 0.1 s of delay and a step of 0.25 s start the
    // tween 0.15 s in.
    dt = -s.delayLeft;
    s.delayLeft = 0;
  }
  if (!s.started) Capture(s);
  s.elapsed += dt;
  // Whole loops that fit in this step; a bounded count so a tiny duration
  // under a huge step cannot spin.
  for (int guard = 0; guard < 1000; ++guard) {
    // A duration of zero goes straight to 1, which avoids the division and lets a Call tween end
    // on its first step after the delay.
    float linear = s.duration > 0 ? std::min(1.0f, s.elapsed / s.duration) : 1.0f;
    Apply(s, linear, t);
    // A value tween's setter may have killed the tween or destroyed the
    // target; applying the other channels runs no code of the game.
    if (s.channel == Channel::Value && !Alive(s)) return;
    if (linear < 1) return;
    ++s.loopsDone;
    if (s.loops >= 0 && s.loopsDone >= s.loops) break;
    // The surplus carries over: duration 1 and elapsed 2.5 leave 1.5, then 0.5, so one step ends
    // two loops and stands halfway through the third.
    s.elapsed = s.duration > 0 ? s.elapsed - s.duration : 0;
    if (s.loopType == LoopType::Yoyo) std::swap(s.from, s.to);
    if (s.duration <= 0) return;  // an endless zero-length loop moves once a frame
    // Landing exactly on the end of a loop shows that end for this frame; going on would jump to
    // the next start at once.
    if (s.elapsed <= 0) return;
  }
  // Also reached when the guard count runs out with loops still to play; the tween then goes on
  // next frame.
  if (s.loops < 0 || s.loopsDone < s.loops) return;
  s.dead = true;
  if (s.onComplete) {
    auto call = std::move(s.onComplete);
    call();
  }
}

void TweenService::OnTweens(float gameDt, float realDt) {
  // The count is taken up front, so tweens added by callbacks during this pass wait for the next
  // frame.
  const size_t n = tweens_.size();
  // The list is swept only when a tween ended: here, by a kill (Finish
  // notes it) or by its target's going, which the loop sees first.
  bool sweep = false;
  for (size_t i = 0; i < n; ++i) {
    // No copy of the owner is needed: while tweens advance the list only
    // grows (killed tweens stay listed until the sweep below), so it keeps
    // every state alive, though growing may move the pointers themselves.
    TweenState& s = *tweens_[i];
    GameObject* target = s.hasTarget ? s.target.Get() : nullptr;
    if (s.dead || (s.hasTarget && !target)) {  // as Alive(s), resolving the target once
      s.dead = true;
      sweep = true;
      continue;
    }
    Transform* t = target ? &target->transform() : nullptr;
    const float dt = s.realTime ? realDt : gameDt;
    if (!StepUnderWay(s, dt, t)) Advance(s, dt, t);
    sweep |= s.dead;
  }
  if (!sweep && !sweepDue_) return;
  sweepDue_ = false;
  std::erase_if(tweens_, [](const std::shared_ptr<TweenState>& s) { return !Alive(*s); });
}

int TweenService::KillWhere(const std::function<bool(const TweenState&)>& match, bool complete) {
  // Snapshot first: completion callbacks may start or kill tweens.
  std::vector<std::shared_ptr<TweenState>> hit;
  for (auto& s : tweens_)
    if (Alive(*s) && match(*s)) hit.push_back(s);
  // An earlier callback may already have ended a later hit; Finish ignores it, yet it still counts
  // in the result.
  for (auto& s : hit) Finish(*s, complete);
  return static_cast<int>(hit.size());
}

int TweenService::ActiveCount() const {
  int n = 0;
  // The list's size would be too high, because dead states stay listed until the next sweep.
  for (auto& s : tweens_) n += Alive(*s) ? 1 : 0;
  return n;
}

// ------------------------------------------------------------- factories

Tween Tween::Add(std::shared_ptr<TweenState> s) {
  // The list gets its own share of the state, so the record outlives a handle the caller throws
  // away.
  Service().Add(s);
  return Tween(std::move(s));
}

Tween Tween::Move(Transform& t, Vec3 to, float d) {
  return Add(TransformTween(t, Channel::Position, TweenKind::Move, to, d));
}
Tween Tween::MoveLocal(Transform& t, Vec3 to, float d) {
  return Add(TransformTween(t, Channel::LocalPosition, TweenKind::Move, to, d));
}
// The position passed here is only a first value for the end: while the followed object exists,
// ApplyEased replaces it at each step.
Tween Tween::MoveTo(Transform& t, Transform& target, float d) {
  auto s = TransformTween(t, Channel::Position, TweenKind::Move, target.position(), d);
  s->follow = target.gameObject();
  s->hasFollow = true;
  return Add(std::move(s));
}
Tween Tween::Rotate(Transform& t, Vec3 euler, float d, RotateMode mode) {
  auto s = TransformTween(t, Channel::Rotation, TweenKind::Rotate, euler, d);
  s->rotateMode = mode;
  return Add(std::move(s));
}
Tween Tween::RotateLocal(Transform& t, Vec3 euler, float d, RotateMode mode) {
  auto s = TransformTween(t, Channel::LocalRotation, TweenKind::Rotate, euler, d);
  s->rotateMode = mode;
  return Add(std::move(s));
}
Tween Tween::Scale(Transform& t, Vec3 to, float d) {
  return Add(TransformTween(t, Channel::Scale, TweenKind::Scale, to, d));
}
Tween Tween::PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
  auto s = TransformTween(t, Channel::Punch, TweenKind::Scale, {}, d);
  s->strength = punch;
  s->vibrato = vibrato;
  s->elasticity = elasticity;
  return Add(std::move(s));
}
Tween Tween::ShakeScale(Transform& t, float d, Vec3 strength, int vibrato, float randomness, bool fadeOut) {
  auto s = TransformTween(t, Channel::Shake, TweenKind::Scale, {}, d);
  s->strength = strength;
  s->vibrato = vibrato;
  s->randomness = randomness;
  s->fadeOut = fadeOut;
  return Add(std::move(s));
}

namespace {
// The target only ties the tween's life to an object; nothing is read from or written to its
// transform.
std::shared_ptr<TweenState> ValueTween(float duration, GameObject* target) {
  auto s = std::make_shared<TweenState>();
  s->channel = Channel::Value;
  s->kind = TweenKind::Value;
  s->duration = duration;
  if (target) {
    s->target = target;
    s->hasTarget = true;
  }
  return s;
}
}  // namespace

Tween Tween::Value(float from, float to, float d, std::function<void(float)> setter, GameObject* target) {
  auto s = ValueTween(d, target);
  s->from = {from, 0, 0};
  s->to = {to, 0, 0};
  s->setFloat = std::move(setter);
  return Add(std::move(s));
}
Tween Tween::Value(Vec3 from, Vec3 to, float d, std::function<void(Vec3)> setter, GameObject* target) {
  auto s = ValueTween(d, target);
  s->from = from;
  s->to = to;
  s->setVec = std::move(setter);
  return Add(std::move(s));
}
Tween Tween::Value(Color from, Color to, float d, std::function<void(Color)> setter, GameObject* target) {
  auto s = ValueTween(d, target);
  s->isColor = true;
  s->colorFrom = from;
  s->colorTo = to;
  s->setColor = std::move(setter);
  return Add(std::move(s));
}
// A zero-length tween whose work sits in onComplete. Killing it with complete set therefore runs
// the call at once, killing it without drops the call, and setting OnComplete on the returned
// handle replaces it.
Tween Tween::Call(float delay, std::function<void()> call, GameObject* target) {
  auto s = ValueTween(0, target);
  s->channel = Channel::Call;
  s->kind = TweenKind::Call;
  s->delayLeft = std::max(0.0f, delay);
  s->onComplete = std::move(call);
  return Add(std::move(s));
}

// ------------------------------------------------------------- settings

Tween& Tween::SetEase(Ease ease) {
  if (state_) state_->ease = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  if (state_ && !state_->started) state_->delayLeft = std::max(0.0f, seconds);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> call) {
  if (state_) state_->onComplete = std::move(call);
  return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
  if (state_) state_->realTime = realTime;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  if (state_) {
    // Any negative count means endless and is stored as -1; 0 is raised to 1, so at least one pass
    // is played.
    state_->loops = loops < 0 ? -1 : std::max(1, loops);
    state_->loopType = type;
  }
  return *this;
}

void Tween::Kill(bool complete) {
  if (state_ && Alive(*state_)) TweenService::Finish(*state_, complete);
}
bool Tween::IsActive() const { return state_ && Alive(*state_); }

namespace {
bool KindMatches(const TweenState& s, TweenKind kind) { return kind == TweenKind::Any || s.kind == kind; }
}  // namespace

int Tween::Kill(GameObject& target, bool complete, TweenKind kind) {
  const GameObject* key = &target;
  return Service().KillWhere(
      [key, kind](const TweenState& s) { return s.hasTarget && s.target.Get() == key && KindMatches(s, kind); },
      complete);
}
int Tween::Kill(Transform& target, bool complete, TweenKind kind) { return Kill(*target.gameObject(), complete, kind); }

bool Tween::IsTweening(const GameObject& target, TweenKind kind) {
  // A service that is not there simply means no tweens are running.
  auto* service = Engine::Get().FindService<TweenService>();
  if (!service) return false;
  for (auto& s : service->tweens())
    if (Alive(*s) && s->hasTarget && s->target.Get() == &target && KindMatches(*s, kind)) return true;
  return false;
}

int Tween::KillAll(bool complete) {
  return Service().KillWhere([](const TweenState&) { return true; }, complete);
}

int Tween::ActiveCount() {
  auto* service = Engine::Get().FindService<TweenService>();
  return service ? service->ActiveCount() : 0;
}

}  // namespace engine
