#pragma once
// asl's floats as its DW, DD, DQ and DT store them: IEEE half, single and
// double precision and the x87 80-bit format, the highest byte first. A
// value the format cannot hold (too large, or no number) is refused; one
// too small for it becomes zero or a subnormal, as rounding gives.

#include <cstddef>
#include <cstdint>
#include <span>

namespace assembler {

/// The widths of the float formats: 2, 4, 8 and 10 bytes.
constexpr bool IsFloatSize(std::size_t size) { return size == 2 || size == 4 || size == 8 || size == 10; }

/// Writes real in the format of size bytes (IsFloatSize) to out, highest
/// byte first; false when the format cannot hold it.
bool EncodeFloat(long double real, std::size_t size, std::span<std::uint8_t> out);

}  // namespace assembler
