#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// The small steps the upgrade formulas share. Levels come from save files,
// so every step is safe for any int (no signed overflow, no out-of-range
// float-to-int conversion) while giving the plain result for sane levels.
class UpgradeArithmetic {
 public:
  // level + 1, held at the largest int instead of wrapping.
  static int32_t NextLevel(int32_t level) { return level == std::numeric_limits<int32_t>::max() ? level : level + 1; }

  // level − 1, held at the smallest int instead of wrapping.
  static int32_t PreviousLevel(int32_t level) {
    return level == std::numeric_limits<int32_t>::min() ? level : level - 1;
  }

  // The smaller of two floats, with the second one winning ties and NaN,
  // so a NaN effect reads as its cap.
  static float Min(float value, float cap) { return value < cap ? value : cap; }

  // The smaller of two ints.
  static int32_t Min(int64_t value, int32_t cap) {
    if (value < cap) {
      return value < std::numeric_limits<int32_t>::min() ? std::numeric_limits<int32_t>::min()
                                                         : static_cast<int32_t>(value);
    }
    return cap;
  }

  // min(truncate(value), cap); NaN reads as 0.
  static int32_t TruncateCapped(float value, int32_t cap) { return ToIntCapped(std::trunc(value), cap); }

  // min(floor(value), cap); NaN reads as 0.
  static int32_t FloorCapped(float value, int32_t cap) { return ToIntCapped(std::floor(value), cap); }

 private:
  static int32_t ToIntCapped(float whole, int32_t cap) {
    if (std::isnan(whole)) return 0;
    if (whole >= static_cast<float>(cap)) return cap;
    if (whole <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(whole);
  }
};
