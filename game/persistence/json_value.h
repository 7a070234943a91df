#pragma once
// A parsed JSON value. Objects keep their members in text order, which is
// how a save's pairs keep their file order through export and import.
#include <string>
#include <vector>

struct JsonValue {
  enum class Kind { Null, Bool, Number, String, Array, Object };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<JsonValue> items;
  // Object members: names[i] names values[i].
  std::vector<std::string> names;
  std::vector<JsonValue> values;

  const JsonValue* Find(const std::string& name) const {
    for (size_t i = 0; i < names.size(); ++i)
      if (names[i] == name) return &values[i];
    return nullptr;
  }
};
