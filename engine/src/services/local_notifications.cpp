#include "engine/services/local_notifications.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

std::string JsonString(std::string_view s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (c < 0x20) {
          char esc[8];
          std::snprintf(esc, sizeof esc, "\\u%04x", c);
          out += esc;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

int64_t UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

}  // namespace

LocalNotifications& LocalNotifications::Get() { return Engine::Get().Service<LocalNotifications>(); }

std::string LocalNotifications::FilePath() { return DataDir::Path() + "/notifications/scheduled.json"; }

void LocalNotifications::RequestPermission() {
  if (!permission_) Log::Info("Notifications: permission granted");
  permission_ = true;
}

bool LocalNotifications::Schedule(std::string_view id, std::string_view title, std::string_view body,
                                  int64_t delaySeconds) {
  delaySeconds = std::max<int64_t>(0, delaySeconds);
  ScheduledNotification n{std::string(id), std::string(title), std::string(body), delaySeconds,
                          UnixNow() + delaySeconds};
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& s) { return s.id == id; });
  if (it != scheduled_.end())
    *it = std::move(n);
  else
    scheduled_.push_back(std::move(n));
  Log::Info("Notifications: \"", title, "\" scheduled in ", delaySeconds, " s (", id, ")");
  return Write();
}

bool LocalNotifications::Cancel(std::string_view id) {
  const size_t before = scheduled_.size();
  std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
  return before == scheduled_.size() || Write();
}

bool LocalNotifications::CancelAll() {
  scheduled_.clear();
  return Write();
}

bool LocalNotifications::Write() {
  std::string json = "[\n";
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    const auto& n = scheduled_[i];
    json += "  {\"id\":" + JsonString(n.id) + ",\"title\":" + JsonString(n.title) + ",\"body\":" + JsonString(n.body) +
            ",\"delaySeconds\":" + std::to_string(n.delaySeconds) +
            ",\"fireUnixSeconds\":" + std::to_string(n.fireUnixSeconds) + "}";
    json += i + 1 < scheduled_.size() ? ",\n" : "\n";
  }
  json += "]\n";
  const std::string path = FilePath();
  files::CreateDirectories(path.substr(0, path.rfind('/')));
  std::string error;
  if (files::WriteAtomically(path, json, &error)) return true;
  Log::Warning("Notifications: could not write ", path, ": ", error);
  return false;
}

}  // namespace engine
