/*
 * Maps each SaveError to a fixed text; the returned view points at a string literal, so it stays
 * valid for the whole run.
 */
#include "game/persistence/save_error.h"

std::string_view SaveErrorName(SaveError error) {
  // There is no default case, so a compiler can warn when a new enumerator lacks a name; a value
  // outside the enumeration falls through to unknown.
  switch (error) {
    case SaveError::Truncated:
      return "truncated";
    case SaveError::BadHeader:
      return "bad header";
    case SaveError::UnsupportedRecord:
      return "unsupported record";
    case SaveError::BadLength:
      return "bad length";
    case SaveError::BadId:
      return "bad id";
    case SaveError::DanglingReference:
      return "dangling reference";
    case SaveError::BadValue:
      return "bad value";
    case SaveError::TooDeep:
      return "too deep";
    case SaveError::TrailingData:
      return "trailing data";
    case SaveError::UnexpectedShape:
      return "unexpected shape";
    case SaveError::BadJson:
      return "bad json";
    case SaveError::IoError:
      return "i/o error";
    case SaveError::ReadError:
      return "read error";
  }
  return "unknown";
}
