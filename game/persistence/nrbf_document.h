#pragma once
// The object graph of one decoded MS-NRBF stream, as plain data: class
// records with named members, strings and single-dimension arrays, all keyed
// by their object id. Nothing here is ever turned into a live type; the save
// and legacy decoders read the graph by member name and check its shape.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The primitive types the save shapes use; the reader refuses the others.
enum class NrbfPrimitive : uint8_t { Boolean = 1, Double = 6, Int32 = 8, Single = 11, DateTime = 13 };

// How a member is typed in its class record (the format's BinaryTypeEnumeration).
enum class NrbfBinaryType : uint8_t { Primitive = 0, String = 1, SystemClass = 3, Class = 4, PrimitiveArray = 7 };

struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
  NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive and PrimitiveArray
  std::string className;                            // SystemClass and Class
  int32_t libraryId = 0;                            // Class
};

// One member or array element: 16 bytes, as arrays may hold many of them.
// Only the field that `kind` names is meaningful.
struct NrbfValue {
  enum class Kind : uint8_t { Null, Boolean, Int32, Single, Double, DateTime, Object };
  Kind kind = Kind::Null;
  union {
    uint64_t dateTimeRaw = 0;
    bool boolean;
    int32_t int32;
    float single;
    double real;
    int32_t objectId;  // Object: inline records and references alike name their target by id
  };
};

// Member names and types, shared by every object of a class (ClassWithId reuses them).
struct NrbfClassLayout {
  std::string name;
  int32_t libraryId = 0;  // 0 for classes of the system library
  std::vector<std::string> memberNames;
  std::vector<NrbfMemberType> memberTypes;
};

struct NrbfObject {
  enum class Kind : uint8_t { Class, String, Array };
  Kind kind = Kind::Class;
  size_t layout = 0;                // Class: index into NrbfDocument::layouts
  std::vector<NrbfValue> values;    // Class: members in layout order; Array: elements
  std::string text;                 // String
  NrbfMemberType elementType;       // Array: element type (Primitive, String, SystemClass or Class)
};

struct NrbfDocument {
  int32_t rootId = 0;
  std::map<int32_t, std::string> libraries;
  std::vector<NrbfClassLayout> layouts;
  std::map<int32_t, NrbfObject> objects;

  const NrbfObject* Find(int32_t id) const {
    auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
  }
};

