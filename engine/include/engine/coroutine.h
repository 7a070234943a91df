#pragma once
// The coroutine library types under one name. Older standard libraries (the
// browser toolchain's among them) keep them only in std::experimental, where
// the compiler looks for them too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
#if defined(__clang__)
// That older place is the only one such a library has; the compiler's note
// that newer ones moved would be the same for every routine.
#pragma clang diagnostic ignored "-Wdeprecated-experimental-coroutine"
#endif
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
