#pragma once
// Opens web addresses in the system browser. Only absolute http:// and
// https:// addresses without control characters or spaces are opened; anything
// else is refused with a log line. On the desktop the address is handed to
// `xdg-open` as a single argument (fork and exec, no shell), so no part of
// it is ever interpreted as a command. Headless, nothing is started and the
// address is only logged.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class LinkOpener {
 public:
  enum class Result { Opened, Logged, Refused, Failed };

  static Result Open(std::string_view url);
  static bool IsAllowed(std::string_view url);

  // Replaces the launcher (tests); it receives the address and reports
  // whether it started. An empty function restores xdg-open.
  using Launcher = std::function<bool(const std::string&)>;
  static void SetLauncher(Launcher launcher);
};

}  // namespace engine
