#include "game/persistence/save_record_codec.h"

#include <cmath>
#include <cstdint>
#include <set>
#include <unordered_set>

#include "game/persistence/nrbf_reader.h"
#include "game/persistence/nrbf_shape.h"
#include "game/persistence/nrbf_writer.h"
#include "game/persistence/save_file.h"

namespace {

const std::string kMscorlib = "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kStringDouble = "[[System.String, " + kMscorlib + "],[System.Double, " + kMscorlib + "]]";
const std::string kDictionaryClass = "System.Collections.Generic.Dictionary`2" + kStringDouble;
const std::string kComparerClass = "System.Collections.Generic.GenericEqualityComparer`1[[System.String, " + kMscorlib + "]]";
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
    case NrbfBinaryType::PrimitiveArray: return a.primitive == b.primitive;
    case NrbfBinaryType::SystemClass: return a.className == b.className;
    case NrbfBinaryType::Class: return a.className == b.className && a.libraryId == b.libraryId;
    case NrbfBinaryType::String:
    case NrbfBinaryType::Object:
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray: return true;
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
      3, 7, 11, 17, 23, 29, 37, 47, 59, 71, 89, 107, 131, 163, 197, 239, 293, 353, 431, 521, 631, 761, 919,
      1103, 1327, 1597, 1931, 2333, 2801, 3371, 4049, 4861, 5839, 7013, 8419, 10103, 12143, 14591, 17519,
      21023, 25229, 30293, 36353, 43627, 52361, 62851, 75431, 90523, 108631, 130363, 156437, 187751, 225307,
      270371, 324449, 389357, 467237, 560689, 672827, 807403, 968897, 1162687, 1395263, 1674319, 2009191,
      2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};
  for (int64_t p : kPrimes)
    if (p >= min) return p;
  for (int64_t i = min | 1; i < INT32_MAX; i += 2)
    if (IsPrime(i) && (i - 1) % 101 != 0) return i;
  return min;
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
    shape.Fail("root", "is " + shape.LayoutOf(*root).name + " of \"" + shape.LibraryOf(*root) + "\", not a save record");
    return shape.failure();
  }
  if (!LayoutIs(shape, *root, {"dic", "TimeStamp"},
                {SystemClass(kDictionaryClass), Primitive(NrbfPrimitive::DateTime)}, "save record")) {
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
      !LayoutIs(shape, *dic, hasPairs ? std::vector<std::string>{"Version", "Comparer", "HashSize", "KeyValuePairs"}
                                      : std::vector<std::string>{"Version", "Comparer", "HashSize"},
                hasPairs ? dicTypes : std::vector<NrbfMemberType>(dicTypes.begin(), dicTypes.begin() + 3), "dic")) {
    shape.Fail("dic", "is not the dictionary the game writes");
    return shape.failure();
  }
  const NrbfValue& comparerValue = dic->values[1];
  const NrbfObject* comparer = comparerValue.kind == NrbfValue::Kind::Object ? doc.Find(comparerValue.objectId) : nullptr;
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
  std::set<std::string_view> seen;
  for (const auto& [key, value] : record.dic) {
    if (!seen.insert(key).second) return SaveFailure{SaveError::UnexpectedShape, "key \"" + key + "\" given twice"};
    if (!NrbfReader::IsValidUtf8(key)) return SaveFailure{SaveError::BadValue, "a key is not valid UTF-8"};
  }
  if (record.dic.size() > 100'000'000 || record.TimeStamp.ticks < 0 || record.TimeStamp.ticks > NetDateTime::kMaxTicks) {
    return SaveFailure{SaveError::BadValue, "record out of range"};
  }
  // Object ids as the serializer hands them out: root 1, library 2, then the
  // dictionary, its comparer and its pair array in the order they are reached;
  // each pair is a value type (negative id) followed by its key string.
  NrbfWriter w;
  w.Header(1);
  w.Library(2, kCoreLibrary);
  NrbfClassLayout root{kRecordClass, 2, {"dic", "TimeStamp"},
                       {SystemClass(kDictionaryClass), Primitive(NrbfPrimitive::DateTime)}};
  w.ClassRecord(1, root);
  w.MemberReference(3);
  w.DateTime(record.TimeStamp.ToRaw());

  const auto count = static_cast<int32_t>(record.dic.size());
  NrbfClassLayout dic{kDictionaryClass, 0, {"Version", "Comparer", "HashSize"},
                      {Primitive(NrbfPrimitive::Int32), SystemClass(kComparerClass), Primitive(NrbfPrimitive::Int32)}};
  if (count > 0) {
    dic.memberNames.push_back("KeyValuePairs");
    dic.memberTypes.push_back(SystemClass(kPairArrayClass));
  }
  w.ClassRecord(3, dic);
  w.Int32(count);  // every addition bumps the dictionary's version once
  w.MemberReference(4);
  w.Int32(HashSizeAfterAdds(record.dic.size()));
  if (count > 0) w.MemberReference(5);

  w.ClassRecord(4, NrbfClassLayout{kComparerClass, 0, {}, {}});
  if (count > 0) {
    w.BinaryArray(5, count, SystemClass(kPairClass));
    const NrbfClassLayout pair{kPairClass, 0, {"key", "value"}, {StringType(), Primitive(NrbfPrimitive::Double)}};
    for (int32_t i = 0; i < count; ++i) {
      const int32_t pairId = -(6 + 2 * i);
      if (i == 0) {
        w.ClassRecord(pairId, pair);
      } else {
        w.ClassWithId(pairId, -6);
      }
      w.ObjectString(7 + 2 * i, record.dic[static_cast<size_t>(i)].first);
      w.Double(record.dic[static_cast<size_t>(i)].second);
    }
  }
  w.MessageEnd();
  return w.Take();
}

SaveResult<SaveRecord> SaveRecordCodec::ReadFile(const std::string& path) {
  SaveResult<std::vector<uint8_t>> bytes = SaveFile::ReadAll(path);
  if (!bytes) return bytes.failure();
  SaveResult<SaveRecord> record = Decode(bytes.value());
  if (!record) return SaveFailure{record.error(), path + ": " + record.message()};
  return record;
}

SaveStatus SaveRecordCodec::WriteFile(const std::string& path, const SaveRecord& record) {
  SaveResult<std::vector<uint8_t>> bytes = Encode(record);
  if (!bytes) return bytes.failure();
  bool backup = false;
  if (SaveFile::Exists(path)) backup = ReadFile(path).ok();
  return SaveFile::WriteAtomically(path, bytes.value(), backup ? path + ".bak" : std::string());
}

