#pragma once
// The dialect asl: the Macro Assembler AS. Included only by
// zilog_dialects.cc, which lists it.

#include <array>
#include <string_view>

#include "orax2zilog/expression_reader.h"
#include "orax2zilog/zilog_dialect.h"
#include "shell/operator_ranks.h"
#include "shell/text.h"

namespace orax2zilog::asl_dialect {

// The ranks come from asl's rows in shell/operator_ranks.h; ~ and the signs
// bind tighter, but a sign may not follow another operator. asl computes in
// 64 bits and knows no rotation and no unsigned comparison.
inline constexpr OperatorRow kOperatorRows[] = {
    UnaryOperator("+", "+"),
    UnaryOperator("-", "-"),
    UnaryOperator(".NOT.", "~"),
    BinaryOperator("+", "+"),
    BinaryOperator("-", "-"),
    BinaryOperator("**", "^"),
    BinaryOperator("*", "*"),
    BinaryOperator("/", "/", OperandForm::BothCut),
    BinaryOperator(".OR.", "|"),
    BinaryOperator(".EQ.", "=", OperandForm::BothCut),
    BinaryOperator(".NE.", "<>", OperandForm::BothCut),
    BinaryOperator(".LT.", "<", OperandForm::SignedCut),
    BinaryOperator(".LE.", "<=", OperandForm::SignedCut),
    BinaryOperator(".GT.", ">", OperandForm::SignedCut),
    BinaryOperator(".GE.", ">=", OperandForm::SignedCut),
    BinaryOperator(".HI.", ">", OperandForm::BothCut),
    BinaryOperator(".LO.", "<", OperandForm::BothCut),
    BinaryOperator(".SR.", ">>", OperandForm::LeftCut),
    BinaryOperator(".SL.", "<<"),
    BinaryOperator(".RR.", ""),
    BinaryOperator(".RL.", ""),
    BinaryOperator(".DIV.", "/", OperandForm::BothCut),
    BinaryOperator(".MOD.", "#", OperandForm::BothCut),
    BinaryOperator(".AND.", "&"),
    BinaryOperator(".XOR.", "!"),
};
inline constexpr auto kOperators = WithRanks(kOperatorRows, shell::kAslOperatorRanks);

// 'x' with backslash escapes: \' for the apostrophe, \\ for the backslash,
// \xHH for a character outside the printable ASCII ones. A constant of more
// than two characters is a string to asl, not a value.
inline std::size_t WriteQuoted(shell::TextBuffer& to, std::string_view text, bool& noForm) {
  const std::size_t length = shell::QuotedLength(text);
  int count = 0;
  const auto put = [&to, &count](char c) {
    ++count;
    const auto u = static_cast<unsigned char>(c);
    if (c == '\'' || c == '\\') {
      to += '\\';
      to += c;
    } else if (u < 0x20 || u >= 0x7F) {
      to += "\\x";
      to += "0123456789ABCDEF"[u >> 4];
      to += "0123456789ABCDEF"[u & 15];
    } else {
      to += c;
    }
  };
  to += '\'';
  if (length == 0) {
    for (const char c : text.substr(1)) put(c);
    return text.size();
  }
  shell::ForEachQuotedChar(text, length, put);
  to += '\'';
  noForm = count > 2;
  return length;
}

inline constexpr ZilogSpelling kSpelling{
    .operators = kOperators,
    .operatorIndex = IndexOperators(kOperators),
    .locationCounter = "$",
    .binarySuffix = 'B',
    .octalSuffix = 'Q',
    .hexSuffix = 'H',
    .writeQuoted = WriteQuoted,
    .regrouped = true,
    .cutRank = shell::RankOf(shell::kAslOperatorRanks, "&"),
    .sumRank = shell::RankOf(shell::kAslOperatorRanks, "+"),
    .noOperatorForm = shell::ErrorNumber::NoAslEquivalent,
};

// The assumptions about the register pointer behind a cpu line. asl writes
// a register address inside the block it assumes RP to point at as a working
// register (4 bits), and assumes RP 0 until told otherwise. ORAX means every
// register address as it stands: under ORAX's processor name Z8 asl is told
// that it knows no RP. A .PROC with asl's own processor name is what Z8_ORAX
// writes for an asl source's cpu line: asl's own assumption, RP 0, comes
// back with it, so that such a source assembles to its own bytes again.
inline constexpr std::string_view kOraxRegisters = "\tASSUME\tRP:NOTHING";
inline constexpr std::string_view kAslAssumption = "\tASSUME\tRP:0";

// The Z8 processors the Macro Assembler AS knows by these names; Z8 is the
// plain NMOS Z8. The CMOS ones have HALT and STOP (WDT and WDH it takes for
// every Z8).
inline constexpr ProcessorRow kProcessors[] = {
    {"Z8", "Z8601", false, kOraxRegisters},
    {"Z8601", "Z8601", false, kAslAssumption},
    {"Z8603", "Z8603", false, kAslAssumption},
    {"Z86C03", "Z86C03", true, kAslAssumption},
    {"Z86E03", "Z86E03", true, kAslAssumption},
    {"Z86C06", "Z86C06", true, kAslAssumption},
    {"Z86E06", "Z86E06", true, kAslAssumption},
    {"Z86C08", "Z86C08", true, kAslAssumption},
    {"Z86C21", "Z86C21", true, kAslAssumption},
    {"Z86E21", "Z86E21", true, kAslAssumption},
    {"Z86C30", "Z86C30", true, kAslAssumption},
    {"Z86C31", "Z86C31", true, kAslAssumption},
    {"Z86C32", "Z86C32", true, kAslAssumption},
    {"Z86C40", "Z86C40", true, kAslAssumption},
};

inline constexpr ZilogDirectives kDirectives{
    .condition = "IF",
    .endCondition = "ENDIF",
    .storage = "DS",
    .longData = "DD",
    .eject = "\tNEWPAGE",
    .heading = "\tTITLE",
    .headingStops = "\"\\",
    .repeat = {"(", ") DUP (", ")"},
    // "The lines must not be longer than 255 characters, additional characters
    // are discarded" (asl's manual, the format of the input files).
    .longestDataLine = 255,
    .startLabelAsOperand = true,
    .slashInPaths = true,
    .labelColon = true,
    .labelJoinsCopiedStatement = true,
    .passedThroughReported = true,
    .computedRegistersReported = true,
    .macrosReported = true,
    .questionMarkRenamed = true,
    .controlRegistersDefined = true,
    .ifNotDefined = "IFNDEF",
    .cpuWord = "cpu",
    .defaultCpu = "Z8601",
    .cmosCpu = "Z86C08",
    .afterCpu = kOraxRegisters,
};

inline constexpr ZilogDialect kDialect =
    DialectOf<kSpelling, kDirectives>({"asl", "the Macro Assembler AS"}, kProcessors,
                                      assembler::AslNotation);

}  // namespace orax2zilog::asl_dialect
