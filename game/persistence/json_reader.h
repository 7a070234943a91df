#pragma once
// A small strict JSON parser (RFC 8259) for the save export format: no
// comments, trailing commas, leading zeros or unpaired surrogates; numbers
// must fit a double; an object may not repeat a member name; nesting is
// bounded. Errors name the byte offset.
#include <string_view>

#include "game/persistence/json_value.h"
#include "game/persistence/save_result.h"

class JsonReader {
 public:
  static constexpr int kMaxDepth = 64;

  static SaveResult<JsonValue> Parse(std::string_view text);
};
