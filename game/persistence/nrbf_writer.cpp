/*
 * Appends every record to one growing buffer. Each record method writes its record type byte first
 * and then its fields, mostly through Int32, String and Byte. Values written directly, such as
 * Boolean or Double, carry no type byte, because the layout or array header before them already
 * declares it. Ids, counts and lengths are written as given, so the caller must keep them in step
 * with what follows.
 */
#include "game/persistence/nrbf_writer.h"

#include <cstring>

void NrbfWriter::Header(int32_t rootId, int32_t headerId) {
  Byte(0);
  Int32(rootId);
  Int32(headerId);
  // The format's major and minor version, 1 and 0.
  Int32(1);
  Int32(0);
}

void NrbfWriter::Library(int32_t id, std::string_view name) {
  Byte(12);
  Int32(id);
  String(name);
}

void NrbfWriter::ClassRecord(int32_t id, const NrbfClassLayout& layout) {
  // This test and the one at the end must agree: record type 5 ends with a library id, type 4 has
  // none.
  Byte(layout.libraryId != 0 ? 5 : 4);
  Int32(id);
  String(layout.name);
  Int32(static_cast<int32_t>(layout.memberNames.size()));
  for (const auto& name : layout.memberNames) String(name);
  // All type bytes come before any extra type information, so these two loops cannot be merged.
  for (const auto& type : layout.memberTypes) Byte(static_cast<uint8_t>(type.binaryType));
  for (const auto& type : layout.memberTypes) TypeInfo(type);
  if (layout.libraryId != 0) Int32(layout.libraryId);
}

void NrbfWriter::ClassWithId(int32_t id, int32_t metadataId) {
  Byte(1);
  Int32(id);
  Int32(metadataId);
}

void NrbfWriter::ObjectString(int32_t id, std::string_view text) {
  Byte(6);
  Int32(id);
  String(text);
}

void NrbfWriter::MemberReference(int32_t id) {
  Byte(9);
  Int32(id);
}

void NrbfWriter::ObjectNull() { Byte(10); }

void NrbfWriter::NullRun(int32_t count) {
  // A count of 255 takes two bytes in all and 256 takes five. The count must not be negative,
  // since the short form would cut it to one byte.
  if (count < 256) {
    Byte(13);
    Byte(static_cast<uint8_t>(count));
  } else {
    Byte(14);
    Int32(count);
  }
}

void NrbfWriter::BinaryArray(int32_t id, int32_t length, const NrbfMemberType& elementType) {
  Byte(7);
  Int32(id);
  Byte(0);  // single-dimension, zero-based
  // The rank; one dimension means exactly one length follows.
  Int32(1);
  Int32(length);
  Byte(static_cast<uint8_t>(elementType.binaryType));
  TypeInfo(elementType);
}

void NrbfWriter::PrimitiveArray(int32_t id, int32_t length, NrbfPrimitive type) {
  Byte(15);
  Int32(id);
  Int32(length);
  Byte(static_cast<uint8_t>(type));
}

void NrbfWriter::MessageEnd() { Byte(11); }

void NrbfWriter::Boolean(bool v) { Byte(v ? 1 : 0); }

void NrbfWriter::Int32(int32_t v) {
  const auto u = static_cast<uint32_t>(v);
  // Low byte first whatever the host's byte order: 258 becomes 02 01 00 00.
  for (int i = 0; i < 4; ++i) Byte(static_cast<uint8_t>(u >> (8 * i)));
}

void NrbfWriter::Single(float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, 4);
  Int32(static_cast<int32_t>(bits));
}

void NrbfWriter::Double(double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, 8);
  UInt64(bits);
}

void NrbfWriter::DateTime(uint64_t raw) { UInt64(raw); }

void NrbfWriter::UInt64(uint64_t v) {
  for (int i = 0; i < 8; ++i) Byte(static_cast<uint8_t>(v >> (8 * i)));
}

void NrbfWriter::String(std::string_view text) {
  auto length = static_cast<uint32_t>(text.size());
  // Seven bits go out per byte, lowest first, with the high bit set while more follow: length 300
  // becomes AC 02. The body runs at least once, so an empty string still writes its zero length.
  // The length counts bytes, not characters.
  do {
    uint8_t b = length & 0x7F;
    length >>= 7;
    if (length != 0) b |= 0x80;
    Byte(b);
  } while (length != 0);
  out_.insert(out_.end(), text.begin(), text.end());
}

void NrbfWriter::TypeInfo(const NrbfMemberType& type) {
  switch (type.binaryType) {
    case NrbfBinaryType::Primitive:
    case NrbfBinaryType::PrimitiveArray:
      Byte(static_cast<uint8_t>(type.primitive));
      break;
    case NrbfBinaryType::SystemClass:
      String(type.className);
      break;
    case NrbfBinaryType::Class:
      String(type.className);
      Int32(type.libraryId);
      break;
    case NrbfBinaryType::String:
    case NrbfBinaryType::Object:
    case NrbfBinaryType::ObjectArray:
    case NrbfBinaryType::StringArray:
      break;
  }
}
