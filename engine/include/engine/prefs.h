#pragma once
// The persistent key-value preference store: integers, floats and strings by
// key. A missing key (or one stored with another type) reads as the caller's
// default. The store lives in a file of the data directory, written
// atomically by Save() (the game saves it with its own saves and at quit).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int fallback = 0);
  static float GetFloat(std::string_view key, float fallback = 0.0f);
  static std::string GetString(std::string_view key, std::string_view fallback = {});
  static void SetInt(std::string_view key, int value);
  static void SetFloat(std::string_view key, float value);
  static void SetString(std::string_view key, std::string_view value);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // A number, never 0, that moves on with every Set, DeleteKey and DeleteAll
  // and stands still otherwise (reads and saves leave it): a value read while
  // it read N is still current while it still reads N. Code that looks a key
  // up every frame keeps the value and this number instead.
  static uint64_t Revision();
  // Writes the file; false (with a warning) when it cannot be written. With a
  // file writer set, the file's new content is handed to it instead.
  static bool Save();

  // Takes the store's path and content and writes them atomically, in the
  // order given, in its own time (a writer thread); returns whether it took
  // them. Once set it stays for the process, so that every later save of the
  // store goes the same way and none overtakes another.
  using FileWriter = std::function<bool(const std::string& path, std::string content)>;
  static void SetFileWriter(FileWriter writer);
};

}  // namespace engine
