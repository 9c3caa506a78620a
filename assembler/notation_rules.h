#pragma once
// What the passes need to know of a notation, as data: the width it
// computes in and its operators, the register pointer assumed when a pass
// begins, whether names are compared as written, what a symbol not yet
// defined stands for in an early pass, and the few rules in which asl and
// the 16-bit notations part. One descriptor per notation, all here.

#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler/evaluate.h"
#include "assembler/instruction_table.h"
#include "assembler/operators.h"

namespace assembler {

struct NotationRules {
  std::string_view name;
  /// The integer width, as arithmetic.bits.
  std::uint8_t bits;
  Arithmetic arithmetic;
  /// The register pointer at the start of every pass: asl's is 0 (its
  /// ASSUME RP changes it); none where the notation writes working
  /// registers as such and a plain address is always a register address.
  std::optional<std::uint8_t> initialRp;
  /// Whether names are compared as written. The readers of ORAX and of the
  /// maker's notation hand names in capitals; asl's are compared with
  /// letters in any case.
  bool caseSensitive;
  /// What a symbol without a value stands for until it has one.
  ForwardGuess forwardGuess;
  /// The count of DS, the address of ORG and ALIGN and the condition of IF
  /// must be known in the first pass (asl: "expression must be evaluatable
  /// in first pass"); elsewhere they are computed again in every pass.
  bool layoutKnownInFirstPass;
  /// A label or constant defined again with the value it has is accepted
  /// (asl says "symbol double defined" all the same).
  bool sameValueAgain;
  Cpu cpu = Cpu::Z8601;
};

// ORAX and the maker's notation name no processor in the source: every
// instruction of the family is taken, HALT and STOP of the CMOS parts too.
inline constexpr NotationRules kOraxRules{
    "ORAX", 16, kOraxArithmetic, std::nullopt, true, ForwardGuess::Zero, false, true, Cpu::Z86C};
inline constexpr NotationRules kMakerRules{
    "Zilog", 16, kMakerArithmetic, std::nullopt, true, ForwardGuess::Zero, false, true, Cpu::Z86C};
inline constexpr NotationRules kAslRules{
    "asl", 64, kAslArithmetic, std::uint8_t{0}, false, ForwardGuess::Counter, true, false, Cpu::Z8601};

constexpr bool WidthAgrees(const NotationRules& rules) { return rules.bits == rules.arithmetic.bits; }
static_assert(WidthAgrees(kOraxRules) && WidthAgrees(kMakerRules) && WidthAgrees(kAslRules));

}  // namespace assembler
