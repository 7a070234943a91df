#pragma once
// The command line of the depot executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace depot::app {

struct Options {
  enum class Mode { Window, Headless, Screenshot, SaveExport, SaveImport, Help };
  Mode mode = Mode::Window;
  std::string dataDir;
  uint64_t seed = 1;
  bool seedGiven = false;
  double seconds = 60;
  bool secondsGiven = false;
  std::string script;
  std::string screenshot;
  int frames = 60;
  std::string saveFile;   // save export FILE / save import JSON FILE
  std::string jsonFile;
  bool debug = false;  // --debug: the city scenes hold the debug panel
  bool verbose = false;  // --verbose: every log line, not only warnings and errors
};

// Parses argv; on failure returns nothing and fills `error` with a one-line reason.
std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::string& error);
const char* Usage();

}  // namespace depot::app
