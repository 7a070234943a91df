#pragma once
// Encodes and decodes the current save record exactly as the class library's
// binary serializer lays it out: the root class "PersistData+newSaveData" of
// the library "Core", its dictionary with the dictionary's own custom
// serialization (Version, Comparer, HashSize, KeyValuePairs) and the time
// stamp. Encoding a record the serializer wrote gives back its bytes.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "game/persistence/nrbf_document.h"
#include "game/persistence/save_record.h"
#include "game/persistence/save_result.h"

class SaveRecordCodec {
 public:
  static constexpr const char* kCoreLibrary = "Core, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  static constexpr const char* kRecordClass = "PersistData+newSaveData";

  static SaveResult<SaveRecord> Decode(std::span<const uint8_t> bytes);
  // The record in an already parsed stream; fails with UnexpectedShape when the
  // stream holds something else (a legacy graph, say).
  static SaveResult<SaveRecord> FromDocument(const NrbfDocument& doc);
  // Fails on a key given twice or a key that is not valid UTF-8.
  static SaveResult<std::vector<uint8_t>> Encode(const SaveRecord& record);

  // Reads and decodes a save file.
  static SaveResult<SaveRecord> ReadFile(const std::string& path);
  // Writes the record atomically (temporary file, flush, rename). When the file
  // it replaces still decodes, that file becomes the backup `path` + ".bak".
  static SaveStatus WriteFile(const std::string& path, const SaveRecord& record);

  // The bucket count the dictionary has after `count` additions to an empty
  // one, which the serializer writes as HashSize.
  static int32_t HashSizeAfterAdds(size_t count);
};

