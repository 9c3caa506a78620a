#pragma once
// Operands as a statement reader hands them to the matcher and the encoder:
// what the text says (a working register, an address, an immediate, ...),
// never which notation said it. The modes an instruction form takes, the
// table from a written form to the modes it can be, and the test for the
// working-register window that lets a plain address stand for a working
// register.

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>

namespace assembler {

/// What an instruction form takes in one operand position.
enum class Mode : std::uint8_t {
  None,  // no operand here
  r,     // working register, 4 bits
  R,     // register, 8 bits (a working register goes as E0h+n)
  Ir,    // indirect working register, 4 bits
  IR,    // indirect register, 8 bits
  rr,    // working register pair, 4 bits, even
  RR,    // register pair, 8 bits, even
  Irr,   // indirect working register pair, 4 bits, even
  IRR,   // indirect register pair, 8 bits, even
  Im,    // immediate byte
  Da,    // direct address, 16 bits
  Ra,    // relative address: the target, sent as its distance from the next instruction
  Xr,    // indexed: an offset and a working register
  Cc,    // condition code, 4 bits
};
inline constexpr std::size_t kModeCount = static_cast<std::size_t>(Mode::Cc) + 1;

/// The 4-bit forms: they take working registers only.
constexpr bool IsShortMode(Mode mode) {
  return mode == Mode::r || mode == Mode::Ir || mode == Mode::rr || mode == Mode::Irr;
}

/// The pair forms: the register number must be even.
constexpr bool IsPairMode(Mode mode) {
  return mode == Mode::rr || mode == Mode::RR || mode == Mode::Irr || mode == Mode::IRR;
}

/// The 8-bit register forms, which a working register reaches as E0h+n.
constexpr bool IsRegisterMode(Mode mode) {
  return mode == Mode::R || mode == Mode::IR || mode == Mode::RR || mode == Mode::IRR;
}

/// A set of modes, as a bit per mode.
struct ModeSet {
  std::uint16_t bits = 0;

  constexpr ModeSet() = default;
  constexpr ModeSet(std::initializer_list<Mode> modes) {
    for (Mode mode : modes) bits = static_cast<std::uint16_t>(bits | Bit(mode));
  }
  constexpr bool Has(Mode mode) const { return (bits & Bit(mode)) != 0; }

 private:
  static constexpr std::uint16_t Bit(Mode mode) {
    return static_cast<std::uint16_t>(1u << static_cast<unsigned>(mode));
  }
};

/// How an operand is written.
enum class Form : std::uint8_t {
  WorkingRegister,          // r5: value is the register number 0..15
  WorkingPair,              // rr4: value is the first register, even
  IndirectWorkingRegister,  // @r5
  IndirectWorkingPair,      // @rr4
  Address,                  // a number: register address, jump target, ...
  IndirectAddress,          // @30h
  Immediate,                // #5
  Indexed,                  // 8(r5): value is the offset, index the register
  Condition,                // NZ: value is the condition code 0..15
};
inline constexpr std::size_t kFormCount = static_cast<std::size_t>(Form::Condition) + 1;

/// What stands in front of a register address.
enum class Prefix : std::uint8_t {
  None,
  Long,     // `>`: the 8-bit register form, even inside the working-register window
  Working,  // `!`: the 4-bit working-register form, the low four bits of the address
};

/// One operand of a statement, destination first.
struct Operand {
  Form form = Form::Address;
  Prefix prefix = Prefix::None;
  /// The register number, address, immediate, condition code, or the offset
  /// of an indexed form.
  std::int64_t value = 0;
  /// The value read a symbol not yet defined in this pass: its range is not
  /// checked, the bits that fit are written.
  bool forward = false;
  /// Indexed forms only: the index register, written as a working register
  /// (r5) or as a register address (05h, which must lie in the window).
  Form indexForm = Form::WorkingRegister;
  std::int64_t index = 0;
  /// Where the operand begins in its line, 1-based, for the report.
  int column = 0;
};

/// The syntax half of "fits": the modes each written form can be. Address
/// and IndirectAddress reach their 4-bit modes only inside the window (see
/// InWorkingWindow) or with a `!`.
inline constexpr std::array<ModeSet, kFormCount> kFormModes = {{
    /* WorkingRegister */ {Mode::r, Mode::R},
    /* WorkingPair */ {Mode::rr, Mode::RR},
    /* IndirectWorkingRegister */ {Mode::Ir, Mode::IR},
    /* IndirectWorkingPair */ {Mode::Irr, Mode::IRR},
    /* Address */ {Mode::r, Mode::R, Mode::rr, Mode::RR, Mode::Da, Mode::Ra},
    /* IndirectAddress */ {Mode::Ir, Mode::IR, Mode::Irr, Mode::IRR},
    /* Immediate */ {Mode::Im},
    /* Indexed */ {Mode::Xr},
    /* Condition */ {Mode::Cc},
}};

constexpr ModeSet FormModes(Form form) { return kFormModes[static_cast<std::size_t>(form)]; }

/// The value half of "fits": whether a register address lies in the sixteen
/// registers the register pointer rp selects (rp & F0h .. +15), so that it
/// may be written as a working register. Without an rp (asl's ASSUME
/// RP:NOTHING) no address does.
constexpr bool InWorkingWindow(std::int64_t address, std::optional<std::uint8_t> rp) {
  if (!rp) return false;
  const std::int64_t base = *rp & 0xF0;
  return address >= base && address <= base + 15;
}

/// Where a written register address stands with respect to the window.
enum class Standing : std::uint8_t {
  Outside,   // outside the window, or written with `>`
  InWindow,  // inside the window, no prefix
  Forced,    // written with `!`
};

/// Where operand stands: only addresses (plain or indirect) can stand in
/// the window; every other form is Outside.
constexpr Standing StandingOf(const Operand& operand, std::optional<std::uint8_t> rp) {
  if (operand.form != Form::Address && operand.form != Form::IndirectAddress) return Standing::Outside;
  switch (operand.prefix) {
    case Prefix::Working: return Standing::Forced;
    case Prefix::Long: return Standing::Outside;
    case Prefix::None: break;
  }
  return InWorkingWindow(operand.value, rp) ? Standing::InWindow : Standing::Outside;
}

/// Whether an operand of this form, standing so, fits mode, before its value
/// is looked at (register numbers, even pairs). window: the instruction
/// form takes a plain address inside the window as a working register in
/// this position (asl decides that per instruction and position); a `!`
/// always makes one.
constexpr bool FitsMode(Form form, Standing standing, Mode mode, bool window) {
  if (!FormModes(form).Has(mode)) return false;
  const bool address = form == Form::Address || form == Form::IndirectAddress;
  if (address && IsShortMode(mode))
    return standing == Standing::Forced || (standing == Standing::InWindow && window);
  return true;
}

}  // namespace assembler
