#pragma once
// asl's Z8 operands, read into what the matcher takes: r0-r15 and rr0-rr14
// (working registers and pairs), @ in front (indirect), # (immediate),
// offset(rN) (indexed), the condition codes of JP and JR, ! (a working
// register by its address) and > (the long register form) in front of an
// address, and any other expression as an address.

#include <cstdint>
#include <optional>
#include <string_view>

#include "assembler/asl_expression_reader.h"
#include "assembler/asl_lines.h"
#include "assembler/program.h"

namespace assembler {

/// The code of a condition name (F, LT, ..., EQ, ULT, NE, UGE), letters in
/// any case; none for another word.
std::optional<int> AslCondition(std::string_view word);

/// The number of a working register rN (0-15) or pair rrN (any N to 15,
/// the matcher wants it even); none when word is neither.
std::optional<int> AslWorkingRegister(std::string_view word, bool pair);

/// The code of the register word names as a value (value.h's
/// RegisterValue): a working register's number, a pair's plus
/// kRegisterPair; none when word names neither.
std::optional<std::int64_t> AslRegisterCode(std::string_view word);

/// What the operand reader asks of the statement reader: the names the
/// source made registers (x EQU r1, x REG r3), and what it knows while
/// reading, to tell offset(index) from a parenthesized value.
class AslRegisterAliases {
 public:
  virtual ~AslRegisterAliases() = default;
  /// A name's register as written, or none.
  virtual std::optional<std::string_view> Find(std::string_view name) const = 0;
  /// The integer of ref as known while reading, or none.
  virtual std::optional<std::int64_t> KnownAddress(ExpressionRef ref) = 0;
  /// The register pointer ASSUME set, when known.
  virtual std::optional<std::uint8_t> KnownRp() const = 0;
  /// Whether name is a FUNCTION of the source.
  virtual bool IsFunction(std::string_view name) const = 0;
};

/// Reads one operand; condition: the position takes a condition code. An
/// error leaves error set.
OperandExpression ReadAslOperand(AslField field, bool condition, AslExpressionReader& expressions,
                                 const AslNumberForms& forms, AslRegisterAliases* aliases,
                                 AslReadError& error);

}  // namespace assembler
