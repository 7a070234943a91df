#pragma once
// A local stand-in for the platform's local-notification service. Scheduled
// reminders are kept by id (scheduling an id again replaces it), written as
// JSON to "notifications/scheduled.json" in the data directory whenever the
// list changes, and logged. The desktop never shows them; a tool or a test
// reads the file to see what a phone would have shown and when.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/subsystem.h"

namespace engine {

struct ScheduledNotification {
  std::string id;
  std::string title;
  std::string body;
  int64_t delaySeconds = 0;
  int64_t fireUnixSeconds = 0;  // wall clock when it would show
};

class LocalNotifications : public Subsystem {
 public:
  static LocalNotifications& Get();

  // Permission is granted at once on the desktop; the request is logged.
  void RequestPermission();
  bool HasPermission() const { return permission_; }

  // A negative delay is treated as 0. Returns false (with a warning) when the
  // file could not be written; the reminder is kept in the list all the same.
  bool Schedule(std::string_view id, std::string_view title, std::string_view body, int64_t delaySeconds);
  bool Cancel(std::string_view id);
  bool CancelAll();

  const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
  static std::string FilePath();

 private:
  bool Write();
  std::vector<ScheduledNotification> scheduled_;
  bool permission_ = false;
};

}  // namespace engine
