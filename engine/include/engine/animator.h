#pragma once
// Named animation parameters on an object: bools, integers, floats and
// triggers, plus a playback speed. The game sets them; a visual may read
// them (and consume triggers). Setting a name creates it with that type; a
// getter of a name never set returns false / 0.
//
//   anim->SetBool("walk", true);
//   anim->SetInteger("idleNo", engine::Random::Range(0, 9));
//   anim->SetTrigger("eventTrigger");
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

  float speed = 1;

  void SetBool(std::string_view name, bool value);
  void SetInteger(std::string_view name, int32_t value);
  void SetFloat(std::string_view name, float value);
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  bool GetBool(std::string_view name) const;
  int32_t GetInteger(std::string_view name) const;
  float GetFloat(std::string_view name) const;
  bool IsTriggerSet(std::string_view name) const;
  // For visuals: true once per SetTrigger, and clears it.
  bool ConsumeTrigger(std::string_view name);
  bool HasParameter(std::string_view name) const;

  const std::map<std::string, Parameter, std::less<>>& parameters() const { return params_; }
  // Grows on every change, so a visual can tell that something was set.
  uint64_t version() const { return version_; }
  // Animation clock: game time while enabled, times `speed`.
  double time() const { return time_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class AnimationService;
  Parameter& Slot(std::string_view name, ParamType type);
  const Parameter* Find(std::string_view name) const;
  std::map<std::string, Parameter, std::less<>> params_;
  // The slots last written, so a per-frame write skips the map. Entries of
  // a map are never erased, so the pointers hold; a copy starts empty.
  struct Recent {
    const std::string* name = nullptr;
    Parameter* slot = nullptr;
    Recent() = default;
    Recent(const Recent&) {}
    Recent& operator=(const Recent&) {
      name = nullptr;
      slot = nullptr;
      return *this;
    }
  };
  Recent recent_[2];
  uint8_t nextRecent_ = 0;
  uint64_t version_ = 0;
  double time_ = 0;
  // In the service's list; a copy (an instantiated template) starts outside it.
  struct Listed {
    bool on = false;
    Listed() = default;
    Listed(const Listed&) {}
  } registered_;
};

}  // namespace engine
