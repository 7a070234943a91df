#pragma once
// A strict MS-NRBF decoder for the records the class library's serializer
// writes for data: the stream header, libraries, class records with member
// types (system and user), class records that reuse an earlier layout,
// strings, single-dimension arrays (of primitives, strings, objects or any
// type), boxed primitives, references, nulls and the end marker, with values
// of every primitive type. Everything else (remote calls, arrays of more than
// one dimension, class records without member types) is refused.
// Every length, count and id is checked against the bytes actually present;
// nesting depth is bounded, and all arrays together may hold at most twice as
// many elements as the input has bytes (runs of nulls cost almost nothing in
// the stream, and a list's spare capacity is at most its size), so no input
// can make it crash, loop or allocate beyond a small multiple of its size.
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
