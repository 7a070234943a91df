/*
 * Turns the stored preference into a mode, and a mode into its successor, level limit and label
 * key. Load checks the range, and the switches end in the x1 result, so a value outside the three
 * modes leads back to x1.
 */
#include "game/progression/buy_amount.h"

#include "engine/log.h"
#include "engine/prefs.h"

BuyAmount::Mode BuyAmount::Load() {
  const int stored = engine::PlayerPrefs::GetInt(kPrefKey, static_cast<int>(Mode::One));
  // Checked before the cast; the modes must stay contiguous from One to Max for these two bounds
  // to suffice.
  if (stored < static_cast<int>(Mode::One) || stored > static_cast<int>(Mode::Max)) {
    engine::Log::Warning("BuyAmount: the stored choice ", stored, " is none of x1, x10, Max; buying one level a tap");
    return Mode::One;
  }
  return static_cast<Mode>(stored);
}

void BuyAmount::Store(Mode mode) { engine::PlayerPrefs::SetInt(kPrefKey, static_cast<int>(mode)); }

BuyAmount::Mode BuyAmount::Next(Mode mode) {
  switch (mode) {
    case Mode::One:
      return Mode::Ten;
    case Mode::Ten:
      return Mode::Max;
    case Mode::Max:
      break;
  }
  return Mode::One;
}

int32_t BuyAmount::Limit(Mode mode) {
  switch (mode) {
    case Mode::One:
      break;
    case Mode::Ten:
      return 10;
    case Mode::Max:
      return kMaxLevels;
  }
  return 1;
}

const char* BuyAmount::Term(Mode mode) {
  switch (mode) {
    case Mode::One:
      break;
    case Mode::Ten:
      return "buy_amount_10";
    case Mode::Max:
      return "buy_amount_max";
  }
  return "buy_amount_1";
}
