#pragma once
// The command line of the depot executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace depot::app {

struct Options {
  enum class Mode { Window, Headless, Screenshot, SaveExport, SaveImport, Help, Version };
  Mode mode = Mode::Window;
  std::string dataDir;
  uint64_t seed = 1;
  bool seedGiven = false;
  double seconds = 60;
  bool secondsGiven = false;
  std::string script;
  std::string screenshot;
  int frames = 60;
  std::string saveFile;  // save export FILE / save import JSON FILE
  std::string jsonFile;
  bool debug = false;  // --debug: the city scenes hold the debug panel
  // --size WxH: the window's, or the offscreen screen's, size in pixels.
  int width = 540;
  int height = 960;
  bool sizeGiven = false;
  bool verbose = false;  // --verbose: every log line, not only warnings and errors
};

// Value checks shared by every way the command line is parsed. Each returns
// false and fills `error` with a one-line reason.
// A number of game seconds: finite, 0 or more, at most the script limit.
bool CheckSeconds(const std::string& flag, double seconds, std::string& error);
// A file or directory name: not empty; with `mustBeFile`, not a directory.
bool CheckPath(const std::string& flag, const std::string& path, bool mustBeFile, std::string& error);

// Parses argv; on failure returns nothing and fills `error` with a one-line reason.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
// The full help: every mode and option with a line each.
std::string Usage();
// The one line for a failed parse: how to get the help.
const char* UsageHint();
const char* Version();

}  // namespace depot::app
