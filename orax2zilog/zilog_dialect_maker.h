/*
 * Describes one output dialect purely as compile-time data: an operator table, a quoting function,
 * and the spelling and directive rows. The operator table feeds the spelling, and DialectOf joins
 * the spelling and the directives into the one descriptor that the translation code works from.
 * Nothing here changes at run time.
 */
#pragma once
// The dialect zilog: the processor maker's assembler and the ones that
// follow it. Included only by zilog_dialects.cc, which lists it.

#include <array>
#include <string_view>

#include "orax2zilog/expression_reader.h"
#include "orax2zilog/zilog_dialect.h"
#include "shell/text.h"

namespace orax2zilog::maker_dialect {

// Two ORAX operators may share a spelling: both "/" and .DIV. come out as "/". "^" is OR here,
// while the asl table writes it for "**", so rows cannot be copied between the dialects unchecked.
inline constexpr auto kOperators = std::to_array<OperatorRow>({
    UnaryOperator("+", "+"),
    UnaryOperator("-", "-"),
    UnaryOperator(".NOT.", "\\"),
    BinaryOperator("+", "+"),
    BinaryOperator("-", "-"),
    BinaryOperator("**", "**"),
    BinaryOperator("*", "*"),
    BinaryOperator("/", "/"),
    BinaryOperator(".OR.", "^"),
    BinaryOperator(".EQ.", "="),
    BinaryOperator(".NE.", ".NE."),
    BinaryOperator(".LT.", "<"),
    BinaryOperator(".LE.", ".LE."),
    BinaryOperator(".GT.", ">"),
    BinaryOperator(".GE.", ".GE."),
    BinaryOperator(".HI.", ".UGT."),
    BinaryOperator(".LO.", ".ULT."),
    BinaryOperator(".SR.", ".SHR."),
    BinaryOperator(".SL.", ".SHL."),
    BinaryOperator(".RR.", ".RR."),
    BinaryOperator(".RL.", ".RL."),
    BinaryOperator(".DIV.", "/"),
    BinaryOperator(".MOD.", ".MOD."),
    BinaryOperator(".AND.", "&"),
    BinaryOperator(".XOR.", ".XOR."),
});

// 'x', 'AB', 'it''s': the quote doubled inside.
inline std::size_t WriteQuoted(shell::TextBuffer& to, std::string_view text, bool&) {
  // The flag stays untouched, so a constant of any length has a form here; asl's version sets it
  // above two characters.
  return shell::AppendRequoted(to, text, '\'');
}

inline constexpr ZilogSpelling kSpelling{
    .operators = kOperators,
    .operatorIndex = IndexOperators(kOperators),
    .locationCounter = "$",
    .binarySuffix = 'B',
    .octalSuffix = 'Q',
    .hexSuffix = 'H',
    .writeQuoted = WriteQuoted,
    .regrouped = false,
    .noOperatorForm = shell::ErrorNumber::IllegalSymbolInExpression,
};

// With longestDataLine 0, BeginItem breaks a string's DB line only at 21 characters. The repeat
// row turns count 5 and value 0 into "5 x 0".
inline constexpr ZilogDirectives kDirectives{
    .condition = "COND",
    .endCondition = "ENDC",
    .storage = "DEFS",
    .longData = "DL",
    .eject = "*EJECT",
    .heading = "*HEADING",
    .headingStops = "\"",
    .repeat = {"", " x ", ""},
    .longestDataLine = 0,
    .startLabelAsOperand = false,
    .slashInPaths = false,
    .labelColon = false,
    .labelJoinsCopiedStatement = false,
    .passedThroughReported = false,
    .computedRegistersReported = false,
    .macrosReported = false,
    .questionMarkRenamed = false,
    .controlRegistersDefined = false,
    .ifNotDefined = "",
    .cpuWord = "",
    .defaultCpu = "",
    .cmosCpu = "",
    .afterCpu = "",
};

// The empty braces are the processor list, in keeping with the empty cpuWord.
inline constexpr ZilogDialect kDialect = DialectOf<kSpelling, kDirectives>(
    {"zilog", "the maker's assembler and those that follow it"}, {}, assembler::MakerNotation);

}  // namespace orax2zilog::maker_dialect
