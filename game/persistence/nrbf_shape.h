#pragma once
// Reads a decoded NRBF graph by type and member name, checking as it goes that
// each object is what the caller expects. The first mismatch is kept as the
// failure and later reads return neutral values, so decoders read a whole
// record straight through and test failed() once at the end.
#include <optional>
#include <string>
#include <string_view>

#include "game/persistence/nrbf_document.h"
#include "game/persistence/save_result.h"

class NrbfShape {
 public:
  explicit NrbfShape(const NrbfDocument& doc) : doc_(doc) {}

  bool failed() const { return failure_.has_value(); }
  const SaveFailure& failure() const { return *failure_; }
  void Fail(std::string_view path, const std::string& what);

  const NrbfDocument& document() const { return doc_; }
  const NrbfClassLayout& LayoutOf(const NrbfObject& object) const { return doc_.layouts[object.layout]; }
  // Name of the library of a class object, empty for system classes.
  std::string LibraryOf(const NrbfObject& object) const;

  const NrbfObject* Root();
  // The class object `value` names, which must be of class `typeName`; a null
  // value is refused unless `nullable`, and then returns null without failing.
  const NrbfObject* Class(const NrbfValue& value, std::string_view typeName, std::string_view path,
                          bool nullable = false);
  // The array object `value` names; null as for Class.
  const NrbfObject* Array(const NrbfValue& value, std::string_view path, bool nullable = false);
  // The text of a string value; nullopt for a null value.
  std::optional<std::string> Text(const NrbfValue& value, std::string_view path);

  // A member by name with its declared type checked.
  const NrbfValue* Member(const NrbfObject& object, std::string_view name, NrbfBinaryType type, std::string_view path);
  // A member typed as any class, system or not (serializers differ on generic
  // system types instantiated with user types).
  const NrbfValue* ClassMember(const NrbfObject& object, std::string_view name, std::string_view path);
  const NrbfValue* PrimitiveMember(const NrbfObject& object, std::string_view name, NrbfPrimitive type,
                                   std::string_view path);
  int32_t Int32(const NrbfObject& object, std::string_view name, std::string_view path);
  float Single(const NrbfObject& object, std::string_view name, std::string_view path);
  double Double(const NrbfObject& object, std::string_view name, std::string_view path);
  bool Boolean(const NrbfObject& object, std::string_view name, std::string_view path);
  uint64_t DateTime(const NrbfObject& object, std::string_view name, std::string_view path);

 private:
  const NrbfDocument& doc_;
  std::optional<SaveFailure> failure_;
};
