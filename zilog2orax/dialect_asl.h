#pragma once
// The Macro Assembler AS (--dialect asl), and its RELAXED ON, which reads
// asl's rows with a few of its own.

#include "zilog2orax/asl_number_rows.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/source_dialect.h"

namespace zilog2orax::dialect_asl {

using enum Place;
using E = shell::ErrorNumber;

// Its operators bind by rank (shell::kAslOperatorRanks, 1 the tightest; +
// and - also as a sign: -1>>28 is -(1>>28)); operators of one rank go from
// left to right. The rows of one character stand together, the longest first.
inline constexpr SymbolRow kSymbolRows[] = {
    {"(", TermStart, Does::OpenGroup, "("},
    {")", BehindTerm, Does::CloseGroup, ")"},
    {"+", Anywhere, Does::Write, "+"},
    {"-", Anywhere, Does::Write, "-"},
    {"*", BehindTerm, Does::Write, "*"},
    {"/", BehindTerm, Does::Write, "/"},
    {"#", BehindTerm, Does::Write, ".MOD."},
    {"$", TermStart, Does::Here, "APC"},
    {"~~", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // logical not
    {"~", TermStart, Does::Write, ".NOT."},
    {"!=", BehindTerm, Does::Write, ".NE."},
    {"!!", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // logical exclusive or
    {"!", BehindTerm, Does::Write, ".XOR."},
    {"!", TermStart, Does::Report, {}, E::NoOraxEquivalent},  // !x: a working register by address
    {"&&", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"&", BehindTerm, Does::Write, ".AND."},
    {"||", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"|", BehindTerm, Does::Write, ".OR."},
    {"^", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // the power
    {"==", BehindTerm, Does::Write, ".EQ."},
    {"=", BehindTerm, Does::Write, ".EQ."},
    {"<<", BehindTerm, Does::Write, ".SL."},
    {"<=", BehindTerm, Does::Write, ".LE."},
    {"<>", BehindTerm, Does::Write, ".NE."},
    {"<", BehindTerm, Does::Write, ".LO."},
    {">>", BehindTerm, Does::Write, ".SR."},
    {">=", BehindTerm, Does::Write, ".GE."},
    {"><", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // the mirror of bits
    {">", BehindTerm, Does::Write, ".HI."},
    {">", TermStart, Does::Report, {}, E::NoOraxEquivalent},  // >x: a register by its long address
};
inline constexpr auto kSymbols = RankedRows(kSymbolRows, shell::kAslOperatorRanks);

// RELAXED ON adds $1F (hexadecimal) and %101 (binary, not Zilog's
// hexadecimal) in front of a term; $ alone stays the location counter.
inline constexpr SymbolRow kRelaxedOwnSymbols[] = {
    {"$", TermStart, Does::HereOrNumber, "16'"},
    {"%", TermStart, Does::MarkedNumber, "2'"},
};
inline constexpr auto kRelaxedSymbols = Overlaid<kRelaxedOwnSymbols, kSymbols>();

// asl has no operator words: MOD, SHR, HIGH are names there.

// The radix marks: asl_number_rows.h.

inline constexpr ExpressionDialect kExpressions = Indexed({
    .symbols = kSymbols,
    .suffixes = kSuffixes,
    .reservedNames = kOraxReservedNames,
    .nameMarks = shell::CharacterSet("$."),
    .quotedLength = shell::EscapedQuotedLength,
    .backslashEscapes = true,
    .ranked = true,
    .doubleQuotesList = true,
});

inline constexpr ExpressionDialect kRelaxedExpressions = Indexed([] {
  ExpressionDialect relaxed = kExpressions;
  relaxed.symbols = kRelaxedSymbols;
  relaxed.prefixes = kRelaxedPrefixes;
  relaxed.leadingZeroOctal = true;
  return relaxed;
}());

// Its directives for the Z8. A word that has no ORAX form is reported; the
// block words keep the nesting of the output.
inline constexpr StatementRow kDirectives[] = {
    // data and storage
    DirectiveRow("DB", TranslateAslDb),
    DirectiveRow("DW", TranslateAslDw),
    DirectiveRow("DD", TranslateAslDd),
    DirectiveRow("DS", TranslateDs),
    DirectiveRow("DN", ReportNoOraxForm),
    DirectiveRow("DQ", ReportNoOraxForm),
    DirectiveRow("DT", ReportNoOraxForm),
    DirectiveRow("DO", ReportNoOraxForm),
    DirectiveRow("ORG", TranslateOrg),
    DirectiveRow("ALIGN", TranslateAslAlign),
    DirectiveRow("END", TranslateEnd),
    DirectiveRow("RADIX", TranslateRadix),
    DirectiveRow("ASEG", TranslateAseg),
    // conditions
    DirectiveRow("IF", TranslateAslIf),
    DirectiveRow("ELSEIF", TranslateAslElse),
    DirectiveRow("ELSE", TranslateAslElse),
    DirectiveRow("ENDIF", TranslateAslEndif),
    DirectiveRow("IFDEF", ReportConditionWithoutOraxForm),
    DirectiveRow("IFNDEF", ReportConditionWithoutOraxForm),
    DirectiveRow("IFUSED", ReportConditionWithoutOraxForm),
    DirectiveRow("IFNUSED", ReportConditionWithoutOraxForm),
    DirectiveRow("IFEXIST", ReportConditionWithoutOraxForm),
    DirectiveRow("IFNEXIST", ReportConditionWithoutOraxForm),
    DirectiveRow("IFB", ReportConditionWithoutOraxForm),
    DirectiveRow("IFNB", ReportConditionWithoutOraxForm),
    DirectiveRow("SWITCH", ReportNoOraxForm),
    DirectiveRow("SELECT", ReportNoOraxForm),
    DirectiveRow("CASE", ReportNoOraxForm),
    DirectiveRow("ELSECASE", ReportNoOraxForm),
    DirectiveRow("ENDCASE", ReportNoOraxForm),
    // macros and repetitions
    DirectiveRow("ENDM", TranslateAslEndm),
    DirectiveRow("EXITM", TranslateAslExitm),
    DirectiveRow("REPT", ReportRepetition),
    DirectiveRow("IRP", ReportRepetition),
    DirectiveRow("IRPC", ReportRepetition),
    DirectiveRow("WHILE", ReportRepetition),
    // files
    DirectiveRow("INCLUDE", TranslateInclude),
    DirectiveRow("BINCLUDE", ReportNoOraxForm),
    // structures and enumerations
    DirectiveRow("STRUCT", ReportStructureStart),
    DirectiveRow("STRUC", ReportStructureStart),
    DirectiveRow("UNION", ReportStructureStart),
    DirectiveRow("ENDSTRUCT", ReportStructureEnd),
    DirectiveRow("ENDSTRUC", ReportStructureEnd),
    DirectiveRow("ENDS", ReportStructureEnd),
    DirectiveRow("ENDUNION", ReportStructureEnd),
    DirectiveRow("ENUM", TranslateEnum),
    DirectiveRow("NEXTENUM", TranslateNextEnum),
    DirectiveRow("ENUMCONF", ReportEnumConf),
    // processor, listing and number forms
    DirectiveRow("CPU", TranslateCpu),
    DirectiveRow("ASSUME", ReportNoOraxForm),  // asl picks shorter register forms by it
    DirectiveRow("PAGE", TranslateListingSetting),
    DirectiveRow("PAGESIZE", TranslateListingSetting),
    DirectiveRow("NEWPAGE", TranslateNewPage),
    DirectiveRow("LISTING", TranslateListing),
    DirectiveRow("TITLE", TranslateTitle),
    DirectiveRow("RELAXED", TranslateRelaxed),
    DirectiveRow("INTSYNTAX", ReportNoOraxForm),        // other number forms
    DirectiveRow("MACEXP", TranslateListingSetting),  // listing settings: comments
    DirectiveRow("MACEXP_DFT", TranslateListingSetting),
    DirectiveRow("MACEXP_OVR", TranslateListingSetting),
    DirectiveRow("PRTINIT", TranslateListingSetting),
    DirectiveRow("PRTEXIT", TranslateListingSetting),
    DirectiveRow("SHARED", TranslateListingSetting),
    DirectiveRow("DOTTEDSTRUCTS", TranslateListingSetting),
    // what changes the code or the symbols in ways ORAX has no form for
    DirectiveRow("CHARSET", ReportNoOraxForm),
    DirectiveRow("CODEPAGE", ReportNoOraxForm),
    DirectiveRow("PHASE", ReportNoOraxForm),
    DirectiveRow("DEPHASE", ReportNoOraxForm),
    DirectiveRow("SEGMENT", ReportNoOraxForm),
    DirectiveRow("SECTION", ReportNoOraxForm),
    DirectiveRow("ENDSECTION", ReportNoOraxForm),
    DirectiveRow("PUBLIC", ReportNoOraxForm),
    DirectiveRow("GLOBAL", ReportNoOraxForm),
    DirectiveRow("FORWARD", ReportNoOraxForm),
    DirectiveRow("LABEL", ReportNoOraxForm),
    DirectiveRow("PUSHV", ReportNoOraxForm),
    DirectiveRow("POPV", ReportNoOraxForm),
    DirectiveRow("READ", ReportNoOraxForm),
    DirectiveRow("EXPECT", ReportNoOraxForm),
    DirectiveRow("ENDEXPECT", ReportNoOraxForm),
    DirectiveRow("SAVE", ReportNoOraxForm),
    DirectiveRow("RESTORE", ReportNoOraxForm),
    DirectiveRow("MESSAGE", ReportNoOraxForm),
    DirectiveRow("WARNING", ReportNoOraxForm),
    DirectiveRow("ERROR", ReportNoOraxForm),
    DirectiveRow("FATAL", ReportNoOraxForm),
};

// A name takes its value from the label field (column 1 or a colon).
inline constexpr NamingRow kNamings[] = {
    {"EQU", Naming::Assignment, "=", true},
    {"=", Naming::Assignment, "=", true},
    {"SET", Naming::Assignment, "==", true},
    {":=", Naming::Assignment, "==", true},
    {"EVAL", Naming::Assignment, "==", true},
    {"SFR", Naming::Assignment, "=", true},  // EQU for a register address
    {"MACRO", Naming::Macro, {}, true},
    {"FUNCTION", Naming::Function, {}, true},
    {"REG", Naming::Report, {}, true},  // another name of a register
};

inline constexpr LineForms kLineForms = LineFormsOf<kNamings>({
    .column1WordIsLabel = true,
    .parameterDefaults = true,
    .definedNamesChecked = true,
    .ctrlZIsCharacter = true,
});

inline constexpr SourceDialect kDialect{
    .info = {"asl", "the Macro Assembler AS"},
    .expressions = kExpressions,
    .relaxedExpressions = kRelaxedExpressions,
    .directives = DirectiveRowsOf<kDirectives>(),
    .lineForms = kLineForms,
    // A backslash takes the character behind it into a string, "!" is an
    // operator, never a comment, and blanks may stand inside an operand.
    .lineRules = {.backslashEscapes = true, .bangOpensComment = false,
                  .blanksInsideOperands = true},
    .assembly = assembler::AslNotation,
};

}  // namespace zilog2orax::dialect_asl
