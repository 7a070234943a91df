#include "app/app.h"

#include <cstdio>
#include <string>
#include <vector>

#include "app/data_dir_lock.h"
#include "app/log_setup.h"
#include "app/loops.h"
#include "app/options.h"
#include "app/save_tools.h"
#include "engine/data_dir.h"

namespace depot::app {

int Main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  std::string error;
  auto options = ParseOptions(args, error);
  if (!options) {
    std::fprintf(stderr, "depot: %s\n%s\n", error.c_str(), UsageHint());
    return 2;
  }
  ConfigureLog(*options);
  // Every mode that plays the game uses the data directory, and only one
  // game may at a time; the lock is held until this returns.
  DataDirLock lock;
  if (options->mode == Options::Mode::Window || options->mode == Options::Mode::Headless ||
      options->mode == Options::Mode::Screenshot) {
    const DataDirLock::Result locked = lock.Acquire(engine::DataDir::Resolve(options->dataDir), error);
    if (locked == DataDirLock::Result::InUse) {
      std::fprintf(stderr, "depot: %s\n", error.c_str());
      return 3;
    }
    // A directory where no lock file can be made (read-only, say) cannot be
    // saved to either; the game runs and says so when it saves.
    if (locked == DataDirLock::Result::Failed) std::fprintf(stderr, "depot: warning: %s\n", error.c_str());
  }
  switch (options->mode) {
    case Options::Mode::Help:
      std::printf("%s", Usage().c_str());
      return 0;
    case Options::Mode::Version:
      std::printf("depot %s\n", Version());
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
