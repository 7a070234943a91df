#include "engine/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <unordered_set>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
// Atomic: the audio thread may write a line too.
std::atomic<LogLevel>& MinimumLevel() {
  static std::atomic<LogLevel> level{LogLevel::Info};
  return level;
}

// The warnings and errors already written, while repeats are dropped. The
// set stops growing at a bound, so texts that carry changing numbers cannot
// fill memory; past it, new texts are written every time.
struct Repeats {
  static constexpr size_t kMaxRemembered = 4096;
  std::mutex mutex;
  bool dropped = false;
  std::unordered_set<std::string> seen;

  bool IsRepeat(LogLevel level, std::string_view line) {
    if (level == LogLevel::Info) return false;
    std::lock_guard<std::mutex> lock(mutex);
    if (!dropped) return false;
    std::string key(line);
    if (seen.count(key)) return true;
    if (seen.size() < kMaxRemembered) seen.insert(std::move(key));
    return false;
  }
};
Repeats& TheRepeats() {
  static Repeats repeats;
  return repeats;
}
// Lines may come from the save writer's thread as well as the main thread.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < MinimumLevel().load(std::memory_order_relaxed)) return;
  if (TheRepeats().IsRepeat(level, line)) return;
  std::lock_guard<std::mutex> lock(SinkMutex());
  if (auto& sink = CurrentSink()) {
    sink(level, line);
    return;
  }
  const char* prefix = level == LogLevel::Info ? "" : (level == LogLevel::Warning ? "warning: " : "error: ");
  std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
}

Log::Sink Log::SetSink(Sink sink) {
  std::lock_guard<std::mutex> lock(SinkMutex());
  Sink previous = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return previous;
}

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel().store(level, std::memory_order_relaxed); }

void Log::SetRepeatsDropped(bool dropped) {
  Repeats& repeats = TheRepeats();
  std::lock_guard<std::mutex> lock(repeats.mutex);
  repeats.dropped = dropped;
  repeats.seen.clear();
}

}  // namespace engine
