#pragma once

#include "engine/event.h"

// What the wallet tells the components built on top of it (the player level
// and the persistence service), which subscribe with a Connection they hold
// for as long as they serve; with no subscriber the wallet carries on alone.
struct WalletEvents {
  // A positive earning that counts towards the player level, raised before
  // it is added.
  static inline engine::Event<double> OnPositiveEarning;
  // One level up, asked for by the debug panel.
  static inline engine::Event<> OnLevelUpAsked;
  // Forget the dictionary read from the save file and load again, which
  // builds the default state when no save file is left.
  static inline engine::Event<> OnReloadAsked;
  // Handlers return once the saves still being written are on disk, so that
  // nothing is written after the save files are deleted.
  static inline engine::Event<> OnFinishSavesAsked;
};
