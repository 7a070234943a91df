/*
 * Steps animator clocks, route animations and particle effects in each late update, and holds the
 * animators' named parameters. Registered animators keep time and speed in two dense arrays
 * parallel to animators_, so a single loop advances them; each animator reaches its own pair
 * through pointers that adding and removing keep aimed at its slot. Index i means the same
 * animator in all three arrays and equals its registered_.at. Enabling an animator or effect
 * registers it, and disabling it takes it out again.
 */
#include "animation_service.h"

#include "engine/engine.h"

namespace engine {

AnimationService& AnimationService::Get() { return Engine::Get().Service<AnimationService>(); }

void AnimationService::OnLateUpdate(float dt) {
  // A plain loop: the frame is bound by its instructions, not by memory, so
  // prefetching the animators cost more than it saved.
  const double step = static_cast<double>(dt);
  // Each clock moves by dt times its own speed: a dt of 0.02 at speed 1.5 adds 0.03.
  double* clock = clocks_.data();
  const float* speed = speeds_.data();
  for (size_t i = 0, n = clocks_.size(); i < n; ++i) clock[i] += step * static_cast<double>(speed[i]);
  // Snapshots: handlers may enable and disable routes. Nothing is freed
  // before the end of the frame, so a pointer in a snapshot stays valid.
  routeSnapshot_.assign(routes.begin(), routes.end());
  for (RouteAnimation* x : routeSnapshot_)
    if (x->registered_.on) x->Advance(dt);
  // Taken after the routes have advanced, so an effect that a route handler puts on the list is
  // already in this frame's pass.
  particleSnapshot_.assign(particles.begin(), particles.end());
  for (ParticleEffect* x : particleSnapshot_)
    if (x->registered_.on) x->Advance(dt);
}

void AnimationService::AddAnimator(Animator* a) {
  if (a->registered_.on) return;
  a->registered_.on = true;
  a->registered_.at = animators_.size();
  // A growing array moves: every kept pointer into it is pointed again.
  const double* clocksWere = clocks_.data();
  const float* speedsWere = speeds_.data();
  // The clock starts from the animator's present time, which removal saved, so disabling and
  // enabling again resumes rather than restarts.
  animators_.push_back(a);
  clocks_.push_back(a->time_);
  speeds_.push_back(a->speed);
  // The two arrays may reallocate at different moments, so a move of either one re-aims both
  // pointers of every animator.
  if (clocks_.data() != clocksWere || speeds_.data() != speedsWere) {
    for (size_t i = 0; i < animators_.size(); ++i) {
      animators_[i]->time_.at_ = &clocks_[i];
      animators_[i]->speed.at_ = &speeds_[i];
    }
  } else {
    a->time_.at_ = &clocks_.back();
    a->speed.at_ = &speeds_.back();
  }
}

// Removes in constant time by moving the last animator into the freed slot: taking A out of [A, B,
// C] leaves [C, B]. Order is therefore not kept, and the moved animator needs its index and both
// pointers updated.
void AnimationService::RemoveAnimator(Animator* a) {
  if (!a->registered_.on) return;
  a->registered_.on = false;
  const size_t at = a->registered_.at;
  // Read before the slot is overwritten with the last animator's values.
  const double time = clocks_[at];
  const float speed = speeds_[at];
  Animator* last = animators_.back();
  animators_[at] = last;
  clocks_[at] = clocks_.back();
  speeds_[at] = speeds_.back();
  last->registered_.at = at;
  last->time_.at_ = &clocks_[at];
  last->speed.at_ = &speeds_[at];
  animators_.pop_back();
  clocks_.pop_back();
  speeds_.pop_back();
  // Last, for the animator that was the last one itself.
  a->time_.own_ = time;
  a->time_.at_ = &a->time_.own_;
  a->speed.own_ = speed;
  a->speed.at_ = &a->speed.own_;
}

// Animators that outlive the service take their clocks home.
AnimationService::~AnimationService() {
  while (!animators_.empty()) RemoveAnimator(animators_.back());
}

// ------------------------------------------------------------- animator

void Animator::OnEnable() { AnimationService::Get().AddAnimator(this); }
void Animator::OnDisable() {
  if (auto* s = Engine::Get().FindService<AnimationService>()) s->RemoveAnimator(this);
}

namespace {
// Parameter names are a few letters: compared in place, without a library call.
bool SameName(const std::string& a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < b.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace

// Finds or creates the parameter and gives it the type of the latest setter, so after SetFloat on
// a bool name GetBool returns false. version_ rises on each call, even when the value written is
// the same.
Animator::Parameter& Animator::Slot(std::string_view name, ParamType type) {
  Parameter* slot = const_cast<Parameter*>(Find(name));
  if (!slot) {
    if (inlineCount_ < kInline) {
      Entry& e = inline_[inlineCount_++];
      e.name.assign(name);
      e.value = {};
      slot = &e.value;
    } else {
      slot = &more_.emplace(std::string(name), Parameter{}).first->second;
    }
  }
  slot->type = type;
  ++version_;
  return *slot;
}

// The first kInline names sit in the inline array and later ones in the map; a name is in only one
// of them, because Slot searches both before creating.
const Animator::Parameter* Animator::Find(std::string_view name) const {
  for (size_t i = 0; i < inlineCount_; ++i)
    if (SameName(inline_[i].name, name)) return &inline_[i].value;
  if (more_.empty()) return nullptr;
  auto it = more_.find(name);
  return it == more_.end() ? nullptr : &it->second;
}

std::map<std::string, Animator::Parameter, std::less<>> Animator::parameters() const {
  std::map<std::string, Parameter, std::less<>> all = more_;
  for (size_t i = 0; i < inlineCount_; ++i) all.emplace(inline_[i].name, inline_[i].value);
  return all;
}

void Animator::SetBool(std::string_view n, bool v) { Slot(n, ParamType::Bool).b = v; }
void Animator::SetInteger(std::string_view n, int32_t v) { Slot(n, ParamType::Int).i = v; }
void Animator::SetFloat(std::string_view n, float v) { Slot(n, ParamType::Float).f = v; }
void Animator::SetTrigger(std::string_view n) { Slot(n, ParamType::Trigger).b = true; }
void Animator::ResetTrigger(std::string_view n) { Slot(n, ParamType::Trigger).b = false; }
bool Animator::GetBool(std::string_view n) const {
  auto* p = Find(n);
  return p && p->type == ParamType::Bool && p->b;
}
int32_t Animator::GetInteger(std::string_view n) const {
  auto* p = Find(n);
  return p && p->type == ParamType::Int ? p->i : 0;
}
float Animator::GetFloat(std::string_view n) const {
  auto* p = Find(n);
  return p && p->type == ParamType::Float ? p->f : 0.0f;
}
bool Animator::IsTriggerSet(std::string_view n) const {
  auto* p = Find(n);
  return p && p->type == ParamType::Trigger && p->b;
}
// Returns true once per set trigger: the flag is cleared here, and version_ rises only when that
// happens.
bool Animator::ConsumeTrigger(std::string_view n) {
  Parameter* p = const_cast<Parameter*>(Find(n));
  if (!p || p->type != ParamType::Trigger || !p->b) return false;
  p->b = false;
  ++version_;
  return true;
}
bool Animator::HasParameter(std::string_view n) const { return Find(n) != nullptr; }

// ------------------------------------------------------------- particles

void ParticleEffect::OnEnable() {
  AnimationService::Get().Add(AnimationService::Get().particles, this);
  if (playOnEnable) Play();
}
void ParticleEffect::OnDisable() {
  playing_ = false;
  if (auto* s = Engine::Get().FindService<AnimationService>()) s->Remove(s->particles, this);
}
void ParticleEffect::Play() {
  playing_ = true;
  age_ = 0;
  ++plays_;
}
void ParticleEffect::Stop() { playing_ = false; }
// A one-shot effect that has finished reads 0, not 1, since it is no longer playing.
float ParticleEffect::normalizedTime() const {
  if (!playing_) return 0;
  return duration > 0 ? math::Clamp01(age_ / duration) : 1.0f;
}
void ParticleEffect::Advance(float dt) {
  if (!playing_) return;
  age_ += dt;
  // With a duration of zero or less the effect plays on until stopped or disabled, whatever loop
  // says. Otherwise looping keeps the overshoot: age 2.5 with duration 2 wraps to 0.5.
  if (duration <= 0 || age_ < duration) return;
  if (loop)
    age_ = std::fmod(age_, duration);
  else
    playing_ = false;
}

}  // namespace engine
