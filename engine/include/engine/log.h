#pragma once
// Log and warning output. Every line goes to one sink (stderr by default);
// tests swap in a capturing sink. Numbers are written in the "C" locale.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  template <class... A>
  static void Info(const A&... parts) {
    Write(LogLevel::Info, Join(parts...));
  }
  template <class... A>
  static void Warning(const A&... parts) {
    Write(LogLevel::Warning, Join(parts...));
  }
  template <class... A>
  static void Error(const A&... parts) {
    Write(LogLevel::Error, Join(parts...));
  }

  static void Write(LogLevel level, std::string_view line);
  // Replaces the sink; returns the previous one. An empty sink restores stderr.
  static Sink SetSink(Sink sink);
  // Lines below this level are dropped (headless runs keep Info quiet).
  static void SetMinimumLevel(LogLevel level);
  // On: a warning or error whose text was already written is dropped, so a
  // fault met every frame or every retry shows once. Off (the default):
  // every line is written.
  static void SetRepeatsDropped(bool dropped);

  template <class... A>
  static std::string Join(const A&... parts) {
    std::ostringstream out;
    out.imbue(std::locale::classic());
    (out << ... << parts);
    return out.str();
  }
};

}  // namespace engine
