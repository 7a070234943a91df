#pragma once
// A strict MS-NRBF decoder for the record kinds the game's save files use:
// the stream header, libraries, class records with member types (system and
// user), class records that reuse an earlier layout, strings, single-dimension
// arrays, references, nulls and the end marker. Everything else is refused.
// Every length, count and id is checked against the bytes actually present;
// nesting depth and the number of array elements are bounded by the input
// size, so no input can make it crash, loop or allocate without limit.
#include <cstdint>
#include <span>
#include <string_view>

#include "game/persistence/nrbf_document.h"
#include "game/persistence/save_result.h"

class NrbfReader {
 public:
  static constexpr int kMaxDepth = 32;

  static SaveResult<NrbfDocument> Parse(std::span<const uint8_t> bytes);
  // Strict UTF-8: no overlong forms, surrogates or code points past U+10FFFF.
  static bool IsValidUtf8(std::string_view text);
};

