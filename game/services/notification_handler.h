#pragma once
// The game's door to the local-notification service. While it lives it
// prepares the quit-time reminders: after the quit-time save, a come-back
// reminder for the moment the offline earnings stop growing (4, 8 or 12
// hours, by the active city's gas tanks) and, while a profit boost runs, a
// reminder for the moment it ends. The player's notification switch gates
// both: with it off, earlier reminders are cancelled and none is scheduled.
//
// One per scene; a second copy destroys its object.
#include <cstdint>
#include <string>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/instance.h"
#include "engine/routine.h"

class NotificationHandler : public engine::Component {
 public:
  static inline engine::Instance<NotificationHandler> instance;

  static constexpr const char* kComeBackId = "come_back";
  static constexpr const char* kBoostId = "boost_profit";
  // The player's reminders switch, which the save does not carry: the
  // settings' switch keeps it here at once (1 on, 0 off).
  static constexpr const char* kSwitchKey = "notifications";

  // Puts the player's stored reminders choice into the loaded settings.
  static void RestoreSwitch();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  // Schedules one reminder after the given time (negative parts count as 0).
  void ScheduleNotification(int32_t hours, int32_t minutes, int32_t seconds, const std::string& title,
                            const std::string& body, const std::string& id);
  void AskPermission();

  // What the persistence service does after its quit-time save.
  void PrepareQuitReminders();

  // Seconds until offline earnings stop growing, by the active city's gas tanks.
  static int32_t OfflineCapSeconds();

 private:
  engine::Routine AskForPermission();
  bool isInstance_ = false;
  engine::Connection quitSaved_;
};
