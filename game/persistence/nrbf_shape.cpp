/*
 * Resolves values and members of a decoded document and turns the first mismatch into the stored
 * failure. Class, Array and Text follow a value's object id into the document and check the kind
 * of object found there. Member, ClassMember and PrimitiveMember instead search an object's layout
 * by name and return the value at the same index. The typed readers from Int32 to DateTime go
 * through PrimitiveMember and replace its null with zero or false. A null or zero alone does not
 * show that something went wrong; failed() does.
 */
#include "game/persistence/nrbf_shape.h"

void NrbfShape::Fail(std::string_view path, const std::string& what) {
  // Later mismatches are dropped, so the report keeps the place where reading first went wrong,
  // for example "root: not a class record".
  if (!failure_) failure_ = SaveFailure{SaveError::UnexpectedShape, std::string(path) + ": " + what};
}

std::string NrbfShape::LibraryOf(const NrbfObject& object) const {
  const int32_t id = LayoutOf(object).libraryId;
  // An id missing from the library table also gives an empty string, so an empty result alone does
  // not prove a system class.
  if (id == 0) return {};
  auto it = doc_.libraries.find(id);
  return it == doc_.libraries.end() ? std::string() : it->second;
}

// Runs without looking at failed() first and accepts any class, so checking the root's class name
// is left to the caller.
const NrbfObject* NrbfShape::Root() {
  const NrbfObject* root = doc_.Find(doc_.rootId);
  if (root == nullptr || root->kind != NrbfObject::Kind::Class) {
    Fail("root", "not a class record");
    return nullptr;
  }
  return root;
}

const NrbfObject* NrbfShape::Class(const NrbfValue& value, std::string_view typeName, std::string_view path,
                                   bool nullable) {
  if (failed()) return nullptr;
  if (value.kind == NrbfValue::Kind::Null) {
    if (!nullable) Fail(path, "is null");
    return nullptr;
  }
  // A value that is no object and an id the document does not know both end as nullptr here, and
  // so share one failure below.
  const NrbfObject* object = value.kind == NrbfValue::Kind::Object ? doc_.Find(value.objectId) : nullptr;
  if (object == nullptr || object->kind != NrbfObject::Kind::Class) {
    Fail(path, "is not a class record");
    return nullptr;
  }
  // The name must match in full; a derived or differently qualified class name is refused.
  if (LayoutOf(*object).name != typeName) {
    Fail(path, "is a " + LayoutOf(*object).name + ", expected " + std::string(typeName));
    return nullptr;
  }
  return object;
}

// Checks only that the object is an array; its element type and length remain for the caller to
// check.
const NrbfObject* NrbfShape::Array(const NrbfValue& value, std::string_view path, bool nullable) {
  if (failed()) return nullptr;
  if (value.kind == NrbfValue::Kind::Null) {
    if (!nullable) Fail(path, "is null");
    return nullptr;
  }
  const NrbfObject* object = value.kind == NrbfValue::Kind::Object ? doc_.Find(value.objectId) : nullptr;
  if (object == nullptr || object->kind != NrbfObject::Kind::Array) {
    Fail(path, "is not an array");
    return nullptr;
  }
  return object;
}

std::optional<std::string> NrbfShape::Text(const NrbfValue& value, std::string_view path) {
  // A null string is not a failure here, unlike a null in Class or Array without nullable.
  if (failed() || value.kind == NrbfValue::Kind::Null) return std::nullopt;
  const NrbfObject* object = value.kind == NrbfValue::Kind::Object ? doc_.Find(value.objectId) : nullptr;
  if (object == nullptr || object->kind != NrbfObject::Kind::String) {
    Fail(path, "is not a string");
    return std::nullopt;
  }
  return object->text;
}

const NrbfValue* NrbfShape::Member(const NrbfObject& object, std::string_view name, NrbfBinaryType type,
                                   std::string_view path) {
  if (failed()) return nullptr;
  const NrbfClassLayout& layout = LayoutOf(object);
  // memberNames, memberTypes and the object's values run in parallel, so the index found in the
  // layout also picks the value. The first member with the name decides.
  for (size_t i = 0; i < layout.memberNames.size(); ++i) {
    if (layout.memberNames[i] != name) continue;
    if (layout.memberTypes[i].binaryType != type) {
      Fail(path, "member " + std::string(name) + " of " + layout.name + " has the wrong type");
      return nullptr;
    }
    return &object.values[i];
  }
  Fail(path, layout.name + " has no member " + std::string(name));
  return nullptr;
}

const NrbfValue* NrbfShape::ClassMember(const NrbfObject& object, std::string_view name, std::string_view path) {
  if (failed()) return nullptr;
  const NrbfClassLayout& layout = LayoutOf(object);
  for (size_t i = 0; i < layout.memberNames.size(); ++i) {
    if (layout.memberNames[i] != name) continue;
    const NrbfBinaryType type = layout.memberTypes[i].binaryType;
    if (type == NrbfBinaryType::SystemClass || type == NrbfBinaryType::Class) return &object.values[i];
  }
  // Reached only when no member of that name has a class type, so this call cannot succeed: it
  // records either a wrong type or a missing member.
  return Member(object, name, NrbfBinaryType::SystemClass, path);  // names the failure
}

const NrbfValue* NrbfShape::PrimitiveMember(const NrbfObject& object, std::string_view name, NrbfPrimitive type,
                                            std::string_view path) {
  const NrbfValue* value = Member(object, name, NrbfBinaryType::Primitive, path);
  if (value == nullptr) return nullptr;
  const NrbfClassLayout& layout = LayoutOf(object);
  // Member returns a pointer into object.values, so the distance from its start is the member's
  // index: the third value gives 2. This would break if Member returned a pointer to a copy.
  const size_t index = static_cast<size_t>(value - object.values.data());
  // Nothing is converted: a Double member asked for as Single fails here.
  if (layout.memberTypes[index].primitive != type) {
    Fail(path, "member " + std::string(name) + " of " + layout.name + " has the wrong primitive type");
    return nullptr;
  }
  return value;
}

int32_t NrbfShape::Int32(const NrbfObject& object, std::string_view name, std::string_view path) {
  const NrbfValue* v = PrimitiveMember(object, name, NrbfPrimitive::Int32, path);
  return v != nullptr ? v->int32 : 0;
}

float NrbfShape::Single(const NrbfObject& object, std::string_view name, std::string_view path) {
  const NrbfValue* v = PrimitiveMember(object, name, NrbfPrimitive::Single, path);
  return v != nullptr ? v->single : 0.0f;
}

double NrbfShape::Double(const NrbfObject& object, std::string_view name, std::string_view path) {
  const NrbfValue* v = PrimitiveMember(object, name, NrbfPrimitive::Double, path);
  return v != nullptr ? v->real : 0.0;
}

bool NrbfShape::Boolean(const NrbfObject& object, std::string_view name, std::string_view path) {
  const NrbfValue* v = PrimitiveMember(object, name, NrbfPrimitive::Boolean, path);
  return v != nullptr && v->boolean;
}

uint64_t NrbfShape::DateTime(const NrbfObject& object, std::string_view name, std::string_view path) {
  const NrbfValue* v = PrimitiveMember(object, name, NrbfPrimitive::DateTime, path);
  return v != nullptr ? v->dateTimeRaw : 0;
}
