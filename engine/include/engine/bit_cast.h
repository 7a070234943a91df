#pragma once
// std::bit_cast for every standard library the game is built with: the
// browser's (libc++ 13) has no <bit> bit_cast yet, while both compilers
// have the builtin it is made of.
#include <type_traits>

namespace engine {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

}  // namespace engine
