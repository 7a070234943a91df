#pragma once
#include <cstdint>

// Which value a timer reports to its update listeners: the time elapsed or
// the time remaining.
enum class TimerCounting : int32_t { Up = 0, Down = 1 };
