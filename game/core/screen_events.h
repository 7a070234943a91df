#pragma once
// What any subsystem asks of the city's main screen, which is built on top of
// all of them: a main screen subscribes to every one of these for as long as
// it is the scene's, and without one each request is skipped.
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/event.h"

struct ScreenEvents {
  // The icon of the reward-information panel.
  enum class RewardIcon : int32_t { Money = 0, RushHour = 1, SpeedBonus = 2, HalfCost = 3, FreeUpgrade = 4 };

  // The reward-information panel: an amount already in words, or a term key
  // to translate, with its icon; and its hiding.
  static inline engine::Event<const std::string&, RewardIcon> OnRewardAmount;
  static inline engine::Event<const std::string&, RewardIcon> OnRewardTerm;
  static inline engine::Event<> OnRewardInfoHidden;
  // The open dialog closes.
  static inline engine::Event<> OnDialogCloseAsked;
  // A handler sets `open` when the dialog of that name is the open one.
  static inline engine::Event<std::string_view, bool&> OnDialogAsked;
  // The doubled game speed starts.
  static inline engine::Event<> OnSpeedBoostStarted;
  // A player level was reached: its dialog opens.
  static inline engine::Event<> OnLevelUp;
  // A daily reward was claimed: the badge is tested again and the calendar
  // closes if it is the open dialog.
  static inline engine::Event<> OnDailyRewardClaimed;
  // The safety bonus paid `amount`: its pop-up shows afresh.
  static inline engine::Event<double> OnSafetyBonusPaid;

  static bool Present() { return OnDialogAsked.Count() > 0; }
  static bool IsOpen(std::string_view dialog) {
    bool open = false;
    OnDialogAsked.Invoke(dialog, open);
    return open;
  }
};
