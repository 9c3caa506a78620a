#pragma once
// The control registers of the Z8: their Zilog names, their ORAX names and
// their addresses. Both directions translate the names with these rows, and
// ORAX_Z8 defines them for the dialects whose assemblers know none.

#include <cstddef>
#include <string_view>

namespace shell {

struct ControlRegister {
  std::string_view zilog;  // as a Zilog assembler names it
  std::string_view orax;   // as the ORAX notation names it
  unsigned char address;
};

inline constexpr ControlRegister kControlRegisters[] = {
    {"P0", "P0", 0x00},     {"P1", "P1", 0x01},     {"P2", "P2", 0x02},   {"P3", "P3", 0x03},
    {"SIO", "SIO", 0xF0},   {"TMR", "TMR", 0xF1},   {"T1", "T1", 0xF2},   {"PRE1", "PRE1", 0xF3},
    {"T0", "T0", 0xF4},     {"PRE0", "PRE0", 0xF5}, {"P2M", "P2M", 0xF6}, {"P3M", "P3M", 0xF7},
    {"P01M", "P01M", 0xF8}, {"IPR", "IPR", 0xF9},   {"IRQ", "IRQ", 0xFA}, {"IMR", "IMR", 0xFB},
    {"FLAGS", "F", 0xFC},   {"RP", "RP", 0xFD},     {"SPH", "SPH", 0xFE}, {"SPL", "SPL", 0xFF},
};
static_assert(std::size(kControlRegisters) <= 32, "one bit each in a 32-bit mask");

/// The row of the control register with that Zilog name (in capitals); nullptr when none.
constexpr const ControlRegister* ControlRegisterNamed(std::string_view zilog) {
  for (const ControlRegister& row : kControlRegisters)
    if (row.zilog == zilog) return &row;
  return nullptr;
}

}  // namespace shell
