#pragma once
// Emits MS-NRBF records one by one. It knows the byte layout of each record
// and nothing of object graphs: the caller writes records in the order the
// class library's serializer would, which is what makes the output identical
// to that serializer's. Tests also use it to build hostile streams.
#include <cstdint>
#include <string_view>
#include <vector>

#include "game/persistence/nrbf_document.h"

class NrbfWriter {
 public:
  void Header(int32_t rootId, int32_t headerId = -1);
  void Library(int32_t id, std::string_view name);
  // ClassWithMembersAndTypes when layout.libraryId is set, else the system variant.
  // The member values follow, written by the caller in layout order.
  void ClassRecord(int32_t id, const NrbfClassLayout& layout);
  void ClassWithId(int32_t id, int32_t metadataId);
  void ObjectString(int32_t id, std::string_view text);
  void MemberReference(int32_t id);
  void ObjectNull();
  // ObjectNullMultiple256 below 256, ObjectNullMultiple from there.
  void NullRun(int32_t count);
  // A single-dimension BinaryArray; the elements follow.
  void BinaryArray(int32_t id, int32_t length, const NrbfMemberType& elementType);
  // ArraySinglePrimitive; the raw elements follow.
  void PrimitiveArray(int32_t id, int32_t length, NrbfPrimitive type);
  void MessageEnd();

  void Boolean(bool v);
  void Int32(int32_t v);
  void Single(float v);
  void Double(double v);
  void DateTime(uint64_t raw);
  void Byte(uint8_t v) { out_.push_back(v); }
  void String(std::string_view text);  // LengthPrefixedString

  const std::vector<uint8_t>& bytes() const { return out_; }
  std::vector<uint8_t> Take() { return std::move(out_); }

 private:
  void TypeInfo(const NrbfMemberType& type);
  void UInt64(uint64_t v);

  std::vector<uint8_t> out_;
};
