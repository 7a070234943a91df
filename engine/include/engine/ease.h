#pragma once
// Easing curves for tweens: each maps the linear progress t in [0, 1] to the
// eased progress, 0 at t = 0 and 1 at t = 1 (OutBack overshoots between).
namespace engine {

enum class Ease {
  Linear,
  InQuad,
  OutQuad,  // the default of every tween
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InSine,
  OutSine,
  InOutSine,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
};

// The eased progress; t is clamped to [0, 1] first.
float EaseValue(Ease ease, float t);

}  // namespace engine
