#pragma once
// What can go wrong when a save file is read, decoded or written. Every
// public function of the persistence codec reports one of these instead of
// throwing, so a damaged file can never take the game down.
#include <string_view>

enum class SaveError {
  Truncated,          // the bytes end inside a record
  BadHeader,          // not a serialization stream header, or an unknown version
  UnsupportedRecord,  // a record kind or primitive type the save shapes never use
  BadLength,          // a length, count or rank that the remaining bytes cannot hold
  BadId,              // an object, library or metadata id that is zero, repeated or unknown
  DanglingReference,  // a reference to an object the stream never defines
  BadValue,           // a value outside its type's range (a bool of 2, a date past year 9999, bad UTF-8)
  TooDeep,            // nesting beyond what any save uses
  TrailingData,       // bytes after the end-of-message record
  UnexpectedShape,    // well-formed, but not the record the game writes
  BadJson,            // the JSON form of a save does not parse or has the wrong shape
  IoError,            // the file system refused
  ReadError,          // the file is there but its bytes cannot be had (no permission, an I/O error, no free
                      // descriptor): says nothing about its content, so it is not to be kept aside
};

// A stable lower-case name for log lines and test output.
std::string_view SaveErrorName(SaveError error);
