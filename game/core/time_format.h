#pragma once

#include <string>

// Remaining times on screen: "01:05:09" from one hour on, "05:09" from one
// minute on, otherwise "09s". Whole days are not shown (25 hours read
// 01:00:00). The seconds are rounded to the nearest millisecond first.
// Negative and NaN times read "00s"; times beyond about 29 000 years read
// as that limit.
class TimeFormat {
 public:
  static std::string FormatTime(float seconds);
};
