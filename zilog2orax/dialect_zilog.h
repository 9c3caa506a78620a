/*
 * Holds the tables by which the translator reads one source notation and picks the ORAX text for
 * what it reads. Symbols, operator words, dotted words and radix marks are gathered into one
 * expression dialect; directive words are paired with the functions that translate them, and the
 * naming words go into the line forms. The last constant joins these parts with the line rules and
 * the assembly notation. Everything is constexpr, so there is no state to set up at run time, and
 * the checks on the word tables take effect while compiling.
 */
#pragma once
// The maker's dialect (--dialect zilog, the default): the Zilog notation as
// the Zilog-notation assemblers in use write it.

#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"
#include "zilog2orax/source_dialect.h"

namespace zilog2orax::dialect_zilog {

using enum Place;
using E = shell::ErrorNumber;

// Operators and punctuation; the rows of one character stand together, the
// longest first.
inline constexpr SymbolRow kSymbols[] = {
    {"(", TermStart, Does::OpenGroup, "("},
    {")", BehindTerm, Does::CloseGroup, ")"},
    {"+", Anywhere, Does::Write, "+"},
    {"-", Anywhere, Does::Write, "-"},
    {"**", BehindTerm, Does::Write, "**"},  // one operator, the same in ORAX
    {"*", BehindTerm, Does::Write, "*"},
    {"*", TermStart, Does::Here, "APC"},
    {"$", TermStart, Does::Here, "APC"},
    {"//", Anywhere, Does::Report, {}, E::CommentInValue},
    {"/*", Anywhere, Does::Report, {}, E::CommentInValue},
    {"/", BehindTerm, Does::Write, "/"},
    {"\\", TermStart, Does::Write, ".NOT."},
    {"~~", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"~", TermStart, Does::Write, ".NOT."},
    {"!=", BehindTerm, Does::Write, ".NE."},
    {"!", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // !x, !!
    {"&&", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"&", BehindTerm, Does::Write, ".AND."},
    {"||", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"|", BehindTerm, Does::Write, ".OR."},
    {"^^", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"^", BehindTerm, Does::Write, ".OR."},
    {"==", BehindTerm, Does::Write, ".EQ."},
    {"=", BehindTerm, Does::Write, ".EQ."},
    {"<<", BehindTerm, Does::Write, ".SL."},
    {"<=", BehindTerm, Does::Write, ".LE."},
    {"<>", BehindTerm, Does::Write, ".NE."},
    {"<", BehindTerm, Does::Write, ".LT."},
    {">>", BehindTerm, Does::Write, ".SR."},
    {">=", BehindTerm, Does::Write, ".GE."},
    {"><", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {">", BehindTerm, Does::Write, ".GT."},
    {"%", TermStart, Does::RadixNumber, "16'"},
    {"%", BehindTerm, Does::Write, ".MOD."},
    {"?", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {":", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
};

// HIGH and HI carry a shift by eight, LOW and LO a mask: of 16'1234, .SR.8 leaves 16'12 and
// .AND.16'FF leaves 16'34. DEFINED has an error number in place of output text, so it is reported,
// not written.
inline constexpr WordRow kWords[] = {
    {"HIGH", TermStart, Does::ByteOf, ".SR.8"},
    {"LOW", TermStart, Does::ByteOf, ".AND.16'FF"},
    {"HI", TermStart, Does::ByteOf, ".SR.8"},
    {"LO", TermStart, Does::ByteOf, ".AND.16'FF"},
    {"NOT", TermStart, Does::Write, ".NOT."},
    {"DEFINED", TermStart, Does::Report, {}, E::NoOraxEquivalent},
    {"MOD", BehindTerm, Does::Write, ".MOD."},
    {"SHL", BehindTerm, Does::Write, ".SL."},
    {"SHR", BehindTerm, Does::Write, ".SR."},
    {"AND", BehindTerm, Does::Write, ".AND."},
    {"OR", BehindTerm, Does::Write, ".OR."},
    {"XOR", BehindTerm, Does::Write, ".XOR."},
};

// .UGT. and .ULT. become .HI. and .LO., whereas the signs > and < of this dialect become .GT. and
// .LT.; the two pairs must not be merged. .UGE. and .ULE. have no such counterpart and are
// reported.
inline constexpr WordRow kDottedWords[] = {
    {".NOT.", TermStart, Does::Write, ".NOT."},
    {".SHR.", BehindTerm, Does::Write, ".SR."},
    {".SHL.", BehindTerm, Does::Write, ".SL."},
    {".UGT.", BehindTerm, Does::Write, ".HI."},
    {".ULT.", BehindTerm, Does::Write, ".LO."},
    {".MOD.", BehindTerm, Does::Write, ".MOD."},
    {".AND.", BehindTerm, Does::Write, ".AND."},
    {".OR.", BehindTerm, Does::Write, ".OR."},
    {".XOR.", BehindTerm, Does::Write, ".XOR."},
    {".EQ.", BehindTerm, Does::Write, ".EQ."},
    {".NE.", BehindTerm, Does::Write, ".NE."},
    {".LT.", BehindTerm, Does::Write, ".LT."},
    {".LE.", BehindTerm, Does::Write, ".LE."},
    {".GT.", BehindTerm, Does::Write, ".GT."},
    {".GE.", BehindTerm, Does::Write, ".GE."},
    {".RR.", BehindTerm, Does::Write, ".RR."},
    {".RL.", BehindTerm, Does::Write, ".RL."},
    {".UGE.", BehindTerm, Does::Report, {}, E::NoOraxEquivalent},
    {".ULE.", BehindTerm, Does::Report, {}, E::NoOraxEquivalent},
};

// ORAX puts the radix in front, so the mark changes sides: 17O and 17Q both become 8'17, which is
// 15. B and D are hexadecimal digits as well, so in 1BH the mark is the H at the end and the B
// belongs to the number.
inline constexpr RadixMarkRow kSuffixes[] = {
    {'H', 16, "16'"}, {'X', 16, "16'"}, {'B', 2, "2'"},
    {'O', 8, "8'"},   {'Q', 8, "8'"},   {'D', 10, "10'"},
};

// B and D are also suffixes, so 0B1H begins like a binary number and ends like a hexadecimal one;
// keep such overlaps in mind when adding a mark to either table. There is no octal row here.
inline constexpr RadixMarkRow kPrefixes[] = {
    {'X', 16, "16'"},
    {'B', 2, "2'"},
    {'D', 10, "10'"},
};

// The quote rule and the escape setting belong together: strings are measured by the plain
// QuotedLength, and backslashEscapes is left at its default, since a backslash is the .NOT.
// operator here. The symbols go in without ranks, unlike those of asl.
inline constexpr ExpressionDialect kExpressions = Indexed({
    .symbols = kSymbols,
    .words = kWords,
    .dottedWords = kDottedWords,
    .suffixes = kSuffixes,
    .prefixes = kPrefixes,
    .reservedNames = kOraxReservedNames,
    .nameMarks = shell::CharacterSet("$."),
    .quotedLength = shell::QuotedLength,
});

// The directives of the Zilog-notation assemblers.
inline constexpr StatementRow kDirectives[] = {
    DirectiveRow("DS", TranslateDs),
    DirectiveRow("DB", TranslateDb),
    DirectiveRow("DW", TranslateDw),
    DirectiveRow("DL", TranslateDl),
    DirectiveRow("END", TranslateEnd),
    DirectiveRow("ORG", TranslateOrg),
    DirectiveRow("COND", TranslateCond),
    DirectiveRow("DEFS", TranslateDefs),
    DirectiveRow("DEFM", TranslateDefm),
    DirectiveRow("DEFW", TranslateDefw),
    DirectiveRow("DEFB", TranslateDefb),
    DirectiveRow("ELSE", TranslateElse),
    DirectiveRow("ENDM", TranslateEndm),
    DirectiveRow("ENDC", TranslateEndc),
    DirectiveRow("ASEG", TranslateAseg),
    DirectiveRow("RADIX", TranslateRadix),
    // Words of other Zilog-notation assemblers.
    DirectiveRow("IF", TranslateIf),  // IF/ELSE/ENDIF beside COND/ELSE/ENDC
    DirectiveRow("ENDIF", TranslateEndc),
    DirectiveRow("ALIGN", TranslateAlign),      // the next multiple of n
    DirectiveRow("INCLUDE", TranslateInclude),  // the directive form of *INCLUDE
};
// A directive word that shell::AreZilogKeywords does not accept stops the build, so a new row may
// need an entry among the shell's keywords too.
static_assert(shell::AreZilogKeywords(kDirectives));

// The words that give a name a value or define a macro, and the ORAX
// assignment of each.
inline constexpr NamingRow kNamings[] = {
    {"EQU", Naming::Assignment, "=", true},    // a constant
    {"DEFL", Naming::Assignment, "==", true},  // a symbol that may be set again
    {"SET", Naming::Assignment, "==", true},   // DEFL as other Zilog-notation assemblers write it
    {"MACRO", Naming::Macro, {}, false},
};
// The naming words stand in a table of their own, which the check on the directives does not
// reach.
static_assert(shell::AreZilogKeywords(kNamings));

// The empty braces leave each option at its default, where asl switches on four. The table is a
// template argument and so must stay a constant with static storage.
inline constexpr LineForms kLineForms = LineFormsOf<kNamings>({});

// Both expression fields take the same tables, so relaxed reading changes nothing in this dialect.
// The designated initializers must follow the order in which SourceDialect declares its members.
inline constexpr SourceDialect kDialect{
    .info = {"zilog", "the maker's assembler and those that follow it"},
    .expressions = kExpressions,
    .relaxedExpressions = kExpressions,
    .directives = DirectiveRowsOf<kDirectives>(),
    .lineForms = kLineForms,
    .lineRules = shell::ZilogLine::kPlainRules,
    .assembly = assembler::MakerNotation,
};

}  // namespace zilog2orax::dialect_zilog
