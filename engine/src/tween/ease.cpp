/*
 * Wraps the inline EaseCurve in an ordinary function for other callers.
 */
#include "engine/ease.h"

#include "ease_curve.h"

namespace engine {

float EaseValue(Ease ease, float t) { return EaseCurve(ease, t); }

}  // namespace engine
