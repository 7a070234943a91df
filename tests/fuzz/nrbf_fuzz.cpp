// libFuzzer target for the save decoders. Beyond "no crash", it checks that
// whatever decodes re-encodes to something that decodes to the same record,
// through the binary format and through the JSON form alike.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "game/persistence/legacy_reader.h"
#include "game/persistence/nrbf_reader.h"
#include "game/persistence/save_json.h"
#include "game/persistence/save_record_codec.h"

namespace {

// `viaJson`: the summer-time flag of a doubled hour is carried by the UTC
// offset, so JSON keeps it only where the local zone really doubles that hour.
bool SameRecord(const SaveRecord& a, const SaveRecord& b, bool viaJson = false) {
  if (a.TimeStamp.ticks != b.TimeStamp.ticks || a.TimeStamp.kind != b.TimeStamp.kind) return false;
  if (!viaJson && a.TimeStamp.ambiguousDst != b.TimeStamp.ambiguousDst) return false;
  if (a.dic.size() != b.dic.size()) return false;
  for (size_t i = 0; i < a.dic.size(); ++i) {
    if (a.dic[i].first != b.dic[i].first) return false;
    if (std::memcmp(&a.dic[i].second, &b.dic[i].second, sizeof(double)) != 0) {
      // JSON writes every NaN as "NaN"; the payload is not kept.
      if (!(a.dic[i].second != a.dic[i].second && b.dic[i].second != b.dic[i].second)) return false;
    }
  }
  return true;
}

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  auto doc = NrbfReader::Parse(bytes);
  if (doc.ok()) {
    auto record = SaveRecordCodec::FromDocument(doc.value());
    if (record.ok()) {
      auto encoded = SaveRecordCodec::Encode(record.value());
      Check(encoded.ok());
      auto again = SaveRecordCodec::Decode(encoded.value());
      Check(again.ok() && SameRecord(record.value(), again.value()));
      auto json = SaveJson::ToRecord(SaveJson::FromRecord(record.value()));
      Check(json.ok() && SameRecord(record.value(), json.value(), true));
    }
    (void)LegacyReader::FromDocument(doc.value());
  }
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  auto fromJson = SaveJson::ToRecord(text);
  if (fromJson.ok()) {
    auto encoded = SaveRecordCodec::Encode(fromJson.value());
    if (encoded.ok()) {
      auto again = SaveRecordCodec::Decode(encoded.value());
      Check(again.ok() && SameRecord(fromJson.value(), again.value()));
    }
  }
  return 0;
}
