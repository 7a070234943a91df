#pragma once
// Which file a launch plays from. The boot loader and the persistence service
// both ask here, so the city scene the boot loader opens is the city of the
// very state the persistence service then loads.
//
// The legacy save comes first while one is left, then the save, then the
// backup of the save before it. A file is chosen only when it reads and turns
// into a whole game state; a file that exists but does not is listed as
// unusable, and the next one is tried; one that cannot be read at all is
// listed as unreadable, and the next one is tried too.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/persistence/save_record.h"

struct NewGameDataModel;

class SaveChoice {
 public:
  enum class Source { None, Legacy, Save, Backup };
  struct Unusable {
    std::string path;
    std::string reason;
  };

  Source source = Source::None;
  std::string path;  // the chosen file; empty for None
  // The state the chosen file gives, its time stamp included (for a legacy
  // save, converted, with every station type raised to at least 1); null for None.
  std::shared_ptr<NewGameDataModel> GameData;
  SaveRecord record;                   // Save and Backup: the record as read
  std::optional<int32_t> ActiveQuest;  // Save and Backup: "ActiveQuestIndex" of older files
  std::vector<Unusable> unusable;      // existing files passed over, in the order tried
  // Existing files whose bytes could not be had (permissions, I/O errors):
  // nothing is known of their content, so they are neither used nor to be
  // kept aside, and nothing may be written over them.
  std::vector<Unusable> unreadable;
  std::vector<std::string> repaired;  // Save and Backup: values brought into range
  bool anyFileExists = false;         // whether any of the three files exists at all

  // Reads the files and changes nothing on disk; what to do with the unusable
  // ones is the caller's decision.
  static SaveChoice Make(const std::string& savePath, const std::string& legacyPath);
  static std::string BackupPathOf(const std::string& savePath) { return savePath + ".bak"; }
};
