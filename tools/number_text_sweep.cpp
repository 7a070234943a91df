// Prints the number texts and readings of a seeded sweep, one line each, so
// the native build (the standard library's) and the browser build (the
// replacement, on the browser's C library) can be compared line by line.
// tools/number_text_check.sh builds and compares both.
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "engine/number_text.h"

namespace nt = engine::number_text;

template <class To, class From>
To BitCast(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

// errno values differ between C libraries; the meaning is compared.
int Ec(std::errc e) {
  return e == std::errc() ? 0 : e == std::errc::invalid_argument ? 1 : e == std::errc::result_out_of_range ? 2 : 3;
}

int main() {
  std::mt19937_64 random(20261224);
  char b[512];
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = random();
    const double d = i % 2 ? BitCast<double>(bits) : static_cast<double>(bits % 100000000000) / 100.0;
    const float f = BitCast<float>(static_cast<uint32_t>(bits >> 16));
    std::string line;
    auto add = [&](std::to_chars_result r) {
      line.append(b, r.ptr);
      line += ' ';
    };
    add(nt::ToChars(b, b + sizeof b, d));
    add(nt::ToChars(b, b + sizeof b, f));
    add(nt::ToChars(b, b + sizeof b, d, std::chars_format::scientific));
    add(nt::ToChars(b, b + sizeof b, d, std::chars_format::scientific, 14));
    const double whole = static_cast<double>(bits >> (bits % 64));
    add(nt::ToChars(b, b + sizeof b, whole, std::chars_format::fixed));
    // Reading: a digit string of some length and exponent.
    std::string text = bits % 4 == 0 ? "-" : "";
    for (int k = 0; k < 1 + static_cast<int>(bits % 23); ++k) text += static_cast<char>('0' + (bits >> (k * 2)) % 10);
    if (bits % 3) text += "e" + std::to_string(static_cast<int>(bits % 761) - 380);
    double rd = -7.25;
    float rf = -7.25f;
    const auto pd = nt::FromChars(text.data(), text.data() + text.size(), rd);
    const auto pf = nt::FromChars(text.data(), text.data() + text.size(), rf);
    std::printf("%s%s %d %d %016" PRIx64 " %d %d %08" PRIx32 "\n", line.c_str(), text.c_str(), Ec(pd.ec),
                static_cast<int>(pd.ptr - text.data()), BitCast<uint64_t>(rd), Ec(pf.ec),
                static_cast<int>(pf.ptr - text.data()), BitCast<uint32_t>(rf));
  }
}
