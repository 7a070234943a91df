#pragma once

#include <functional>
#include <memory>
#include <string>

struct NewGameDataModel;

// The city catalogue: builds the complete state of a new game, with the nine
// cities, their prices and every tuning constant. Every load starts from a
// fresh one and lays the saved levels and flags over it, which is why prices
// and parameters never need saving.
class DefaultGameData {
 public:
  // Turns a localization term key into the display text of the current
  // language. An empty translator leaves keys as they are.
  using Translator = std::function<std::string(const std::string& key)>;

  // Installs the translator that Create() uses for city names; the
  // localization service sets it once it is ready.
  static void SetTranslator(Translator translate);

  // A new, independent default state on every call; nothing is cached.
  static std::shared_ptr<NewGameDataModel> Create();
  static std::shared_ptr<NewGameDataModel> Create(const Translator& translate);
};
