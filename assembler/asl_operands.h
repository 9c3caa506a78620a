#pragma once
// asl's Z8 operands, read into what the matcher takes: r0-r15 and rr0-rr14
// (working registers and pairs), @ in front (indirect), # (immediate),
// offset(rN) (indexed), the condition codes of JP and JR, ! (a working
// register by its address) and > (the long register form) in front of an
// address, and any other expression as an address.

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

/// Reads one operand; condition: the position takes a condition code. An
/// error leaves error set.
OperandExpression ReadAslOperand(AslField field, bool condition, AslExpressionReader& expressions,
                                 const AslNumberForms& forms, AslReadError& error);

}  // namespace assembler
