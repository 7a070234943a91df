/*
 * Keeps the scheduled reminders in memory and mirrors them to a JSON file. Schedule, Cancel and
 * CancelAll change the list and then have Write put out the whole of it again, so the file is
 * never patched in place. Their result tells whether the file is up to date, not whether the list
 * changed.
 */
#include "engine/services/local_notifications.h"

#include <algorithm>
#include <chrono>

#include <nlohmann/json.hpp>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

// Wall-clock time is used because a fire time must keep its meaning after the process ends.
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
  // A negative delay is treated as due now.
  delaySeconds = std::max<int64_t>(0, delaySeconds);
  ScheduledNotification n{std::string(id), std::string(title), std::string(body), delaySeconds,
                          UnixNow() + delaySeconds};
  // Ids stay unique: scheduling an existing one replaces it in place and keeps its position in the
  // file.
  auto it = std::find_if(scheduled_.begin(), scheduled_.end(), [&](const auto& s) { return s.id == id; });
  if (it != scheduled_.end())
    *it = std::move(n);
  else
    scheduled_.push_back(std::move(n));
  // The entry has been moved from by now, so the log line uses the parameters.
  Log::Info("Notifications: \"", title, "\" scheduled in ", delaySeconds, " s (", id, ")");
  return Write();
}

bool LocalNotifications::Cancel(std::string_view id) {
  const size_t before = scheduled_.size();
  std::erase_if(scheduled_, [&](const auto& s) { return s.id == id; });
  // An unknown id counts as success and leaves the file untouched.
  return before == scheduled_.size() || Write();
}

bool LocalNotifications::CancelAll() {
  scheduled_.clear();
  // The file is written even if the list was already empty, which clears reminders left by an
  // earlier run.
  return Write();
}

bool LocalNotifications::Write() {
  // One reminder a line, for people and for line-based tools. Texts come
  // from translation tables: a byte that is not UTF-8 becomes U+FFFD rather
  // than stopping the write.
  std::string json = "[\n";
  for (size_t i = 0; i < scheduled_.size(); ++i) {
    const auto& n = scheduled_[i];
    const nlohmann::ordered_json entry = {{"id", n.id},
                                          {"title", n.title},
                                          {"body", n.body},
                                          {"delaySeconds", n.delaySeconds},
                                          {"fireUnixSeconds", n.fireUnixSeconds}};
    json += "  " + entry.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // Only the last entry goes without a comma, and an empty list still gives a valid empty array.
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
