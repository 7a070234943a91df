#pragma once
// The VIP panel: a gem reward that can be claimed once a calendar day, in
// local time. The day of the last claim is kept in the preference store
// ("VipClaimDay", int: days since 1970-01-01 of the local calendar), so the
// claim survives restarts, and reopening the panel or restarting the game
// makes nothing ready again. A clock set back before the day of the last
// claim gives no second claim: the reward waits until the calendar passes
// that day again.
//
// The label reads the "ui_ready" term ("Ready!") with the claim button shown
// while the reward is ready, otherwise the time left until the next day.
#include <cstdint>

#include "engine/component.h"
#include "engine/game_object.h"
#include "engine/handle.h"
#include "engine/instance.h"

namespace engine {
class Text;
}

class SubscriptionUI : public engine::Component {
 public:
  static inline engine::Instance<SubscriptionUI> instance;

  static constexpr const char* kClaimDayKey = "VipClaimDay";
  static constexpr int32_t kNeverClaimed = -1;
  // A claim day this far past today is no clock moved back but a damaged
  // value; it is ignored rather than locking the reward away for years.
  static constexpr int32_t kMaxDaysAhead = 400;

  engine::Ref<engine::Text> remainingTimeText;
  engine::Ref<engine::GameObject> ClaimButton;
  engine::Ref<engine::GameObject> VIPRewards;
  bool timerActive = false;  // the reward was waiting on the previous frame

  // Today's day number in the local calendar.
  static int32_t Today();
  // The day of the last claim, kNeverClaimed when none counts.
  static int32_t LastClaimDay();
  static bool IsReady() { return remainingTimeInSeconds() <= 0; }
  // Seconds until the reward is ready again (0 when it is).
  static double remainingTimeInSeconds();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Pays `count` gems with a shower of as many gem icons and records today
  // as claimed; nothing while the reward is not ready.
  void ClaimReward(int32_t count);
  // Refreshes the display; the main screen calls it when it opens the VIP screen.
  void UpdateState();
  void UpdateUI();

 private:
  bool isInstance_ = false;
  uint64_t unclaimedAt_ = 0;  // the preferences' revision at which no claim day was stored; 0 none
};
