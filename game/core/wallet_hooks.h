#pragma once

#include <functional>

// The wallet's calls into components that are built on top of it (the
// player level and the persistence service). They own the hooks: each sets
// its hook when it is created and clears it when it is destroyed, so the
// wallet stays free of their headers. An unset hook is skipped.
struct WalletHooks {
  // PlayerLevelHandler.BalanceChangedPositively: a positive earning that
  // counts towards the player level, reported before it is added.
  static inline std::function<void(double amount)> BalanceChangedPositively;
  // PlayerLevelHandler.playerLevelUp: one level up (debug panel).
  static inline std::function<void()> PlayerLevelUp;
  // PersistData: forget the dictionary read from the save file and load
  // again, which builds the default state when no save file is left.
  static inline std::function<void()> ReloadGameData;
  // PersistData: returns once the saves still being written are on disk, so
  // that nothing is written after the save files are deleted.
  static inline std::function<void()> FinishSaves;

  static void Clear() {
    BalanceChangedPositively = nullptr;
    PlayerLevelUp = nullptr;
    ReloadGameData = nullptr;
    FinishSaves = nullptr;
  }
};
