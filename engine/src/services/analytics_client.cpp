/*
 * Records play sessions as JSON lines in a local file, one record at the start and one at the end.
 * Initialize takes the next session number from the file, opens the session and appends the first
 * record. EndSession appends the second with the duration, and the destructor calls it in case
 * nobody else did. The key itself is not written, only a short fingerprint of it.
 */
#include "engine/services/analytics_client.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/data_dir.h"
#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

std::string UtcNowIso() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

// The number of the last session recorded in the file, so numbers keep
// counting across runs.
int64_t LastSessionNumber(const std::string& path) {
  // A file that cannot be read gives 0, so the first session is number 1.
  std::string content;
  if (!files::ReadAll(path, content)) return 0;
  int64_t last = 0;
  std::istringstream lines(content);
  std::string line;
  // A line cut short by a crash, or edited by hand, is passed over.
  while (std::getline(lines, line)) {
    // Parsing with exceptions turned off yields a discarded value for bad input, which fails the
    // object test below.
    const nlohmann::json record = nlohmann::json::parse(line, nullptr, false);
    if (!record.is_object()) continue;
    const auto session = record.find("session");
    // The highest number counts, not the last one read: 3, 7, 5 gives 7, and the next session
    // becomes 8.
    if (session != record.end() && session->is_number_integer()) last = std::max(last, session->get<int64_t>());
  }
  return last;
}

}  // namespace

AnalyticsClient& AnalyticsClient::SharedInstance() { return Engine::Get().Service<AnalyticsClient>(); }

std::string AnalyticsClient::SessionFilePath() { return DataDir::Path() + "/analytics/sessions.jsonl"; }

std::string AnalyticsClient::KeyFingerprint(std::string_view key) {
  if (key.empty()) return {};
  // FNV-1a, shortened: enough to tell keys apart, useless for recovering one.
  uint64_t h = 1469598103934665603ull;
  for (unsigned char c : key) {
    h ^= c;
    h *= 1099511628211ull;
  }
  char text[9];
  // The upper half of the 64-bit hash becomes eight hex digits, padded with zeros; the ninth byte
  // holds the terminator.
  std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(h >> 32));
  return text;
}

void AnalyticsClient::Initialize(std::string_view key) {
  if (initialized_) return;
  initialized_ = true;
  fingerprint_ = KeyFingerprint(key);
  if (key.empty()) Log::Info("Analytics: no key set; sessions are only recorded locally");
  // Append writes to path_, so it must be set before the session starts.
  path_ = SessionFilePath();
  if (logEnabled_) Log::Info("Analytics: initialised (key ", fingerprint_.empty() ? "none" : fingerprint_, ")");
  // With tracking off no session is opened, so EndSession writes nothing later.
  if (!sessionTracking_) return;
  sessionNumber_ = LastSessionNumber(path_) + 1;
  sessionOpen_ = true;
  sessionStartRealTime_ = Engine::Get().unscaledTime();
  Append({{"event", "session_start"}, {"session", sessionNumber_}, {"time", UtcNowIso()}, {"key", fingerprint_}});
  if (logEnabled_) Log::Info("Analytics: session ", sessionNumber_, " started");
}

void AnalyticsClient::EndSession() {
  if (!sessionOpen_) return;
  // Clearing the flag first means an explicit end followed by the destructor leaves a single end
  // record.
  sessionOpen_ = false;
  // The engine may already be gone at shutdown; the length is then recorded as 0.
  const double seconds = Engine::Current() ? Engine::Current()->unscaledTime() - sessionStartRealTime_ : 0;
  char length[32];
  std::snprintf(length, sizeof length, "%.3f", seconds);
  Append({{"event", "session_end"},
          {"session", sessionNumber_},
          {"time", UtcNowIso()},
          {"seconds", std::round(seconds * 1000) / 1000}});
  if (logEnabled_) Log::Info("Analytics: session ", sessionNumber_, " ended after ", length, " s");
}

AnalyticsClient::~AnalyticsClient() { EndSession(); }

void AnalyticsClient::Append(const nlohmann::ordered_json& record) {
  // Compact output escapes line breaks inside strings, which keeps each record on one line.
  // Invalid UTF-8 is replaced instead of throwing.
  const std::string line = record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  const std::string dir = path_.substr(0, path_.rfind('/'));
  files::CreateDirectories(dir);
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << line << '\n';
  if (!out) Log::Warning("Analytics: could not record to ", path_);
}

}  // namespace engine
