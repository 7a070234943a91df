#include "game/persistence/save_record_codec.h"

#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <optional>
#include <set>
#include <unordered_set>

#include "game/persistence/nrbf_reader.h"
#include "game/persistence/nrbf_shape.h"
#include "game/persistence/nrbf_writer.h"
#include "game/persistence/save_file.h"
#include "game/persistence/save_writer.h"

namespace {

const std::string kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringDouble = "[[System.String, " + kMscorlib + "],[System.Double, " + kMscorlib + "]]";
const std::string kDictionaryClass = "System.Collections.Generic.Dictionary`2" + kStringDouble;
const std::string kComparerClass =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kMscorlib + "]]";
const std::string kPairClass = "System.Collections.Generic.KeyValuePair`2" + kStringDouble;
const std::string kPairArrayClass = kPairClass + "[]";

NrbfMemberType SystemClass(const std::string& name) {
  NrbfMemberType t;
  t.binaryType = NrbfBinaryType::SystemClass;
  t.className = name;
  return t;
}
NrbfMemberType Primitive(NrbfPrimitive p) {
  NrbfMemberType t;
  t.binaryType = NrbfBinaryType::Primitive;
  t.primitive = p;
  return t;
}
NrbfMemberType StringType() {
  NrbfMemberType t;
  t.binaryType = NrbfBinaryType::String;
  return t;
}

bool SameType(const NrbfMemberType& a, const NrbfMemberType& b) {
  if (a.binaryType != b.binaryType) return false;
  switch (a.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      return a.primitive == b.primitive;
    case NrbfBinaryType::SystemClass:
      return a.className == b.className;
    case NrbfBinaryType::Class:
      return a.className == b.className && a.libraryId == b.libraryId;
    case NrbfBinaryType::String:
    case NrbfBinaryType::Object:
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
      return true;
  }
  return false;
}

// Checks member names and types exactly, in order.
bool LayoutIs(NrbfShape& shape, const NrbfObject& object, const std::vector<std::string>& names,
              const std::vector<NrbfMemberType>& types, std::string_view path) {
  const NrbfClassLayout& layout = shape.LayoutOf(object);
  bool same = layout.memberNames == names && layout.memberTypes.size() == types.size();
  for (size_t i = 0; same && i < types.size(); ++i) same = SameType(layout.memberTypes[i], types[i]);
  if (!same) shape.Fail(path, "members of " + layout.name + " are not the ones the game writes");
  return same;
}

bool IsPrime(int64_t n) {
  if (n % 2 == 0) return n == 2;
  for (int64_t d = 3; d * d <= n; d += 2)
    if (n % d == 0) return false;
  return true;
}

// The class library's table of bucket counts, then its search for larger ones.
int64_t GetPrime(int64_t min) {
  static constexpr int64_t kPrimes[] = {
      3,      7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
      131,    163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
      1327,   1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
      12143,  14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
      108631, 130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
      968897, 1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (int64_t p : kPrimes)
    if (p >= min) return p;
  for (int64_t i = min | 1; i < INT32_MAX; i += 2)
    if (IsPrime(i) && (i - 1) % 101 != 0) return i;
  return min;
}

// The parts of an encoded record that never change, made once by the
// record writer so that they are its bytes exactly.
struct Segments {
  std::vector<uint8_t> head;          // header, library, root record, reference to the dictionary
  std::vector<uint8_t> dicWithPairs;  // the dictionary's class record
  std::vector<uint8_t> dicEmpty;      // the same without KeyValuePairs
  std::vector<uint8_t> comparer;
  std::vector<uint8_t> array;      // the pair array's record, length 0
  std::vector<uint8_t> firstPair;  // the pair class record with id -6
};
constexpr size_t kArrayLengthAt = 10;  // byte, id, dimension kind, rank, then the length

const Segments& TheSegments() {
  // Never destroyed, as the save writer's thread may still use them at exit.
  static const Segments& segments = *new Segments([] {
    Segments s;
    NrbfWriter w;
    w.Header(1);
    w.Library(2, SaveRecordCodec::kCoreLibrary);
    w.ClassRecord(1, NrbfClassLayout{SaveRecordCodec::kRecordClass,
                                     2,
                                     {"dic", "TimeStamp"},
                                     {SystemClass(kDictionaryClass), Primitive(NrbfPrimitive::DateTime)}});
    w.MemberReference(3);
    s.head = w.Take();
    NrbfClassLayout dic{
        kDictionaryClass,
        0,
        {"Version", "Comparer", "HashSize"},
        {Primitive(NrbfPrimitive::Int32), SystemClass(kComparerClass), Primitive(NrbfPrimitive::Int32)}};
    w = {};
    w.ClassRecord(3, dic);
    s.dicEmpty = w.Take();
    dic.memberNames.push_back("KeyValuePairs");
    dic.memberTypes.push_back(SystemClass(kPairArrayClass));
    w = {};
    w.ClassRecord(3, dic);
    s.dicWithPairs = w.Take();
    w = {};
    w.ClassRecord(4, NrbfClassLayout{kComparerClass, 0, {}, {}});
    s.comparer = w.Take();
    w = {};
    w.BinaryArray(5, 0, SystemClass(kPairClass));
    s.array = w.Take();
    w = {};
    w.ClassRecord(-6,
                  NrbfClassLayout{kPairClass, 0, {"key", "value"}, {StringType(), Primitive(NrbfPrimitive::Double)}});
    s.firstPair = w.Take();
    return s;
  }());
  return segments;
}

uint8_t* Put(uint8_t* p, const std::vector<uint8_t>& bytes) {
  std::memcpy(p, bytes.data(), bytes.size());
  return p + bytes.size();
}
uint8_t* PutU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
  return p;
}
uint8_t* PutI32(uint8_t* p, int32_t v) { return PutU32(p, static_cast<uint32_t>(v)); }
uint8_t* PutU64(uint8_t* p, uint64_t v) {
  for (int i = 0; i < 8; ++i) *p++ = static_cast<uint8_t>(v >> (8 * i));
  return p;
}
uint8_t* PutDouble(uint8_t* p, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  return PutU64(p, bits);
}
uint8_t* PutReference(uint8_t* p, int32_t id) {
  *p++ = 9;  // MemberReference
  return PutI32(p, id);
}
size_t LengthPrefixSize(size_t length) {
  size_t n = 1;
  while (length >= 0x80) {
    length >>= 7;
    ++n;
  }
  return n;
}
uint8_t* PutLengthPrefix(uint8_t* p, size_t length) {
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    *p++ = b;
  } while (length != 0);
  return p;
}
uint64_t GetU64(const uint8_t* p) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}
int32_t GetI32(const uint8_t* p) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | p[i];
  return static_cast<int32_t>(v);
}
double GetDouble(const uint8_t* p) {
  const uint64_t bits = GetU64(p);
  double v;
  std::memcpy(&v, &bits, 8);
  return v;
}

bool IsAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<uint8_t>(c) >= 0x80) return false;
  return true;
}

// Whether two keys are the same, by an open-addressed table of indices.
bool RepeatedKey(const std::vector<std::pair<std::string, double>>& dic) {
  size_t capacity = 16;
  while (capacity < dic.size() * 2) capacity *= 2;
  static thread_local std::vector<uint32_t> table;
  table.assign(capacity, 0);
  const std::hash<std::string_view> hash;
  for (size_t i = 0; i < dic.size(); ++i) {
    const std::string_view key = dic[i].first;
    for (size_t slot = hash(key) & (capacity - 1);; slot = (slot + 1) & (capacity - 1)) {
      if (table[slot] == 0) {
        table[slot] = static_cast<uint32_t>(i + 1);
        break;
      }
      if (dic[table[slot] - 1].first == key) return true;
    }
  }
  return false;
}

}  // namespace

int32_t SaveRecordCodec::HashSizeAfterAdds(size_t count) {
  if (count == 0) return 0;
  int64_t size = GetPrime(0);
  for (size_t n = 0; n < count; ++n)
    if (static_cast<int64_t>(n) == size) size = GetPrime(2 * size);
  return static_cast<int32_t>(size);
}

SaveResult<SaveRecord> SaveRecordCodec::Decode(std::span<const uint8_t> bytes) {
  // Nearly every file is one this codec wrote; those are read directly. Any
  // other stream goes through the full parser, which also says what is wrong.
  if (std::optional<SaveRecord> record = DecodeCanonical(bytes)) return std::move(*record);
  SaveResult<NrbfDocument> doc = NrbfReader::Parse(bytes);
  if (!doc) return doc.failure();
  return FromDocument(doc.value());
}

SaveResult<SaveRecord> SaveRecordCodec::FromDocument(const NrbfDocument& doc) {
  NrbfShape shape(doc);
  SaveRecord record;
  const NrbfObject* root = shape.Root();
  if (root == nullptr) return shape.failure();
  if (shape.LayoutOf(*root).name != kRecordClass || shape.LibraryOf(*root) != kCoreLibrary) {
    shape.Fail("root",
               "is " + shape.LayoutOf(*root).name + " of \"" + shape.LibraryOf(*root) + "\", not a save record");
    return shape.failure();
  }
  if (!LayoutIs(shape, *root, {"dic", "TimeStamp"}, {SystemClass(kDictionaryClass), Primitive(NrbfPrimitive::DateTime)},
                "save record")) {
    return shape.failure();
  }
  SaveResult<NetDateTime> stamp = NetDateTime::FromRaw(root->values[1].dateTimeRaw);
  if (!stamp) return stamp.failure();
  record.TimeStamp = stamp.value();

  const NrbfObject* dic = shape.Class(root->values[0], kDictionaryClass, "dic");
  if (dic == nullptr) return shape.failure();
  // The comparer is the one the dictionary was made with: the default one, a
  // comparer of the class library (ordinal or by culture, with or without
  // case) or a class of the writer's own. The game looks its keys up exactly
  // as it writes them, so only the pairs matter and any comparer object will
  // do. Its member is declared by the comparer's class or by the interface
  // the dictionary holds it by, depending on the serializer.
  const NrbfClassLayout& dicLayout = shape.LayoutOf(*dic);
  NrbfMemberType comparerType = SystemClass(kComparerClass);
  if (dicLayout.memberTypes.size() >= 2) {
    const NrbfBinaryType declared = dicLayout.memberTypes[1].binaryType;
    if (declared == NrbfBinaryType::SystemClass || declared == NrbfBinaryType::Class ||
        declared == NrbfBinaryType::Object) {
      comparerType = dicLayout.memberTypes[1];
    }
  }
  const std::vector<NrbfMemberType> dicTypes = {Primitive(NrbfPrimitive::Int32), comparerType,
                                                Primitive(NrbfPrimitive::Int32), SystemClass(kPairArrayClass)};
  const bool hasPairs = dicLayout.memberNames.size() == 4;
  if (shape.LayoutOf(*dic).libraryId != 0 ||
      !LayoutIs(shape, *dic,
                hasPairs ? std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}
                         : std::vector<std::string>{"Version", "Comparer", "HashSize"},
                hasPairs ? dicTypes : std::vector<NrbfMemberType>(dicTypes.begin(), dicTypes.begin() + 3), "dic")) {
    shape.Fail("dic", "is not the dictionary the game writes");
    return shape.failure();
  }
  const NrbfValue& comparerValue = dic->values[1];
  const NrbfObject* comparer =
      comparerValue.kind == NrbfValue::Kind::Object ? doc.Find(comparerValue.objectId) : nullptr;
  if (comparer == nullptr || comparer->kind != NrbfObject::Kind::Class) {
    // The class library cannot look anything up without one.
    shape.Fail("dic.Comparer", "is not a comparer object");
    return shape.failure();
  }
  const int32_t hashSize = dic->values[2].int32;
  if (hashSize < 0) {
    shape.Fail("dic.HashSize", std::to_string(hashSize));
    return shape.failure();
  }
  if (hashSize == 0) {
    // The serializer reads an empty dictionary then; refuse pairs it would drop.
    const NrbfObject* pairs = hasPairs ? shape.Array(dic->values[3], "dic.KeyValuePairs", true) : nullptr;
    if (pairs != nullptr && !pairs->values.empty()) shape.Fail("dic", "pairs given with a HashSize of 0");
    if (shape.failed()) return shape.failure();
    return record;
  }
  const NrbfObject* pairs = hasPairs ? shape.Array(dic->values[3], "dic.KeyValuePairs") : nullptr;
  if (pairs == nullptr) {
    shape.Fail("dic", "has a HashSize but no pairs");
    return shape.failure();
  }
  if (!SameType(pairs->elementType, SystemClass(kPairClass))) {
    shape.Fail("dic.KeyValuePairs", "is not an array of string/double pairs");
    return shape.failure();
  }
  std::unordered_set<std::string_view> seen;
  seen.reserve(pairs->values.size());
  record.dic.reserve(pairs->values.size());
  const std::vector<std::string> pairNames = {"key", "value"};
  const std::vector<NrbfMemberType> pairTypes = {StringType(), Primitive(NrbfPrimitive::Double)};
  size_t checkedLayout = SIZE_MAX;  // every pair after the first shares one layout
  for (size_t i = 0; i < pairs->values.size(); ++i) {
    const NrbfValue& element = pairs->values[i];
    const NrbfObject* pair = element.kind == NrbfValue::Kind::Object ? doc.Find(element.objectId) : nullptr;
    if (pair == nullptr || pair->kind != NrbfObject::Kind::Class || pair->layout != checkedLayout) {
      const std::string path = "dic.KeyValuePairs[" + std::to_string(i) + "]";
      pair = shape.Class(element, kPairClass, path);
      if (pair == nullptr || !LayoutIs(shape, *pair, pairNames, pairTypes, path)) return shape.failure();
      checkedLayout = pair->layout;
    }
    const NrbfValue& keyValue = pair->values[0];
    const NrbfObject* key = keyValue.kind == NrbfValue::Kind::Object ? doc.Find(keyValue.objectId) : nullptr;
    if (key == nullptr || key->kind != NrbfObject::Kind::String) {
      shape.Fail("dic.KeyValuePairs[" + std::to_string(i) + "]", "has a key that is not a string");
      return shape.failure();
    }
    if (!seen.insert(key->text).second) {
      shape.Fail("dic.KeyValuePairs[" + std::to_string(i) + "]", "repeats the key \"" + key->text + "\"");
      return shape.failure();
    }
    record.dic.emplace_back(key->text, pair->values[1].real);
  }
  return record;
}

SaveResult<std::vector<uint8_t>> SaveRecordCodec::Encode(const SaveRecord& record) {
  std::vector<uint8_t> out;
  SaveStatus status = EncodeInto(record, out);
  if (!status) return status.failure();
  return out;
}

SaveStatus SaveRecordCodec::EncodeInto(const SaveRecord& record, std::vector<uint8_t>& out) {
  if (RepeatedKey(record.dic)) {
    // The slow search again, for the message naming the key.
    std::set<std::string_view> seen;
    for (const auto& [key, value] : record.dic)
      if (!seen.insert(key).second) return SaveFailure{SaveError::UnexpectedShape, "key \"" + key + "\" given twice"};
  }
  for (const auto& [key, value] : record.dic)
    if (!IsAscii(key) && !NrbfReader::IsValidUtf8(key))
      return SaveFailure{SaveError::BadValue, "a key is not valid UTF-8"};
  if (record.dic.size() > 100'000'000 || record.TimeStamp.ticks < 0 ||
      record.TimeStamp.ticks > NetDateTime::kMaxTicks) {
    return SaveFailure{SaveError::BadValue, "record out of range"};
  }
  const Segments& seg = TheSegments();
  const auto count = static_cast<int32_t>(record.dic.size());
  size_t size = seg.head.size() + 8 + 1;
  if (count > 0) {
    size += seg.dicWithPairs.size() + 18 + seg.comparer.size() + seg.array.size() + seg.firstPair.size() - 9;
    for (const auto& [key, value] : record.dic) size += 9 + 5 + LengthPrefixSize(key.size()) + key.size() + 8;
  } else {
    size += seg.dicEmpty.size() + 13 + seg.comparer.size();
  }
  out.resize(size);
  uint8_t* p = out.data();
  p = Put(p, seg.head);
  p = PutU64(p, record.TimeStamp.ToRaw());
  // Object ids as the serializer hands them out: root 1, library 2, then the
  // dictionary, its comparer and its pair array in the order they are reached;
  // each pair is a value type (negative id) followed by its key string.
  p = Put(p, count > 0 ? seg.dicWithPairs : seg.dicEmpty);
  p = PutI32(p, count);  // every addition bumps the dictionary's version once
  p = PutReference(p, 4);
  p = PutI32(p, HashSizeAfterAdds(record.dic.size()));
  if (count > 0) p = PutReference(p, 5);
  p = Put(p, seg.comparer);
  if (count > 0) {
    uint8_t* array = p;
    p = Put(p, seg.array);
    PutI32(array + kArrayLengthAt, count);
    for (int32_t i = 0; i < count; ++i) {
      if (i == 0) {
        p = Put(p, seg.firstPair);
      } else {
        *p++ = 1;  // ClassWithId
        p = PutI32(p, -(6 + 2 * i));
        p = PutI32(p, -6);
      }
      const std::string& key = record.dic[static_cast<size_t>(i)].first;
      *p++ = 6;  // BinaryObjectString
      p = PutI32(p, 7 + 2 * i);
      p = PutLengthPrefix(p, key.size());
      if (!key.empty()) std::memcpy(p, key.data(), key.size());
      p += key.size();
      p = PutDouble(p, record.dic[static_cast<size_t>(i)].second);
    }
  }
  *p++ = 11;  // MessageEnd
  assert(p == out.data() + out.size());
  return SaveDone{};
}

std::optional<SaveRecord> SaveRecordCodec::DecodeCanonical(std::span<const uint8_t> bytes) {
  const Segments& seg = TheSegments();
  const uint8_t* p = bytes.data();
  const uint8_t* const end = p + bytes.size();
  auto left = [&] { return static_cast<size_t>(end - p); };
  auto take = [&](const std::vector<uint8_t>& expected) {
    if (left() < expected.size() || std::memcmp(p, expected.data(), expected.size()) != 0) return false;
    p += expected.size();
    return true;
  };
  if (!take(seg.head) || left() < 8) return std::nullopt;
  SaveResult<NetDateTime> stamp = NetDateTime::FromRaw(GetU64(p));
  if (!stamp) return std::nullopt;
  p += 8;
  // The version (the pair count), the comparer's reference, HashSize and the
  // pair array's reference.
  if (!take(seg.dicWithPairs) || left() < 18) return std::nullopt;
  const int32_t count = GetI32(p);
  p += 18;
  // Each pair takes at least 22 bytes, which bounds what is reserved.
  if (count <= 0 || static_cast<size_t>(count) > left() / 22 + 1) return std::nullopt;
  if (left() < seg.comparer.size() + seg.array.size()) return std::nullopt;
  p += seg.comparer.size() + seg.array.size();
  SaveRecord record;
  record.TimeStamp = stamp.value();
  record.dic.reserve(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    const size_t header = i == 0 ? seg.firstPair.size() : 9;
    if (left() < header + 5) return std::nullopt;
    p += header + 5;
    size_t length = 0;
    for (int shift = 0;; shift += 7) {
      if (left() < 1 || shift > 28) return std::nullopt;
      const uint8_t b = *p++;
      length |= static_cast<size_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    if (left() < length + 8) return std::nullopt;
    std::string key(reinterpret_cast<const char*>(p), length);
    p += length;
    record.dic.emplace_back(std::move(key), GetDouble(p));
    p += 8;
  }
  // Only a stream that is exactly what this codec writes for the record read
  // is taken: anything else, however small the difference, is judged by the
  // full parser, so both ways accept and refuse the same streams.
  static thread_local std::vector<uint8_t> again;
  if (!EncodeInto(record, again) || again.size() != bytes.size() ||
      std::memcmp(again.data(), bytes.data(), bytes.size()) != 0) {
    return std::nullopt;
  }
  return record;
}

namespace {

SaveResult<SaveRecord> ReadFileNow(const std::string& path) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(path);
  if (!bytes) return bytes.failure();
  SaveResult<SaveRecord> record = SaveRecordCodec::Decode(bytes.value());
  if (!record) return SaveFailure{record.error(), path + ": " + record.message()};
  return record;
}

}  // namespace

SaveResult<SaveRecord> SaveRecordCodec::ReadFile(const std::string& path) {
  // A save still on its way to disk would make this read an older state.
  (void)SaveWriter::Shared().Wait();
  return ReadFileNow(path);
}

SaveStatus SaveRecordCodec::WriteFile(const std::string& path, const SaveRecord& record) {
  SaveResult<std::vector<uint8_t>> bytes = Encode(record);
  if (!bytes) return bytes.failure();
  (void)SaveWriter::Shared().Wait();
  return WriteEncoded(path, bytes.value());
}

SaveStatus SaveRecordCodec::WriteEncoded(const std::string& path, std::span<const uint8_t> bytes) {
  bool backup = false;
  if (SaveFile::Exists(path)) backup = ReadFileNow(path).ok();
  return SaveFile::WriteAtomically(path, bytes, backup ? path + ".bak" : std::string());
}
