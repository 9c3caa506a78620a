#include "assembler/float_formats.h"

#include <cmath>

namespace assembler {

namespace {

// The fields of an IEEE format: bits of exponent and of the stored fraction.
struct FloatFormat {
  int exponentBits;
  int fractionBits;
  bool explicitOne;  // the x87 format stores the integer bit of the mantissa
};

constexpr FloatFormat FormatOf(std::size_t size) {
  switch (size) {
    case 2: return {5, 10, false};
    case 4: return {8, 23, false};
    case 8: return {11, 52, false};
    default: break;
  }
  return {15, 63, true};
}

void PutBits(std::uint64_t high, std::uint64_t low, std::size_t size, std::span<std::uint8_t> out) {
  // high holds the bits above the lowest 64 (the x87 format's sign and exponent).
  for (std::size_t i = 0; i < size; ++i) {
    const std::size_t shift = (size - 1 - i) * 8;
    out[i] = static_cast<std::uint8_t>(shift >= 64 ? high >> (shift - 64) : low >> shift);
  }
}

}  // namespace

bool EncodeFloat(long double real, std::size_t size, std::span<std::uint8_t> out) {
  if (!IsFloatSize(size) || out.size() < size || std::isnan(real) || std::isinf(real)) return false;
  const FloatFormat format = FormatOf(size);
  const bool negative = std::signbit(real);
  const long double magnitude = std::fabs(real);
  const int bias = (1 << (format.exponentBits - 1)) - 1;
  const int maxExponent = (1 << format.exponentBits) - 1;
  std::uint64_t exponent = 0, fraction = 0;
  if (magnitude != 0) {
    int e = 0;
    const long double m = std::frexp(magnitude, &e);  // magnitude = m * 2^e, m in [0.5, 1)
    long long biased = e - 1 + bias;
    long double scaled = 0;
    if (biased >= 1) {
      scaled = std::rint(std::ldexp(m, format.fractionBits + 1));  // the mantissa with its one
      if (scaled >= std::ldexp(1.0L, format.fractionBits + 1)) {
        scaled = std::ldexp(scaled, -1);
        ++biased;
      }
      if (biased >= maxExponent) return false;
      const long double one = std::ldexp(1.0L, format.fractionBits);
      fraction = static_cast<std::uint64_t>(format.explicitOne ? scaled : scaled - one);
      exponent = static_cast<std::uint64_t>(biased);
    } else {
      // A subnormal: the fraction counts units of the smallest one.
      scaled = std::rint(std::ldexp(magnitude, bias - 1 + format.fractionBits));
      if (scaled >= std::ldexp(1.0L, format.fractionBits)) {
        exponent = 1;
        scaled -= format.explicitOne ? 0 : std::ldexp(1.0L, format.fractionBits);
      }
      fraction = static_cast<std::uint64_t>(scaled);
    }
  }
  const int fieldBits = format.fractionBits + (format.explicitOne ? 1 : 0);
  const std::uint64_t top = (negative ? std::uint64_t{1} << format.exponentBits : 0) | exponent;
  if (fieldBits >= 64) {
    PutBits(top, fraction, size, out);
  } else {
    PutBits(0, top << fieldBits | fraction, size, out);
  }
  return true;
}

}  // namespace assembler
