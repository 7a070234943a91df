/*
 * Opens web addresses outside the game after checking their form. Open refuses what IsAllowed
 * rejects, then prefers a custom launcher if one is set, only logs in a headless run, and
 * otherwise starts xdg-open.
 */
#include "engine/services/link_opener.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"

extern char** environ;

namespace engine {
namespace {

// The launcher is a function-local static, so it exists from first use and stays empty until
// SetLauncher fills it.
LinkOpener::Launcher& CustomLauncher() {
  static LinkOpener::Launcher launcher;
  return launcher;
}

// Only s is lowered, so the prefix must be given in lower case. The cast matters because tolower
// is undefined for negative char values.
bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
  return true;
}

// Starts xdg-open with the address as its only argument and does not wait
// for the browser; a double fork leaves no zombie behind.
bool LaunchXdgOpen(const std::string& url) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    if (::fork() == 0) {
      char* const argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(url.c_str()), nullptr};
      ::execvp("xdg-open", argv);
      ::_exit(127);
    }
    ::_exit(0);
  }
  int status = 0;
  // A signal can interrupt the wait, which is then simply repeated.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

bool LinkOpener::IsAllowed(std::string_view url) {
  std::string_view rest;
  if (StartsWithNoCase(url, "https://"))
    rest = url.substr(8);
  else if (StartsWithNoCase(url, "http://"))
    rest = url.substr(7);
  else
    return false;
  if (rest.empty() || rest.front() == '/' || url.size() > 2048) return false;
  for (char c : url) {
    const auto u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7F) return false;
  }
  return true;
}

LinkOpener::Result LinkOpener::Open(std::string_view url) {
  const std::string address(url);
  if (!IsAllowed(address)) {
    Log::Warning("link refused (only http and https addresses are opened): \"", address, "\"");
    return Result::Refused;
  }
  // The custom launcher is asked before the headless test, so it also works in runs without a
  // window.
  if (auto& custom = CustomLauncher()) {
    if (custom(address)) return Result::Opened;
    Log::Warning("link could not be opened: ", address);
    return Result::Failed;
  }
  Engine* e = Engine::Current();
  if (!e || e->headless()) {
    Log::Info("link (headless, not opened): ", address);
    return Result::Logged;
  }
  if (!LaunchXdgOpen(address)) {
    Log::Warning("link could not be opened with xdg-open: ", address);
    return Result::Failed;
  }
  Log::Info("link opened: ", address);
  return Result::Opened;
}

// Passing an empty function brings back the default behaviour.
void LinkOpener::SetLauncher(Launcher launcher) { CustomLauncher() = std::move(launcher); }

}  // namespace engine
