#include "app/options.h"

#include <charconv>
#include <cmath>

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

const char* Usage() {
  return "usage: depot [--data-dir DIR] [--seed S] [--debug] [--headless] [--seconds N] [--script FILE]\n"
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
      i = 3;
    } else if (args.size() >= 4 && args[1] == "import") {
      o.mode = Options::Mode::SaveImport;
      o.jsonFile = args[2];
      o.saveFile = args[3];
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
      if (!value(a, o.dataDir)) return std::nullopt;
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
      o.secondsGiven = true;
    } else if (a == "--script") {
      if (!value(a, o.script)) return std::nullopt;
    } else if (a == "--screenshot") {
      if (!value(a, o.screenshot)) return std::nullopt;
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
  return o;
}

}  // namespace depot::app
