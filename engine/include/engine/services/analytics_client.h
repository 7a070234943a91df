#pragma once
// A local stand-in for an analytics service with automatic session
// tracking. With tracking on, Initialize starts a session, and the session
// ends when the engine goes away (the application quits). Each start and
// end is appended as one JSON line to "analytics/sessions.jsonl" in the data
// directory; nothing leaves the machine. The key is never written or logged
// in the clear: only a short fingerprint of it is, so two builds can be
// told apart.
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/subsystem.h"

namespace engine {

class AnalyticsClient : public Subsystem {
 public:
  // The shared client of the current engine.
  static AnalyticsClient& SharedInstance();

  AnalyticsClient() = default;
  ~AnalyticsClient() override;
  AnalyticsClient(const AnalyticsClient&) = delete;
  AnalyticsClient& operator=(const AnalyticsClient&) = delete;

  void SetLogEnabled(bool enabled) { logEnabled_ = enabled; }
  void SetAutomaticSessionTracking(bool enabled) { sessionTracking_ = enabled; }
  // Starts the client. An empty key is accepted with a warning (no account:
  // sessions are still recorded locally). A second call is ignored.
  void Initialize(std::string_view key);

  bool IsInitialized() const { return initialized_; }
  bool InSession() const { return sessionOpen_; }
  int64_t SessionNumber() const { return sessionNumber_; }
  // The file sessions are recorded in.
  static std::string SessionFilePath();
  // A non-reversible short tag of a key ("" for none).
  static std::string KeyFingerprint(std::string_view key);

 private:
  void Append(const nlohmann::ordered_json& record);
  void EndSession();

  bool logEnabled_ = false;
  bool sessionTracking_ = false;
  bool initialized_ = false;
  bool sessionOpen_ = false;
  int64_t sessionNumber_ = 0;
  double sessionStartRealTime_ = 0;
  std::string fingerprint_;
  std::string path_;
};

}  // namespace engine
