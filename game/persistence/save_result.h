#pragma once
// A value or the reason there is none. The persistence functions return this
// so callers decide what a failure means (default state, file kept aside, ...).
#include <string>
#include <utility>
#include <variant>

#include "game/persistence/save_error.h"

struct SaveFailure {
  SaveError code;
  std::string message;  // says what and where ("at byte 812: ..."), for the log
};

template <typename T>
class SaveResult {
 public:
  SaveResult(T value) : state_(std::move(value)) {}                // NOLINT: implicit on purpose
  SaveResult(SaveFailure failure) : state_(std::move(failure)) {}  // NOLINT

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  // Only valid when ok().
  T& value() { return std::get<0>(state_); }
  const T& value() const { return std::get<0>(state_); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }

  // Only valid when !ok().
  const SaveFailure& failure() const { return std::get<1>(state_); }
  SaveError error() const { return failure().code; }
  const std::string& message() const { return failure().message; }

 private:
  std::variant<T, SaveFailure> state_;
};

// For operations that produce nothing but success or a failure.
struct SaveDone {};
using SaveStatus = SaveResult<SaveDone>;
