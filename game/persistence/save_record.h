#pragma once
// The current save record, `PersistData+newSaveData`: the flat dictionary of
// saved values and the local wall-clock time of the save. The pairs keep the
// order of the file (the order the keys were added), which the writer keeps.
#include <string>
#include <utility>
#include <vector>

#include "game/persistence/net_date_time.h"

struct SaveRecord {
  std::vector<std::pair<std::string, double>> dic;
  NetDateTime TimeStamp;

  // The value of `key`, or null when the dictionary has no such key.
  const double* Find(const std::string& key) const {
    for (const auto& [k, v] : dic)
      if (k == key) return &v;
    return nullptr;
  }
};
