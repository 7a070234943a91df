#pragma once
// The coroutine library types under one name. Older standard libraries (the
// browser toolchain's among them) ship them only as a technical
// specification, in std::experimental; the compiler looks there too.
#if __has_include(<coroutine>)
#include <coroutine>
namespace engine::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace engine::coro
#else
#include <experimental/coroutine>
namespace engine::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace engine::coro
#endif
