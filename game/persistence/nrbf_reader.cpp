/*
 * Decodes a byte stream front to back, in a single pass, into a graph of plain objects keyed by
 * id. Run checks the header, then reads top-level records until the end marker; class and array
 * records recurse through ParseReferenceOrObject for the objects they hold inline. All steps share
 * one read position, one element budget and one failure slot: a step that cannot go on records the
 * failure and returns false, and its callers pass that false up to Run. References are only
 * collected on the way and are resolved after the end marker, because a stream may point forward.
 */
#include "game/persistence/nrbf_reader.h"

#include <cstring>
#include <set>
#include <string>

namespace {

// Unscoped, so the constants compare directly with the raw byte read from the stream. A byte that
// matches none of them needs no check of its own: it falls to the default case of
// ParseObjectRecord or fails the `fits` test.
enum Record : uint8_t {
  kHeader = 0,
  kClassWithId = 1,
  kSystemClassWithMembersAndTypes = 4,
  kClassWithMembersAndTypes = 5,
  kObjectString = 6,
  kBinaryArray = 7,
  kMemberPrimitiveTyped = 8,
  kMemberReference = 9,
  kObjectNull = 10,
  kMessageEnd = 11,
  kLibrary = 12,
  kObjectNullMultiple256 = 13,
  kObjectNullMultiple = 14,
  kArraySinglePrimitive = 15,
  kArraySingleObject = 16,
  kArraySingleString = 17,
};

// Every primitive type data may hold; 4 is unused, 17 and 18 (null and
// string) belong to remote-call records.
bool IsKnownPrimitive(uint8_t p) { return p >= 1 && p <= 16 && p != 4; }

// The fewest bytes a value of the type takes (a char is one to four bytes of
// UTF-8, a decimal a length-prefixed string).
size_t PrimitiveSize(NrbfPrimitive p) {
  // Primitive() also uses this as the exact width of the fixed-size integers it reads through
  // Bits, so those entries must be exact. Only Char and Decimal are mere lower bounds, and they
  // serve just for the length check in TakeElements.
  switch (p) {
    case NrbfPrimitive::Boolean:
    case NrbfPrimitive::Byte:
    case NrbfPrimitive::SByte:
    case NrbfPrimitive::Char:
    case NrbfPrimitive::Decimal:
      return 1;
    case NrbfPrimitive::Int16:
    case NrbfPrimitive::UInt16:
      return 2;
    case NrbfPrimitive::Int32:
    case NrbfPrimitive::UInt32:
    case NrbfPrimitive::Single:
      return 4;
    case NrbfPrimitive::Double:
    case NrbfPrimitive::Int64:
    case NrbfPrimitive::UInt64:
    case NrbfPrimitive::TimeSpan:
    case NrbfPrimitive::DateTime:
      return 8;
  }
  // Reached only by a value outside the enumeration, which PrimitiveType keeps out by testing the
  // byte with IsKnownPrimitive before the cast.
  return 8;
}

}  // namespace

// Decodes each sequence to its code point, since lead and continuation bits alone do not reveal
// overlong forms or surrogates. Empty text is valid. String and the Char case of Primitive both
// rely on it.
bool NrbfReader::IsValidUtf8(std::string_view s) {
  size_t i = 0;
  const size_t n = s.size();
  while (i < n) {
    const uint8_t c = static_cast<uint8_t>(s[i]);
    size_t extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else
      return false;
    // The last byte of the sequence is at i + extra and must lie inside the text. With n = 2 a
    // two-byte sequence at 0 passes (1 < 2), while a three-byte one is cut off (2 >= 2).
    if (i + extra >= n) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t cc = static_cast<uint8_t>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point that needs each number of continuation bytes, indexed by `extra`. The
    // bytes C0 80 decode to 0 with extra = 1; 0 is below 0x80, so this overlong form is refused.
    static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

namespace {

// Holds the state of one parse and is good for a single Run, which moves the document out at the
// end. The input is only viewed, so it must outlive the parser; names and texts are copied into
// the document.
class Parser {
 public:
  // The fixed 1024 gives small inputs some room: 100 bytes allow 1224 array elements in total. The
  // size is widened to 64 bits before it is doubled.
  explicit Parser(std::span<const uint8_t> bytes)
      : bytes_(bytes), elementBudget_(2 * static_cast<uint64_t>(bytes.size()) + 1024) {}

  SaveResult<NrbfDocument> Run() {
    if (!ParseHeader()) return failure_;
    for (;;) {
      uint8_t record;
      // The end marker is required: a stream that stops after a complete record fails here as
      // truncated.
      if (!Byte(record)) return failure_;
      if (record == kMessageEnd) break;
      if (record == kLibrary) {
        if (!ParseLibrary()) return failure_;
        continue;
      }
      // At the top level just objects may follow. Nulls, references and boxed primitives have no
      // holder here, so ParseObjectRecord refuses them. The id is not needed, as the object is
      // already stored in the document.
      int32_t id;
      if (!ParseObjectRecord(record, 0, id)) return failure_;
    }
    if (pos_ != bytes_.size()) {
      return Fail(SaveError::TrailingData,
                  std::to_string(bytes_.size() - pos_) + " bytes after the end of the message");
    }
    // Has to wait until all records are read, since a reference may name an object defined later.
    // Only existence is checked; whether the target suits the member is left to the code that
    // reads the graph.
    for (int32_t id : references_) {
      if (doc_.objects.find(id) == doc_.objects.end()) {
        return Fail(SaveError::DanglingReference,
                    "reference to object " + std::to_string(id) + ", which the stream never defines");
      }
    }
    const NrbfObject* root = doc_.Find(doc_.rootId);
    if (root == nullptr)
      return Fail(SaveError::DanglingReference, "the root object " + std::to_string(doc_.rootId) + " is missing");
    if (root->kind != NrbfObject::Kind::Class)
      return Fail(SaveError::UnexpectedShape, "the root object is not a class record");
    return std::move(doc_);
  }

 private:
  // Puts the current position into the message, so several callers step pos_ back first to point
  // at the offending byte rather than past it. The return value lets Run fail in one statement;
  // the parsing steps return false instead.
  SaveFailure Fail(SaveError code, const std::string& what) {
    failure_ = SaveFailure{code, "at byte " + std::to_string(pos_) + ": " + what};
    return failure_;
  }

  bool Need(size_t n) {
    // pos_ never passes the end, so the subtraction cannot wrap, whereas pos_ + n could for a huge
    // n. Nothing is consumed on failure.
    if (bytes_.size() - pos_ < n) {
      Fail(SaveError::Truncated,
           "needs " + std::to_string(n) + " more bytes, has " + std::to_string(bytes_.size() - pos_));
      return false;
    }
    return true;
  }
  size_t Remaining() const { return bytes_.size() - pos_; }

  bool Byte(uint8_t& out) {
    if (!Need(1)) return false;
    out = bytes_[pos_++];
    return true;
  }
  bool Int32(int32_t& out) {
    if (!Need(4)) return false;
    uint32_t v = 0;
    // Assembled from the highest byte down, so the result does not depend on the byte order of the
    // machine: 2C 01 00 00 gives 0x0000012C, or 300.
    for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[pos_ + i];
    pos_ += 4;
    out = static_cast<int32_t>(v);
    return true;
  }
  bool UInt64(uint64_t& out) { return Bits(8, out); }
  // `n` bytes, little-endian.
  bool Bits(size_t n, uint64_t& out) {
    if (!Need(n)) return false;
    uint64_t v = 0;
    for (size_t i = n; i-- > 0;) v = (v << 8) | bytes_[pos_ + i];
    pos_ += n;
    out = v;
    return true;
  }

  // LengthPrefixedString: a 7-bit encoded length of at most five bytes, then UTF-8.
  bool String(std::string& out) {
    uint32_t length = 0;
    for (int shift = 0;; shift += 7) {
      uint8_t b;
      if (!Byte(b)) return false;
      // Four bytes have supplied 28 bits, so the fifth may add three more at most. The same test
      // refuses a set continuation bit (0x80 is above 0x07), which is what ends the loop after
      // five bytes.
      if (shift == 28 && b > 0x07) {
        Fail(SaveError::BadLength, "string length does not fit 31 bits");
        return false;
      }
      // Low groups come first: AC 02 gives 0x2C = 44, then 2 << 7 = 256, together 300.
      length |= static_cast<uint32_t>(b & 0x7F) << shift;
      if ((b & 0x80) == 0) break;
    }
    // Must come before the assign, or a few bytes claiming a length near 2^31 would cause a huge
    // allocation and a read past the input.
    if (length > Remaining()) {
      Fail(SaveError::BadLength,
           "string of " + std::to_string(length) + " bytes, only " + std::to_string(Remaining()) + " left");
      return false;
    }
    out.assign(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    if (!NrbfReader::IsValidUtf8(out)) {
      Fail(SaveError::BadValue, "string is not valid UTF-8");
      return false;
    }
    pos_ += length;
    return true;
  }

  bool ParseHeader() {
    uint8_t record;
    int32_t root, header, major, minor;
    if (!Byte(record)) return false;
    if (record != kHeader) {
      Fail(SaveError::BadHeader, "not a serialization stream (first byte " + std::to_string(record) + ")");
      return false;
    }
    // The second number, `header`, is read only to move past it; its value is not checked.
    if (!Int32(root) || !Int32(header) || !Int32(major) || !Int32(minor)) return false;
    if (major != 1 || minor != 0) {
      Fail(SaveError::BadHeader, "format version " + std::to_string(major) + "." + std::to_string(minor));
      return false;
    }
    if (root <= 0) {
      Fail(SaveError::BadId, "root id " + std::to_string(root));
      return false;
    }
    doc_.rootId = root;
    return true;
  }

  bool ParseLibrary() {
    int32_t id;
    std::string name;
    if (!Int32(id) || !String(name)) return false;
    if (id <= 0 || doc_.libraries.count(id) != 0) {
      Fail(SaveError::BadId, "library id " + std::to_string(id) + " is not positive or already used");
      return false;
    }
    if (name.empty()) {
      Fail(SaveError::BadValue, "library without a name");
      return false;
    }
    doc_.libraries.emplace(id, std::move(name));
    return true;
  }

  // Only checks the id; the caller stores the object. Negative ids are accepted here, although the
  // root id must be positive.
  bool NewObjectId(int32_t id) {
    if (id == 0 || doc_.objects.count(id) != 0) {
      Fail(SaveError::BadId, "object id " + std::to_string(id) + " is zero or already used");
      return false;
    }
    return true;
  }

  // Reads one value without a record byte in front, the type being known from the layout, the
  // array or the box. Sets both the kind and the matching union field; on failure `out` may be
  // half written, which does no harm because the whole parse is dropped.
  bool Primitive(NrbfPrimitive type, NrbfValue& out) {
    switch (type) {
      case NrbfPrimitive::Boolean: {
        uint8_t b;
        if (!Byte(b)) return false;
        if (b > 1) {
          Fail(SaveError::BadValue, "boolean byte " + std::to_string(b));
          return false;
        }
        out.kind = NrbfValue::Kind::Boolean;
        out.boolean = b == 1;
        return true;
      }
      case NrbfPrimitive::Int32:
        out.kind = NrbfValue::Kind::Int32;
        return Int32(out.int32);
      case NrbfPrimitive::Single: {
        int32_t bits;
        if (!Int32(bits)) return false;
        out.kind = NrbfValue::Kind::Single;
        // Copies the bit pattern, so NaN payloads and negative zero arrive unchanged. Int32 has
        // already put the bytes in order.
        std::memcpy(&out.single, &bits, 4);
        return true;
      }
      case NrbfPrimitive::Double: {
        uint64_t bits;
        if (!UInt64(bits)) return false;
        out.kind = NrbfValue::Kind::Double;
        std::memcpy(&out.real, &bits, 8);
        return true;
      }
      case NrbfPrimitive::DateTime: {
        if (!UInt64(out.dateTimeRaw)) return false;
        out.kind = NrbfValue::Kind::DateTime;
        // The mask drops the two kind bits and leaves the 62 bits of ticks, so the limit holds for
        // every kind. The raw value is kept whole, kind included.
        if ((out.dateTimeRaw & 0x3FFF'FFFF'FFFF'FFFFULL) > 3'155'378'975'999'999'999ULL) {
          pos_ -= 8;
          Fail(SaveError::BadValue, "date-time past the year 9999");
          return false;
        }
        return true;
      }
      case NrbfPrimitive::Byte:
      case NrbfPrimitive::SByte:
      case NrbfPrimitive::Int16:
      case NrbfPrimitive::UInt16:
      case NrbfPrimitive::UInt32:
      case NrbfPrimitive::Int64:
      case NrbfPrimitive::UInt64:
      case NrbfPrimitive::TimeSpan:
        out.kind = NrbfValue::Kind::Other;
        // Narrow values are zero-extended, signed ones too: an SByte of -1 is the byte FF and is
        // stored as 255.
        return Bits(PrimitiveSize(type), out.otherBits);
      case NrbfPrimitive::Char: {
        // One character of UTF-8; its first byte tells the length.
        uint8_t first;
        if (!Byte(first)) return false;
        // A stray continuation byte such as 0x80 also lands on length 4; the UTF-8 check below
        // then refuses it. The first byte is handed back with --pos_ so that the check sees the
        // whole character.
        const size_t length = first < 0x80 ? 1 : (first & 0xE0) == 0xC0 ? 2 : (first & 0xF0) == 0xE0 ? 3 : 4;
        --pos_;
        if (!Need(length)) return false;
        if (!NrbfReader::IsValidUtf8({reinterpret_cast<const char*>(bytes_.data() + pos_), length})) {
          Fail(SaveError::BadValue, "char is not valid UTF-8");
          return false;
        }
        pos_ += length;
        out.kind = NrbfValue::Kind::Other;
        out.otherBits = 0;
        return true;
      }
      case NrbfPrimitive::Decimal: {
        std::string text;  // the number as text
        out.kind = NrbfValue::Kind::Other;
        out.otherBits = 0;
        return String(text);
      }
    }
    return false;
  }

  bool PrimitiveType(NrbfPrimitive& out) {
    uint8_t p;
    if (!Byte(p)) return false;
    if (!IsKnownPrimitive(p)) {
      --pos_;
      Fail(SaveError::UnsupportedRecord, "primitive type " + std::to_string(p));
      return false;
    }
    out = static_cast<NrbfPrimitive>(p);
    return true;
  }

  // The BinaryTypeEnumeration byte of a member or array element type.
  bool BinaryType(NrbfMemberType& out) {
    uint8_t t;
    if (!Byte(t)) return false;
    if (t > 7) {
      --pos_;
      Fail(SaveError::UnsupportedRecord, "member type " + std::to_string(t));
      return false;
    }
    out.binaryType = static_cast<NrbfBinaryType>(t);
    return true;
  }

  // Reads what follows the type byte, if anything. A class type must name a library that has
  // already been declared, so libraries have to precede their use in the stream.
  bool AdditionalInfo(NrbfMemberType& type) {
    switch (type.binaryType) {
      case NrbfBinaryType::Primitive:
      case NrbfBinaryType::PrimitiveArray:
        return PrimitiveType(type.primitive);
      case NrbfBinaryType::SystemClass:
        return String(type.className);
      case NrbfBinaryType::Class:
        if (!String(type.className) || !Int32(type.libraryId)) return false;
        if (doc_.libraries.count(type.libraryId) == 0) {
          Fail(SaveError::BadId, "member type names unknown library " + std::to_string(type.libraryId));
          return false;
        }
        return true;
      case NrbfBinaryType::String:
      case NrbfBinaryType::Object:
      case NrbfBinaryType::ObjectArray:
      case NrbfBinaryType::StringArray:
        return true;
    }
    return false;
  }

  // ClassInfo and MemberTypeInfo of a class record with member types.
  bool ParseLayout(bool system, int32_t& id, size_t& layoutIndex) {
    NrbfClassLayout layout;
    int32_t count;
    if (!Int32(id) || !NewObjectId(id) || !String(layout.name) || !Int32(count)) return false;
    // Every member costs at least one byte of name and one of type.
    if (count < 0 || static_cast<uint64_t>(count) * 2 > Remaining()) {
      Fail(SaveError::BadLength, "class " + layout.name + " claims " + std::to_string(count) + " members");
      return false;
    }
    // Members are looked up by name later, so a repeated name would be ambiguous. The set serves
    // only this test; memberNames keeps the stream order that ParseMembers depends on.
    std::set<std::string> seen;
    layout.memberNames.resize(static_cast<size_t>(count));
    layout.memberTypes.resize(static_cast<size_t>(count));
    for (auto& name : layout.memberNames) {
      if (!String(name)) return false;
      if (!seen.insert(name).second) {
        Fail(SaveError::UnexpectedShape, "class " + layout.name + " names member " + name + " twice");
        return false;
      }
    }
    // Two separate loops, because the stream holds all type bytes first and all additional data
    // after them. Members of type Int32, String, Int32 appear as 0 1 0 and then 8 8, the string
    // adding nothing.
    for (auto& type : layout.memberTypes)
      if (!BinaryType(type)) return false;
    for (auto& type : layout.memberTypes)
      if (!AdditionalInfo(type)) return false;
    if (!system) {
      if (!Int32(layout.libraryId)) return false;
      if (doc_.libraries.count(layout.libraryId) == 0) {
        Fail(SaveError::BadId, "class " + layout.name + " names unknown library " + std::to_string(layout.libraryId));
        return false;
      }
    }
    layoutIndex = doc_.layouts.size();
    doc_.layouts.push_back(std::move(layout));
    // Registered before the members are read, so an object nested inside this one can already
    // reuse its layout through a kClassWithId record.
    metadata_[id] = layoutIndex;
    return true;
  }

  bool ParseMembers(size_t layoutIndex, int32_t id, int depth) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Class;
    object.layout = layoutIndex;
    // Reserve the id first so members cannot redefine it.
    doc_.objects.emplace(id, NrbfObject{});
    const size_t count = doc_.layouts[layoutIndex].memberTypes.size();
    object.values.resize(count);
    for (size_t i = 0; i < count; ++i) {
      // Copied on purpose: a nested class may append to doc_.layouts during ParseValue, and a
      // reference into that vector would then dangle. For the same reason layouts are passed
      // around by index.
      const NrbfMemberType type = doc_.layouts[layoutIndex].memberTypes[i];
      if (!ParseValue(type, depth, object.values[i])) return false;
    }
    doc_.objects[id] = std::move(object);
    return true;
  }

  // Reads the body of a record whose type byte is already consumed, and reports the object's id
  // through `id`. Top-level records have depth 0 and each holder adds one, so depth 32 is still
  // accepted and 33 refused, which bounds the recursion.
  bool ParseObjectRecord(uint8_t record, int depth, int32_t& id) {
    if (depth > NrbfReader::kMaxDepth) {
      Fail(SaveError::TooDeep, "objects nested deeper than " + std::to_string(NrbfReader::kMaxDepth));
      return false;
    }
    switch (record) {
      case kClassWithMembersAndTypes:
      case kSystemClassWithMembersAndTypes: {
        size_t layout;
        if (!ParseLayout(record == kSystemClassWithMembersAndTypes, id, layout)) return false;
        return ParseMembers(layout, id, depth);
      }
      case kClassWithId: {
        int32_t metadataId;
        if (!Int32(id) || !NewObjectId(id) || !Int32(metadataId)) return false;
        // Only records that brought their own layout are in metadata_, so the id must name such an
        // object and not one that itself reused a layout.
        auto it = metadata_.find(metadataId);
        if (it == metadata_.end()) {
          Fail(SaveError::BadId, "class record reuses the layout of unknown object " + std::to_string(metadataId));
          return false;
        }
        return ParseMembers(it->second, id, depth);
      }
      case kObjectString: {
        NrbfObject object;
        object.kind = NrbfObject::Kind::String;
        if (!Int32(id) || !NewObjectId(id) || !String(object.text)) return false;
        doc_.objects.emplace(id, std::move(object));
        return true;
      }
      case kArraySinglePrimitive:
        return ParsePrimitiveArray(id);
      case kBinaryArray:
        return ParseBinaryArray(id, depth);
      case kArraySingleObject:
      case kArraySingleString: {
        NrbfObject object;
        object.kind = NrbfObject::Kind::Array;
        object.elementType.binaryType = record == kArraySingleObject ? NrbfBinaryType::Object : NrbfBinaryType::String;
        int32_t length;
        if (!Int32(id) || !NewObjectId(id) || !Int32(length) || !TakeElements(length, 0)) return false;
        return ParseElements(id, std::move(object), length, depth);
      }
      default:
        --pos_;
        Fail(SaveError::UnsupportedRecord, "record type " + std::to_string(record));
        return false;
    }
  }

  // Has to run before the elements are allocated, and charges them to the budget shared by all
  // arrays. Pass a minimum of 0 where a run of nulls can stand for many elements; there the budget
  // alone is the limit. Ten doubles, by contrast, need 80 bytes still unread.
  bool TakeElements(int32_t length, size_t minimumBytesEach) {
    if (length < 0 || static_cast<uint64_t>(length) > elementBudget_ ||
        (minimumBytesEach > 0 && static_cast<uint64_t>(length) * minimumBytesEach > Remaining())) {
      Fail(SaveError::BadLength, "array of " + std::to_string(length) + " elements does not fit the input");
      return false;
    }
    elementBudget_ -= static_cast<uint64_t>(length);
    return true;
  }

  bool ParsePrimitiveArray(int32_t& id) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    object.elementType.binaryType = NrbfBinaryType::Primitive;
    int32_t length;
    if (!Int32(id) || !NewObjectId(id) || !Int32(length) || !PrimitiveType(object.elementType.primitive)) return false;
    if (!TakeElements(length, PrimitiveSize(object.elementType.primitive))) return false;
    object.values.resize(static_cast<size_t>(length));
    for (auto& v : object.values)
      if (!Primitive(object.elementType.primitive, v)) return false;
    // No id needs reserving beforehand, unlike in ParseElements: primitives cannot define objects
    // while the array is being read.
    doc_.objects.emplace(id, std::move(object));
    return true;
  }

  bool ParseBinaryArray(int32_t& id, int depth) {
    NrbfObject object;
    object.kind = NrbfObject::Kind::Array;
    uint8_t shape;
    int32_t rank, length;
    if (!Int32(id) || !NewObjectId(id) || !Byte(shape) || !Int32(rank)) return false;
    if (shape != 0 || rank != 1) {
      Fail(SaveError::UnsupportedRecord, "array shape " + std::to_string(shape) + " of rank " + std::to_string(rank) +
                                             " (only single-dimension arrays are used)");
      return false;
    }
    if (!Int32(length) || !BinaryType(object.elementType)) return false;
    if (object.elementType.binaryType == NrbfBinaryType::PrimitiveArray) {
      Fail(SaveError::UnsupportedRecord, "arrays of arrays");
      return false;
    }
    if (!AdditionalInfo(object.elementType)) return false;
    const bool primitive = object.elementType.binaryType == NrbfBinaryType::Primitive;
    if (!TakeElements(length, primitive ? PrimitiveSize(object.elementType.primitive) : 0)) return false;
    return ParseElements(id, std::move(object), length, depth);
  }

  // The elements of array `id`, whose length the element budget has taken.
  bool ParseElements(int32_t id, NrbfObject object, int32_t length, int depth) {
    const bool primitive = object.elementType.binaryType == NrbfBinaryType::Primitive;
    // Holds the id while the elements are read, so an object inside the array cannot take it. The
    // finished array replaces this placeholder at the end.
    doc_.objects.emplace(id, NrbfObject{});
    object.values.resize(static_cast<size_t>(length));
    size_t i = 0;
    while (i < object.values.size()) {
      if (primitive) {
        if (!Primitive(object.elementType.primitive, object.values[i])) return false;
        ++i;
        continue;
      }
      uint8_t record;
      if (!Byte(record)) return false;
      if (record == kObjectNullMultiple256 || record == kObjectNullMultiple) {
        int32_t nulls;
        if (record == kObjectNullMultiple256) {
          uint8_t small;
          if (!Byte(small)) return false;
          nulls = small;
        } else if (!Int32(nulls)) {
          return false;
        }
        // A run may fill the array but not overshoot it: with 8 elements and 3 read, 5 nulls fit
        // and 6 are refused. A run of zero is refused too, so every pass of the loop advances i.
        if (nulls < 1 || static_cast<size_t>(nulls) > object.values.size() - i) {
          Fail(SaveError::BadLength, "run of " + std::to_string(nulls) + " nulls in an array with " +
                                         std::to_string(object.values.size() - i) + " elements left");
          return false;
        }
        i += static_cast<size_t>(nulls);  // the elements are already null
        continue;
      }
      if (!ParseReferenceOrObject(record, object.elementType, depth + 1, object.values[i])) return false;
      ++i;
    }
    doc_.objects[id] = std::move(object);
    return true;
  }

  // Primitive members have no record byte, all others do. Runs of nulls are not accepted for
  // members; each null member needs its own kObjectNull.
  bool ParseValue(const NrbfMemberType& type, int depth, NrbfValue& out) {
    if (type.binaryType == NrbfBinaryType::Primitive) return Primitive(type.primitive, out);
    uint8_t record;
    if (!Byte(record)) return false;
    return ParseReferenceOrObject(record, type, depth + 1, out);
  }

  // A member or element of a reference type: null, a reference, or the object inline.
  bool ParseReferenceOrObject(uint8_t record, const NrbfMemberType& type, int depth, NrbfValue& out) {
    while (record == kLibrary) {  // a library may be declared just before the first class that needs it
      if (!ParseLibrary() || !Byte(record)) return false;
    }
    if (record == kObjectNull) {
      out.kind = NrbfValue::Kind::Null;
      return true;
    }
    if (record == kMemberReference) {
      if (!Int32(out.objectId)) return false;
      if (out.objectId == 0) {
        Fail(SaveError::BadId, "reference to object 0");
        return false;
      }
      out.kind = NrbfValue::Kind::Object;
      // Noted for the check in Run, as the target may not have been read yet. An object may also
      // refer to itself or to one that encloses it, so code that follows the graph can meet
      // cycles.
      references_.push_back(out.objectId);
      return true;
    }
    const bool classRecord =
        record == kClassWithId || record == kClassWithMembersAndTypes || record == kSystemClassWithMembersAndTypes;
    const bool arrayRecord = record == kBinaryArray || record == kArraySinglePrimitive ||
                             record == kArraySingleObject || record == kArraySingleString;
    // Compares the declared type with the kind of record only; class names are not compared. Nulls
    // and references were handled above and are accepted for every reference type.
    bool fits = false;
    switch (type.binaryType) {
      case NrbfBinaryType::String:
        fits = record == kObjectString;
        break;
      case NrbfBinaryType::PrimitiveArray:
        fits = record == kArraySinglePrimitive;
        break;
      case NrbfBinaryType::StringArray:
        fits = record == kArraySingleString || record == kBinaryArray;
        break;
      case NrbfBinaryType::ObjectArray:
        fits = record == kArraySingleObject || record == kBinaryArray;
        break;
      case NrbfBinaryType::SystemClass:
      case NrbfBinaryType::Class:
        fits = classRecord || arrayRecord;
        break;
      case NrbfBinaryType::Object:
        if (record == kMemberPrimitiveTyped) {
          // A boxed primitive, stored in place with its type.
          NrbfPrimitive boxed;
          return PrimitiveType(boxed) && Primitive(boxed, out);
        }
        fits = classRecord || arrayRecord || record == kObjectString;
        break;
      // Leaves `fits` false: ParseValue and ParseElements read primitives themselves and do not
      // come here with this type.
      case NrbfBinaryType::Primitive:
        break;
    }
    if (!fits) {
      --pos_;
      Fail(SaveError::UnsupportedRecord, "record type " + std::to_string(record) + " where a value is expected");
      return false;
    }
    out.kind = NrbfValue::Kind::Object;
    return ParseObjectRecord(record, depth, out.objectId);
  }

  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  uint64_t elementBudget_;
  NrbfDocument doc_;
  // Maps the id of an object that brought its own layout to the index of that layout in
  // doc_.layouts.
  std::map<int32_t, size_t> metadata_;
  std::vector<int32_t> references_;
  SaveFailure failure_{SaveError::Truncated, ""};
};

}  // namespace

SaveResult<NrbfDocument> NrbfReader::Parse(std::span<const uint8_t> bytes) { return Parser(bytes).Run(); }
