#include "app/options.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>

#include "engine/script_player.h"

namespace depot::app {
namespace {

bool ParseDouble(const std::string& s, double& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}
template <class T>
bool ParseInt(const std::string& s, T& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

}  // namespace

bool CheckSeconds(const std::string& flag, double seconds, std::string& error) {
  if (std::isfinite(seconds) && seconds >= 0 && seconds <= engine::ScriptPlayer::kMaxSeconds) return true;
  error = flag + " must be from 0 to " + std::to_string(static_cast<int64_t>(engine::ScriptPlayer::kMaxSeconds)) +
          " seconds";
  return false;
}

bool CheckPath(const std::string& flag, const std::string& path, bool mustBeFile, std::string& error) {
  if (path.empty()) {
    error = flag + " needs a name, not an empty one";
    return false;
  }
  std::error_code ec;
  if (mustBeFile && std::filesystem::is_directory(path, ec)) {
    error = flag + " needs a file, and " + path + " is a directory";
    return false;
  }
  return true;
}

const char* Usage() {
  return "usage: depot [--data-dir DIR] [--seed S] [--debug] [--headless [--seconds N]] [--script FILE]\n"
         "       depot --screenshot FILE [--frames N]\n"
         "       depot save export FILE | depot save import JSON FILE";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error) {
  Options o;
  size_t i = 0;
  auto value = [&](const std::string& flag, std::string& out) {
    if (i + 1 >= args.size()) {
      error = flag + " needs a value";
      return false;
    }
    out = args[++i];
    return true;
  };
  if (!args.empty() && args[0] == "save") {
    if (args.size() >= 3 && args[1] == "export") {
      o.mode = Options::Mode::SaveExport;
      o.saveFile = args[2];
      if (!CheckPath("save export", o.saveFile, true, error)) return std::nullopt;
      i = 3;
    } else if (args.size() >= 4 && args[1] == "import") {
      o.mode = Options::Mode::SaveImport;
      o.jsonFile = args[2];
      o.saveFile = args[3];
      if (!CheckPath("save import", o.jsonFile, true, error) || !CheckPath("save import", o.saveFile, true, error))
        return std::nullopt;
      i = 4;
    } else {
      error = "save needs 'export FILE' or 'import JSON FILE'";
      return std::nullopt;
    }
  }
  bool headless = false, screenshot = false;
  for (; i < args.size(); ++i) {
    const std::string& a = args[i];
    std::string v;
    if (a == "--help" || a == "-h") {
      o.mode = Options::Mode::Help;
      return o;
    } else if (a == "--headless") {
      headless = true;
    } else if (a == "--debug") {
      o.debug = true;
    } else if (a == "--data-dir") {
      if (!value(a, o.dataDir) || !CheckPath(a, o.dataDir, false, error)) return std::nullopt;
    } else if (a == "--seed") {
      if (!value(a, v)) return std::nullopt;
      if (!ParseInt(v, o.seed)) {
        error = "--seed needs a whole number, not '" + v + "'";
        return std::nullopt;
      }
      o.seedGiven = true;
    } else if (a == "--seconds") {
      if (!value(a, v)) return std::nullopt;
      if (!ParseDouble(v, o.seconds) || o.seconds < 0) {
        error = "--seconds needs a number of seconds, not '" + v + "'";
        return std::nullopt;
      }
      if (!CheckSeconds(a, o.seconds, error)) return std::nullopt;
      o.secondsGiven = true;
    } else if (a == "--script") {
      if (!value(a, o.script) || !CheckPath(a, o.script, true, error)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshot) || !CheckPath(a, o.screenshot, true, error)) return std::nullopt;
      screenshot = true;
    } else if (a == "--frames") {
      if (!value(a, v)) return std::nullopt;
      if (!ParseInt(v, o.frames) || o.frames < 1) {
        error = "--frames needs a positive whole number, not '" + v + "'";
        return std::nullopt;
      }
    } else {
      error = "unknown argument '" + a + "'";
      return std::nullopt;
    }
  }
  if (o.mode == Options::Mode::SaveExport || o.mode == Options::Mode::SaveImport) return o;
  if (screenshot && headless) {
    error = "--screenshot renders frames; it cannot be combined with --headless";
    return std::nullopt;
  }
  if (screenshot) o.mode = Options::Mode::Screenshot;
  else if (headless) o.mode = Options::Mode::Headless;
  if (o.secondsGiven && o.mode == Options::Mode::Window) {
    error = "--seconds applies to --headless runs";
    return std::nullopt;
  }
  return o;
}

}  // namespace depot::app
