/*
 * Runs the two save tools through SaveJson and turns their results into exit codes, with failures
 * reported on stderr.
 */
#include "app/save_tools.h"

#include <cstdio>

#include "game/persistence/save_json.h"

namespace depot::app {

int ExportSave(const std::string& savePath) {
  auto json = SaveJson::ExportFile(savePath);
  if (!json) {
    std::fprintf(stderr, "depot: cannot export %s: %s\n", savePath.c_str(), json.message().c_str());
    return 2;
  }
  // Printed only on success; a failed export leaves its message on stderr alone.
  std::printf("%s\n", json.value().c_str());
  return 0;
}

int ImportSave(const std::string& jsonPath, const std::string& savePath) {
  auto status = SaveJson::ImportFile(jsonPath, savePath);
  if (!status) {
    std::fprintf(stderr, "depot: cannot import %s: %s\n", jsonPath.c_str(), status.message().c_str());
    return 2;
  }
  return 0;
}

}  // namespace depot::app
