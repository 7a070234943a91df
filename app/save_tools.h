#pragma once
// `depot save export FILE` and `depot save import JSON FILE`.
#include <string>

namespace depot::app {

// Prints the save (or legacy save) as JSON on stdout; 2 with one line on stderr when unreadable.
int ExportSave(const std::string& savePath);
// Writes the save file from JSON; 2 with one line on stderr when the JSON is not a save.
int ImportSave(const std::string& jsonPath, const std::string& savePath);

}  // namespace depot::app
