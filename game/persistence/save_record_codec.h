#pragma once
// Encodes and decodes the current save record exactly as the class library's
// binary serializer lays it out: the root class "PersistData+newSaveData" of
// the library "Core", its dictionary with the dictionary's own custom
// serialization (Version, Comparer, HashSize, KeyValuePairs) and the time
// stamp. Encoding a record the serializer wrote gives back its bytes.
#include <cstdint>
#include <optional>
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
  // Encode into `out` (resized to fit), so a caller can keep one buffer.
  static SaveStatus EncodeInto(const SaveRecord& record, std::vector<uint8_t>& out);

  // Reads and decodes a save file, after every save handed to the shared
  // SaveWriter so far is written.
  static SaveResult<SaveRecord> ReadFile(const std::string& path);
  // Writes the record atomically (temporary file, flush, rename), on the
  // calling thread. When the file it replaces still decodes, that file becomes
  // the backup `path` + ".bak".
  static SaveStatus WriteFile(const std::string& path, const SaveRecord& record);
  // WriteFile for a record already encoded; safe on any thread.
  static SaveStatus WriteEncoded(const std::string& path, std::span<const uint8_t> bytes);

  // The bucket count the dictionary has after `count` additions to an empty
  // one, which the serializer writes as HashSize.
  static int32_t HashSizeAfterAdds(size_t count);

 private:
  // The record when `bytes` are exactly what Encode writes for it, else
  // nothing (and Decode asks the full parser).
  static std::optional<SaveRecord> DecodeCanonical(std::span<const uint8_t> bytes);
};
