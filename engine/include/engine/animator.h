#pragma once
// Named animation parameters on an object: bools, integers, floats and
// triggers, plus a playback speed. The game sets them; a visual may read
// them (and consume triggers). Setting a name creates it with that type; a
// getter of a name never set returns false / 0.
//
//   anim->SetBool("walk", true);
//   anim->SetInteger("idleNo", engine::Random::Range(0, 9));
//   anim->SetTrigger("eventTrigger");
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/component.h"

namespace engine {

class Animator : public Component {
 public:
  enum class ParamType { Bool, Int, Float, Trigger };
  struct Parameter {
    ParamType type = ParamType::Bool;
    bool b = false;  // also a trigger's state
    int32_t i = 0;
    float f = 0;
  };

  // A value kept in the animator while it is disabled and in the service's
  // arrays while it is enabled, so that the frame advances every clock in
  // one pass over plain numbers. Reads and writes as the value; a copy (an
  // instantiated template) takes the value into its own animator.
  template <class T>
  class Homed {
   public:
    Homed(T value) : own_(value) {}
    Homed(const Homed& other) : own_(other) {}
    Homed& operator=(const Homed& other) { return *this = static_cast<T>(other); }
    Homed& operator=(T value) {
      *at_ = value;
      return *this;
    }
    operator T() const { return *at_; }

   private:
    friend class AnimationService;
    T own_;
    T* at_ = &own_;
  };

  // Playback speed: the clock runs at game time times this.
  Homed<float> speed = 1.0f;

 private:
  Homed<double> time_ = 0.0;

 public:
  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int32_t value);
  void SetFloat(std::string_view name, float value);
  // SetFloat and SetInteger for a writer that sets one parameter again and
  // again: the first call (slot null) finds or makes the parameter by name
  // and keeps its place in `slot`; later calls with that slot skip the name.
  // A slot is good for the animator that filled it, as long as that
  // animator lives. Inline: walkers write their speed this way every frame.
  void SetFloat(std::string_view name, float value, Parameter*& slot) { Kept(name, ParamType::Float, slot).f = value; }
  void SetInteger(std::string_view name, int32_t value, Parameter*& slot) {
    Kept(name, ParamType::Int, slot).i = value;
  }
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int32_t GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  // For visuals: true once per SetTrigger, and clears it.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  // Every parameter set so far, by name.
  std::map<std::string, Parameter, std::less<>> parameters() const;
  // Grows on every change, so a visual can tell that something was set.
  uint64_t version() const { return version_; }
  // Animation clock: game time while enabled, times `speed`.
  double time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationService;
  Parameter& Slot(std::string_view name, ParamType type);
  // The same through a kept place (see SetFloat with a slot).
  Parameter& Kept(std::string_view name, ParamType type, Parameter*& slot) {
    if (!slot) [[unlikely]]
      return *(slot = &Slot(name, type));
    slot->type = type;
    ++version_;
    return *slot;
  }
  const Parameter* Find(std::string_view name) const;
  // A handful of parameters live in the animator itself (short names stay
  // inside their strings), so a write every frame touches no other memory;
  // more go to the map.
  struct Entry {
    std::string name;
    Parameter value;
  };
  static constexpr size_t kInline = 4;
  std::array<Entry, kInline> inline_;
  uint8_t inlineCount_ = 0;
  std::map<std::string, Parameter, std::less<>> more_;
  uint64_t version_ = 0;
  // In the service's list; a copy (an instantiated template) starts outside it.
  struct Listed {
    bool on = false;
    size_t at = 0;  // place in the list while on
    Listed() = default;
    Listed(const Listed&) {}
  } registered_;
};

}  // namespace engine
