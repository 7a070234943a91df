#include "engine/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {
Log::Sink& CurrentSink() {
  static Log::Sink sink;
  return sink;
}
LogLevel& MinimumLevel() {
  static LogLevel level = LogLevel::Info;
  return level;
}
// Lines may come from the save writer's thread as well as the main thread.
std::mutex& SinkMutex() {
  static std::mutex mutex;
  return mutex;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
  if (level < MinimumLevel()) return;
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

void Log::SetMinimumLevel(LogLevel level) { MinimumLevel() = level; }

}  // namespace engine
