#pragma once
// The object graph of one decoded MS-NRBF stream, as plain data: class
// records with named members, strings and single-dimension arrays, all keyed
// by their object id. Nothing here is ever turned into a live type; the save
// and legacy decoders read the graph by member name and check its shape.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The format's primitive types that data can hold. The save shapes use only
// Boolean, Double, Int32, Single and DateTime; the others are read so that
// objects the game does not look into (a dictionary's comparer, which may be
// any class) can be passed over.
enum class NrbfPrimitive : uint8_t {
  Boolean = 1,
  Byte = 2,
  Char = 3,
  Decimal = 5,
  Double = 6,
  Int16 = 7,
  Int32 = 8,
  Int64 = 9,
  SByte = 10,
  Single = 11,
  TimeSpan = 12,
  DateTime = 13,
  UInt16 = 14,
  UInt32 = 15,
  UInt64 = 16,
};

// How a member is typed in its class record (the format's BinaryTypeEnumeration).
enum class NrbfBinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

struct NrbfMemberType {
  NrbfBinaryType binaryType = NrbfBinaryType::Primitive;
  NrbfPrimitive primitive = NrbfPrimitive::Int32;  // Primitive and PrimitiveArray
  std::string className;                           // SystemClass and Class
  int32_t libraryId = 0;                           // Class
};

// One member or array element: 16 bytes, as arrays may hold many of them.
// Only the field that `kind` names is meaningful.
struct NrbfValue {
  // Other: a primitive of a type no save shape reads; integers keep their
  // bits in `otherBits`, a char or a decimal keeps nothing.
  enum class Kind : uint8_t { Null, Boolean, Int32, Single, Double, DateTime, Object, Other };
  Kind kind = Kind::Null;
  union {
    uint64_t dateTimeRaw = 0;
    uint64_t otherBits;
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
  size_t layout = 0;              // Class: index into NrbfDocument::layouts
  std::vector<NrbfValue> values;  // Class: members in layout order; Array: elements
  std::string text;               // String
  NrbfMemberType elementType;     // Array: element type (Primitive, String, SystemClass or Class)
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
