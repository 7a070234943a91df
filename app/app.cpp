#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/log_setup.h"
#include "app/loops.h"
#include "app/options.h"
#include "app/save_tools.h"

namespace depot::app {

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "depot: %s\n%s\n", error.c_str(), Usage());
    return 2;
  }
  ConfigureLog(*options);
  switch (options->mode) {
    case Options::Mode::Help:
      std::printf("%s\n", Usage());
      return 0;
    case Options::Mode::Headless:
      return RunHeadless(*options);
    case Options::Mode::Window:
      return RunWindow(*options);
    case Options::Mode::SaveExport:
      return ExportSave(options->saveFile);
    case Options::Mode::SaveImport:
      return ImportSave(options->jsonFile, options->saveFile);
    case Options::Mode::Screenshot:
      return RunScreenshot(*options);
  }
  return 2;
}

}  // namespace depot::app
