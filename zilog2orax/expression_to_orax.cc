#include "zilog2orax/expression_to_orax.h"

#include <array>
#include <charconv>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>
#include <type_traits>

#include "shell/source_line.h"
#include "shell/text.h"
#include "shell/text_buffer.h"

namespace zilog2orax {
namespace {

using shell::ErrorNumber;
using shell::IsDigit;
using shell::ToUpper;

// Where a token may stand: at the start of a term, where an operand is
// expected, or behind a complete term, where an operator, ")" or the end
// is expected.
enum class Place : unsigned char { TermStart, BehindTerm, Anywhere };

// What the reader does with the token a row matches.
enum class Does : unsigned char {
  Write,       // writes the row's ORAX text in place of the token
  Report,      // reports the row's error: there is no exact ORAX form
  OpenGroup,   // "(": a term starts inside
  CloseGroup,  // ")": the group is a complete term
  Here,        // the location counter: the row's ORAX text, a complete term
  ByteOf,      // HIGH x -> (x.SR.8): the row's ORAX text follows the operand
  RadixNumber, // %1F, %(2)1010: a number whose radix mark stands in front
  MarkedNumber,  // %101: digits right behind the mark, in the radix of the row's ORAX prefix
  HereOrNumber,  // $ alone the location counter, $1F a number as MarkedNumber
};

// A token of operator characters, matched at the scan position. The rows
// that begin with one character stand together, the longest first.
struct SymbolRow {
  std::string_view zilog;
  Place place;
  Does does;
  std::string_view orax;
  ErrorNumber error = {};
  // In a dialect whose operators bind by rank (asl): the rank of the
  // operator, 1 binding the tightest; a sign and "~" in front of a term
  // too. 0 in the other dialects.
  unsigned char rank = 0;
};

// An operator word (MOD, HIGH) or a dotted word (.SHR.), matched whole.
struct WordRow {
  std::string_view zilog;
  Place place;
  Does does;
  std::string_view orax;
  ErrorNumber error = {};
};

// A radix mark of a number: a suffix letter (0FFH) or the letter of a
// prefix behind a "0" (0x1F), and the ORAX prefix for the same radix.
struct RadixMarkRow {
  char mark;
  int radix;
  std::string_view orax;
};

}  // namespace

// The token tables of one notation of expressions.
struct ExpressionDialect {
  std::span<const SymbolRow> symbols;
  std::span<const WordRow> words;        // at the start of a term also as functions: hi(x)
  std::span<const WordRow> dottedWords;  // .SHR. and the like
  std::span<const RadixMarkRow> suffixes;
  std::span<const RadixMarkRow> prefixes;
  std::span<const std::string_view> reservedNames;  // names ORAX reads as its own
  // The characters that go on inside a name, which ORAX reads otherwise;
  // a table, since every name is tested against them.
  std::array<bool, 256> nameMarks;
  // For each character value, the first symbol row that begins with it,
  // plus one; 0 when none does.
  std::array<unsigned char, 256> firstSymbol;
  // For each character value, the suffix row and the prefix row whose mark
  // it is in either case, plus one; 0 when it is none: a number's mark is
  // found with one look instead of a walk over the rows.
  std::array<unsigned char, 256> suffixRow;
  std::array<unsigned char, 256> prefixRow;
  // The length of a string or character constant: a doubled quote inside
  // (Zilog), or a backslash taking the character behind it (asl).
  shell::QuotedLengthRule quotedLength;
  // Strings hold backslash escapes (\n, \x41, \101) that are read.
  bool backslashEscapes = false;
  // The operators bind by their rank: where the ORAX order of operators
  // would group the terms otherwise, parentheses are written.
  bool ranked = false;
  // A number of digits with a leading zero is octal when its digits all are
  // (017), decimal otherwise (019): asl with RELAXED ON.
  bool leadingZeroOctal = false;
  // A string of several characters between double quotes is a list of
  // values, one for each character, not one value.
  bool doubleQuotesList = false;
};

namespace {

constexpr std::array<unsigned char, 256> FirstRows(std::span<const SymbolRow> rows) {
  std::array<unsigned char, 256> first{};
  for (std::size_t row = rows.size(); row-- > 0;)
    first[static_cast<unsigned char>(rows[row].zilog[0])] = static_cast<unsigned char>(row + 1);
  return first;
}

// The rows of the radix marks by character, in both cases.
constexpr std::array<unsigned char, 256> MarkRows(std::span<const RadixMarkRow> rows) {
  std::array<unsigned char, 256> index{};
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (int c = 0; c < 256; ++c)
      if (ToUpper(static_cast<char>(c)) == rows[row].mark)
        index[static_cast<std::size_t>(c)] = static_cast<unsigned char>(row + 1);
  return index;
}
// A mark stands in one row of its table only, so that one look finds it.
constexpr bool MarksDiffer(std::span<const RadixMarkRow> rows) {
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].mark == rows[j].mark) return false;
  return true;
}

using enum Place;
using E = ErrorNumber;

// The Zilog notation as the Zilog-notation assemblers in use write it.
constexpr SymbolRow kZilogSymbols[] = {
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

constexpr WordRow kZilogWords[] = {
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

constexpr WordRow kZilogDottedWords[] = {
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

constexpr RadixMarkRow kZilogSuffixes[] = {
    {'H', 16, "16'"}, {'X', 16, "16'"}, {'B', 2, "2'"},
    {'O', 8, "8'"},   {'Q', 8, "8'"},   {'D', 10, "10'"},
};

constexpr RadixMarkRow kZilogPrefixes[] = {
    {'X', 16, "16'"},
    {'B', 2, "2'"},
    {'D', 10, "10'"},
};

// APC is ORAX's location counter, F its flags register; FLAGS stands for F
// only as a whole operand. Register names are tested apart.
constexpr std::string_view kOraxReservedNames[] = {"APC", "F", "FLAGS"};
// What a row that reads the location counter writes.
constexpr std::string_view kOraxLocationCounter = "APC";

// The characters of a number: digits, radix letters and what stands behind
// them in a name.
constexpr std::array<bool, 256> kNumberChars = shell::CharacterSet(
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

// The word tables of every dialect.
constexpr std::span<const WordRow> kAllWordTables[] = {kZilogWords, kZilogDottedWords};
// The characters that end an operator word or a dotted word, of every dialect.
constexpr std::array<bool, 256> kLastOfAWord = [] {
  std::array<bool, 256> last{};
  for (const std::span<const WordRow> rows : kAllWordTables)
    for (const WordRow& row : rows) last[static_cast<unsigned char>(row.zilog.back())] = true;
  return last;
}();
// The characters that begin an operator word or a dotted word, of every
// dialect: together with the last one, most names are passed without
// looking at a row.
constexpr std::array<bool, 256> kFirstOfAWord = [] {
  std::array<bool, 256> first{};
  for (const std::span<const WordRow> rows : kAllWordTables)
    for (const WordRow& row : rows) first[static_cast<unsigned char>(row.zilog.front())] = true;
  return first;
}();
static_assert([] {
  for (const std::span<const WordRow> rows : kAllWordTables)
    for (const WordRow& row : rows)
      if (row.zilog.size() > 8) return false;
  return true;
}());

// The rows that begin with one character must stand together, so that the
// search can stop at the first row of another character.
template <const auto& rows>
constexpr bool RowsOfACharacterStandTogether() {
  for (std::size_t i = 0; i < std::size(rows); ++i)
    for (std::size_t j = i + 2; j < std::size(rows); ++j)
      if (rows[i].zilog[0] == rows[j].zilog[0] && rows[j - 1].zilog[0] != rows[i].zilog[0])
        return false;
  return true;
}

static_assert(RowsOfACharacterStandTogether<kZilogSymbols>());
static_assert(MarksDiffer(kZilogSuffixes) && MarksDiffer(kZilogPrefixes));

constexpr ExpressionDialect kZilog{kZilogSymbols,      kZilogWords, kZilogDottedWords,
                                   kZilogSuffixes,     kZilogPrefixes,
                                   kOraxReservedNames, shell::CharacterSet("$."),
                                   FirstRows(kZilogSymbols),
                                   MarkRows(kZilogSuffixes),
                                   MarkRows(kZilogPrefixes),
                                   shell::QuotedLength};

// The Macro Assembler AS (asl). Its operators bind by rank, 1 the tightest:
// ~ (1), ~~ (2), << >> (3), >< (4), & (5), | (6), ! (7), ^ (8), * / # (9),
// + - (10, also as a sign: -1>>28 is -(1>>28)), && (11), || (12), !! (13),
// the comparisons (14); operators of one rank go from left to right.
constexpr SymbolRow kAslSymbols[] = {
    {"(", TermStart, Does::OpenGroup, "("},
    {")", BehindTerm, Does::CloseGroup, ")"},
    {"+", Anywhere, Does::Write, "+", {}, 10},
    {"-", Anywhere, Does::Write, "-", {}, 10},
    {"*", BehindTerm, Does::Write, "*", {}, 9},
    {"/", BehindTerm, Does::Write, "/", {}, 9},
    {"#", BehindTerm, Does::Write, ".MOD.", {}, 9},
    {"$", TermStart, Does::Here, "APC"},
    {"~~", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // logical not
    {"~", TermStart, Does::Write, ".NOT.", {}, 1},
    {"!=", BehindTerm, Does::Write, ".NE.", {}, 14},
    {"!!", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // logical exclusive or
    {"!", BehindTerm, Does::Write, ".XOR.", {}, 7},
    {"!", TermStart, Does::Report, {}, E::NoOraxEquivalent},  // !x: a working register by address
    {"&&", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"&", BehindTerm, Does::Write, ".AND.", {}, 5},
    {"||", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"|", BehindTerm, Does::Write, ".OR.", {}, 6},
    {"^", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // the power
    {"==", BehindTerm, Does::Write, ".EQ.", {}, 14},
    {"=", BehindTerm, Does::Write, ".EQ.", {}, 14},
    {"<<", BehindTerm, Does::Write, ".SL.", {}, 3},
    {"<=", BehindTerm, Does::Write, ".LE.", {}, 14},
    {"<>", BehindTerm, Does::Write, ".NE.", {}, 14},
    {"<", BehindTerm, Does::Write, ".LO.", {}, 14},
    {">>", BehindTerm, Does::Write, ".SR.", {}, 3},
    {">=", BehindTerm, Does::Write, ".GE.", {}, 14},
    {"><", Anywhere, Does::Report, {}, E::NoOraxEquivalent},  // the mirror of bits
    {">", BehindTerm, Does::Write, ".HI.", {}, 14},
    {">", TermStart, Does::Report, {}, E::NoOraxEquivalent},  // >x: a register by its long address
};

// RELAXED ON adds $1F (hexadecimal) and %101 (binary, not Zilog's
// hexadecimal) in front of a term; $ alone stays the location counter.
constexpr SymbolRow kAslRelaxedSymbols[] = {
    {"(", TermStart, Does::OpenGroup, "("},
    {")", BehindTerm, Does::CloseGroup, ")"},
    {"+", Anywhere, Does::Write, "+", {}, 10},
    {"-", Anywhere, Does::Write, "-", {}, 10},
    {"*", BehindTerm, Does::Write, "*", {}, 9},
    {"/", BehindTerm, Does::Write, "/", {}, 9},
    {"#", BehindTerm, Does::Write, ".MOD.", {}, 9},
    {"$", TermStart, Does::HereOrNumber, "16'"},
    {"%", TermStart, Does::MarkedNumber, "2'"},
    {"~~", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"~", TermStart, Does::Write, ".NOT.", {}, 1},
    {"!=", BehindTerm, Does::Write, ".NE.", {}, 14},
    {"!!", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"!", BehindTerm, Does::Write, ".XOR.", {}, 7},
    {"!", TermStart, Does::Report, {}, E::NoOraxEquivalent},
    {"&&", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"&", BehindTerm, Does::Write, ".AND.", {}, 5},
    {"||", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"|", BehindTerm, Does::Write, ".OR.", {}, 6},
    {"^", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {"==", BehindTerm, Does::Write, ".EQ.", {}, 14},
    {"=", BehindTerm, Does::Write, ".EQ.", {}, 14},
    {"<<", BehindTerm, Does::Write, ".SL.", {}, 3},
    {"<=", BehindTerm, Does::Write, ".LE.", {}, 14},
    {"<>", BehindTerm, Does::Write, ".NE.", {}, 14},
    {"<", BehindTerm, Does::Write, ".LO.", {}, 14},
    {">>", BehindTerm, Does::Write, ".SR.", {}, 3},
    {">=", BehindTerm, Does::Write, ".GE.", {}, 14},
    {"><", Anywhere, Does::Report, {}, E::NoOraxEquivalent},
    {">", BehindTerm, Does::Write, ".HI.", {}, 14},
    {">", TermStart, Does::Report, {}, E::NoOraxEquivalent},
};

// asl has no operator words: MOD, SHR, HIGH are names there.
constexpr std::span<const WordRow> kNoWords{};

// 0FFH, 101B, 17O, 17Q; no D and no X: 99D and 1FX are no numbers in asl.
constexpr RadixMarkRow kAslSuffixes[] = {
    {'H', 16, "16'"}, {'B', 2, "2'"}, {'O', 8, "8'"}, {'Q', 8, "8'"},
};
// RELAXED ON: 0x1F and 0b101 (0o17 and 0d99 are no numbers in asl).
constexpr RadixMarkRow kAslPrefixes[] = {
    {'X', 16, "16'"},
    {'B', 2, "2'"},
};

static_assert(RowsOfACharacterStandTogether<kAslSymbols>());
static_assert(RowsOfACharacterStandTogether<kAslRelaxedSymbols>());
static_assert(MarksDiffer(kAslSuffixes) && MarksDiffer(kAslPrefixes));

constexpr ExpressionDialect kAsl{kAslSymbols,
                                 kNoWords,
                                 kNoWords,
                                 kAslSuffixes,
                                 {},
                                 kOraxReservedNames,
                                 shell::CharacterSet("$."),
                                 FirstRows(kAslSymbols),
                                 MarkRows(kAslSuffixes),
                                 {},
                                 shell::EscapedQuotedLength,
                                 true,
                                 true,
                                 false,
                                 true};
constexpr ExpressionDialect kAslRelaxed{kAslRelaxedSymbols,
                                        kNoWords,
                                        kNoWords,
                                        kAslSuffixes,
                                        kAslPrefixes,
                                        kOraxReservedNames,
                                        shell::CharacterSet("$."),
                                        FirstRows(kAslRelaxedSymbols),
                                        MarkRows(kAslSuffixes),
                                        MarkRows(kAslPrefixes),
                                        shell::EscapedQuotedLength,
                                        true,
                                        true,
                                        true,
                                        true};

// asl computes with 64 bits, ORAX with the 16 of the machine: a value may
// have bits above the 16 (or be negative) by a sign, "~", a sum or a
// difference (asl carries it past 0FFFFH or below 0, ORAX wraps it), a
// product, a left shift, a number above 0FFFFH or an operator on such a value. The low 16
// bits of a result are the same in both, except where an operator reads the
// bits above them.
enum class High : unsigned char {
  Either,    // the result may be wide when either operand is (|, !)
  Makes,     // the result may be wide (+, -, *)
  // The result may be wide, and a count with bits above 16 (a negative one)
  // shifts or raises otherwise in asl (<<, **).
  MakesCountRead,
  Both,      // only when both are (&)
  // The bits above 16 of the left operand move down, and a right operand
  // with bits above 16 (~0, a negative count or divisor) gives another value
  // in asl (>>, /, #).
  LeftRead,
  BothRead,  // a comparison reads the bits above 16 of both
  // asl orders 16-bit values as never negative: A<=B is .LE. of both
  // operands with bit 15 turned, since ORAX's .LE. and .GE. read it as the sign.
  Unsigned,
};

// How tightly ORAX binds its operators, as the order of operators that
// both translators keep: the higher, the tighter; a term binds tighter
// than any operator.
struct OraxLevelRow {
  std::string_view orax;
  unsigned char level;
  High high;
};
constexpr OraxLevelRow kOraxLevels[] = {
    {".OR.", 0, High::Either},    {".XOR.", 0, High::Either},  {".AND.", 1, High::Both},
    {".EQ.", 2, High::BothRead},  {".NE.", 2, High::BothRead}, {".LO.", 2, High::BothRead},
    {".LE.", 2, High::Unsigned},  {".HI.", 2, High::BothRead}, {".GE.", 2, High::Unsigned},
    {".LT.", 2, High::BothRead},  {".GT.", 2, High::BothRead},
    {".SL.", 3, High::MakesCountRead},     {".SR.", 3, High::LeftRead}, {"+", 4, High::Makes},
    {"-", 4, High::Makes},        {"*", 5, High::Makes},       {"/", 5, High::LeftRead},
    {".MOD.", 5, High::LeftRead}, {"**", 6, High::MakesCountRead},
};
constexpr unsigned char kTermLevel = 255;
constexpr const OraxLevelRow* OraxLevelRowOf(std::string_view orax) {
  for (const OraxLevelRow& row : kOraxLevels)
    if (row.orax == orax) return &row;
  return nullptr;
}
constexpr unsigned char OraxLevel(std::string_view orax) {
  const OraxLevelRow* row = OraxLevelRowOf(orax);
  return row != nullptr ? row->level : kTermLevel;
}
// Every operator of the ranked dialects has its ORAX level.
constexpr bool AllLeveled(std::span<const SymbolRow> rows) {
  for (const SymbolRow& row : rows)
    if (row.rank != 0 && row.place == BehindTerm && OraxLevel(row.orax) == kTermLevel)
      return false;
  return true;
}
static_assert(AllLeveled(kAslSymbols) && AllLeveled(kAslRelaxedSymbols));

constexpr bool Fits(Place row, Place at) { return row == Anywhere || row == at; }

// The value of each character as a digit, in any radix up to 36; 99 for
// a character that is none.
constexpr auto kDigitValues = [] {
  std::array<unsigned char, 256> values{};
  for (int c = 0; c < 256; ++c) {
    const char upper = ToUpper(static_cast<char>(c));
    values[static_cast<std::size_t>(c)] = static_cast<unsigned char>(
        IsDigit(upper) ? upper - '0' : upper >= 'A' && upper <= 'Z' ? upper - 'A' + 10 : 99);
  }
  return values;
}();

constexpr int DigitValue(char c) { return kDigitValues[static_cast<unsigned char>(c)]; }

// True when digits, all of them digits of radix, stand for a value above 0FFFFH.
constexpr bool Above16Bits(std::string_view digits, int radix) {
  unsigned long value = 0;
  for (const char c : digits) {
    value = value * static_cast<unsigned>(radix) + static_cast<unsigned>(DigitValue(c));
    if (value > 0xFFFF) return true;
  }
  return false;
}

constexpr bool AllDigitsOf(std::string_view digits, int radix) {
  if (digits.empty()) return false;
  for (const char c : digits)
    if (DigitValue(c) >= radix) return false;
  return true;
}

// A Zilog name begins with a letter or "_" ("?" only goes on inside it).
constexpr bool IsNameStart(char c) {
  c = ToUpper(c);
  return shell::IsLetter(c) || c == '_';
}

// R0 to R15, RR0 to RR15 and pairs like R4R5: ORAX reads them as
// registers wherever they stand.
constexpr bool IsRegisterNumber(std::string_view digits) {
  if (digits.empty() || digits.size() > 2 || !AllDigitsOf(digits, 10)) return false;
  return digits.size() == 1 || (digits[0] == '1' && digits[1] <= '5');
}
constexpr bool IsOraxRegisterName(std::string_view name) {
  if (name.size() < 2 || name[0] != 'R') return false;
  name.remove_prefix(1);
  if (name[0] == 'R') return IsRegisterNumber(name.substr(1));
  const std::size_t second = name.find('R');
  if (second == std::string_view::npos) return IsRegisterNumber(name);
  return IsRegisterNumber(name.substr(0, second)) && IsRegisterNumber(name.substr(second + 1));
}
static_assert(IsOraxRegisterName("R15") && IsOraxRegisterName("RR4") &&
              IsOraxRegisterName("R4R5") && !IsOraxRegisterName("R16") &&
              !IsOraxRegisterName("RATE") && !IsOraxRegisterName("R1X"));

// The value of a backslash escape of asl that stands for one character.
struct EscapeRow {
  char letter;  // in capitals
  unsigned char code;
};
constexpr EscapeRow kAslEscapes[] = {
    {'B', 8},  {'A', 7},   {'E', 27},   {'T', 9},  {'N', 10},
    {'R', 13}, {'\\', 92}, {'\'', 39}, {'H', 39}, {'"', 34}, {'I', 34},
};

// Calls put with the code of each character of inside, the text between the
// quotes of an asl string, its backslash escapes read: \n and the other
// letters, \123 (decimal, up to three digits), \0177 (octal, up to three
// digits behind the 0), \x7F (up to two hexadecimal digits). Returns the
// index of the backslash of the first escape that stands for no one
// character (\{expression}, an unknown letter, a value above 255), or npos.
template <class Put>
std::size_t ForEachEscapedChar(std::string_view inside, Put put) {
  const std::size_t n = inside.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (inside[i] != '\\') {
      put(static_cast<unsigned char>(inside[i]));
      continue;
    }
    const std::size_t escape = i;
    if (++i == n) return escape;
    const char c = ToUpper(inside[i]);
    unsigned value = 0;
    if (IsDigit(c) || c == 'X') {
      const unsigned radix = c == 'X' ? 16 : c == '0' ? 8 : 10;
      std::size_t digits = c == 'X' ? 2 : 3;
      std::size_t next = c == 'X' || c == '0' ? i + 1 : i;
      for (; digits > 0 && next < n; --digits, ++next) {
        const char d = ToUpper(inside[next]);
        const unsigned digit = IsDigit(d) ? static_cast<unsigned>(d - '0')
                               : d >= 'A' && d <= 'F' ? static_cast<unsigned>(d - 'A' + 10)
                                                      : 99;
        // A decimal digit beyond the octal ones is an error in asl, not the end.
        if (digit >= radix && !(radix == 8 && digit < 10)) break;
        if (digit >= radix) return escape;
        value = value * radix + digit;
      }
      if (value > 255) return escape;
      i = next - 1;
    } else {
      const EscapeRow* row = nullptr;
      for (const EscapeRow& r : kAslEscapes)
        if (r.letter == c) row = &r;
      if (row == nullptr) return escape;
      value = row->code;
    }
    put(static_cast<unsigned char>(value));
  }
  return std::string_view::npos;
}

// The error of the escape at bad that ForEachEscapedChar could not read: an
// expression \{...} has no ORAX form, anything else is no escape.
constexpr ErrorNumber EscapeError(std::string_view inside, std::size_t bad) {
  return bad + 1 < inside.size() && inside[bad + 1] == '{' ? E::NoOraxEquivalent
                                                           : E::InvalidEscape;
}

// A character that an ORAX string holds as it stands.
constexpr bool IsPrintable(unsigned char c) { return c >= ' ' && c < 127; }

// The translated expression, built aside: on the stack for any ordinary
// expression, on the heap for a very long one.
class Output {
 public:
  void Append(std::string_view piece) {
    if (size_ + piece.size() > room_) Grow(size_ + piece.size());
    Copy(piece);
  }
  // Three pieces, with one test of the room.
  void Append(std::string_view first, std::string_view second, std::string_view third) {
    const std::size_t size = size_ + first.size() + second.size() + third.size();
    if (size > room_) Grow(size);
    Copy(first);
    Copy(second);
    Copy(third);
  }
  std::string_view View() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // Puts piece in front of the character at pos.
  void Insert(std::size_t pos, std::string_view piece) {
    if (size_ + piece.size() > room_) Grow(size_ + piece.size());
    std::memmove(data_ + pos + piece.size(), data_ + pos, size_ - pos);
    std::memcpy(data_ + pos, piece.data(), piece.size());
    size_ += piece.size();
  }

 private:
  // The room has been made.
  void Copy(std::string_view piece) {
    shell::CopyChars(data_ + size_, piece);
    size_ += piece.size();
  }
  void Grow(std::size_t needed) {
    std::size_t room = 2 * room_;
    while (room < needed) room *= 2;
    std::unique_ptr<char[]> heap(new char[room]);
    std::memcpy(heap.get(), data_, size_);
    heap_ = std::move(heap);
    data_ = heap_.get();
    room_ = room;
  }
  char local_[512];
  std::unique_ptr<char[]> heap_;
  char* data_ = local_;
  std::size_t size_ = 0;
  std::size_t room_ = sizeof local_;
};

// The deepest nesting of an expression: parentheses open, or signs in a row.
constexpr int kMaxNesting = shell::SourceLine::kMaxNesting;

// A stack of trivial entries: N of them in place, more on the heap, so that
// an ordinary expression allocates nothing and a deeply nested one (up to
// the nesting limit) once or twice.
template <class T, std::size_t N>
class Stack {
 public:
  Stack() = default;
  Stack(const Stack&) = delete;  // its entries may stand in itself
  Stack& operator=(const Stack&) = delete;
  bool Empty() const { return size_ == 0; }
  T& Top() { return data_[size_ - 1]; }
  void Push(const T& entry) {
    if (size_ == room_) Grow();
    data_[size_++] = entry;
  }
  T Pop() { return data_[--size_]; }

 private:
  void Grow() {
    std::unique_ptr<T[]> heap(new T[2 * room_]);
    std::memcpy(heap.get(), data_, size_ * sizeof(T));
    heap_ = std::move(heap);
    data_ = heap_.get();
    room_ *= 2;
  }
  T local_[N];
  std::unique_ptr<T[]> heap_;
  T* data_ = local_;
  std::size_t size_ = 0;
  std::size_t room_ = N;
};

// One expression, read token by token from the front. kRanked: the
// dialect's operators bind by rank, and the reader writes parentheses where
// ORAX would group the terms otherwise.
template <bool kRanked>
class Reader {
 public:
  Reader(const ExpressionDialect& dialect, std::string_view text, int radix)
      : d_(dialect), text_(text), radix_(radix) {}

  // Reads the whole text; the first problem, with its 0-based index in the
  // text, or none.
  ExpressionProblem Read();
  // True when a token was written otherwise than it stands.
  bool Changed() const { return copied_ > 0 || !out_.View().empty(); }
  // The translation of the text in front of Translated(): the text behind
  // the last changed token is the same in both, and is not copied.
  std::string_view Written() const { return out_.View(); }
  std::size_t Translated() const { return copied_; }

 private:
  // An operator of HIGH or LOW that waits for the end of its operand.
  // Trivial, so that the stack of them costs nothing to set up.
  struct Pending {
    const char* orax;
    std::size_t size;
    int depth;
  };

  char At(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }
  // The text from from up to to, both within it: no bounds test, which
  // string_view::substr makes with its exception path.
  std::string_view Slice(std::size_t from, std::size_t to) const {
    return {text_.data() + from, to - from};
  }
  ExpressionProblem Problem(E number, std::size_t at) const {
    return {number, static_cast<int>(at) + 1};
  }
  const SymbolRow* FindSymbol() const;
  // The row of word that may stand at place (by default where the reader is).
  const WordRow* FindWord(std::span<const WordRow> rows, std::string_view word) const {
    return FindWordAt(rows, word, place_);
  }
  // Inline up to the test that passes most names at once.
  static const WordRow* FindWordAt(std::span<const WordRow> rows, std::string_view word,
                                   Place place) {
    // Most names are no operator word: a word longer than any, or one whose
    // first or last character begins or ends none, is passed at once.
    if (word.size() > 8 || !kLastOfAWord[static_cast<unsigned char>(ToUpper(word.back()))] ||
        !kFirstOfAWord[static_cast<unsigned char>(ToUpper(word.front()))])
      return nullptr;
    return FindWordRow(rows, word, place);
  }
  static const WordRow* FindWordRow(std::span<const WordRow> rows, std::string_view word,
                                    Place place);
  std::size_t NameEnd(std::size_t from, std::size_t& plainEnd) const;
  std::size_t DottedWordEnd(std::size_t from) const;
  // The term that ends here is complete: the operators waiting for it
  // are written. Inline up to the test, since mostly none waits.
  void TermComplete() {
    place_ = BehindTerm;
    signs_ = 0;
    if (!pending_.Empty()) WritePending();
    if constexpr (kRanked) r_.operand = {r_.termStart, OutAt(pos_), kTermLevel};
  }
  void WritePending();
  // The characters from start up to end are written as orax and then more.
  // Tokens written as they stand cost nothing: the text is copied in runs,
  // up to the next token that changes.
  void Put(std::size_t start, std::size_t end, std::string_view orax,
           std::string_view more = {}) {
    out_.Append(Slice(copied_, start), orax, more);
    copied_ = end;
  }

  ExpressionProblem Symbol(const SymbolRow& row);
  ExpressionProblem Word(const WordRow& row, std::size_t end);
  ExpressionProblem Number();
  ExpressionProblem PercentNumber(const SymbolRow& row);
  // The readers of the forms the maker's dialect does not have stay out of line,
  // so that its reading keeps the size it had.
  [[gnu::noinline]] ExpressionProblem MarkedNumber(std::size_t at, std::size_t digitsAt, std::string_view prefix);
  ExpressionProblem EscapedQuoted();
  void WriteCharacterValue(std::size_t at, unsigned char c);

  // The ranked reading. An operand read so far: where it begins in the
  // output, and the ORAX level of its last operator (a term: kTermLevel).
  struct Operand {
    std::size_t start = 0;
    std::size_t end = 0;  // behind its last character (blanks behind it are not its own)
    unsigned char level = kTermLevel;
    bool wide = false;  // it may have bits above the 16 in asl (~A, -A)
  };
  // An operator waiting for its right operand, a sign or "~" waiting for its
  // operand, or an open parenthesis.
  enum class Kind : unsigned char { Binary, Prefix, Group };
  struct Waiting {
    Kind kind;
    unsigned char rank;
    unsigned char level;
    std::size_t start;     // of the left operand, the prefix or the parenthesis
    std::size_t leftEnd;  // Binary: where the left operand ends in the output
    unsigned char leftLevel;
    bool leftWide;
    High high;          // Binary: what it does with the bits above 16
    std::size_t textAt;  // where the operator stands in the text
    bool widens;         // Prefix: "-" and "~" (not "+")
  };
  // Where the character at i of the text stands in the output.
  std::size_t OutAt(std::size_t i) const { return out_.Size() + (i - copied_); }
  // The output is complete up to the character at i of the text.
  void CopyUpTo(std::size_t i) { Put(i, i, {}); }
  void Wait(const Waiting& waiting) { r_.waiting.Push(waiting); }
  // A sign, "~", NOT or HIGH in front of a term: a run of more than the
  // nesting limit is a problem at the first one beyond it.
  bool TooManySigns() { return ++signs_ > kMaxNesting; }
  // Completes the operators waiting at the top that bind at least as tightly
  // as rank (all of them up to the open parenthesis for rank 255). A problem
  // when one of them reads bits above 16 that its operand may have.
  ExpressionProblem Complete(unsigned rank);
  ExpressionProblem RankedSymbol(const SymbolRow& row, std::size_t at);
  ExpressionProblem Quoted();
  ExpressionProblem Name();
  ExpressionProblem Dotted();

  const ExpressionDialect& d_;
  std::string_view text_;
  int radix_;
  std::size_t pos_ = 0;
  Place place_ = TermStart;
  int depth_ = 0;  // parentheses open
  int signs_ = 0;  // operators in front of the term being read
  Stack<Pending, 16> pending_;
  std::size_t copied_ = 0;  // the text in front of it is in out_
  Output out_;
  // The ranked reading, which takes no room in the other.
  struct Ranked {
    std::size_t termStart = 0;  // in the output, of the term being read
    Operand operand;
    Stack<Waiting, 32> waiting;
  };
  struct Unranked {};
  [[no_unique_address]] std::conditional_t<kRanked, Ranked, Unranked> r_;
};

template <bool kRanked>
inline const SymbolRow* Reader<kRanked>::FindSymbol() const {
  const unsigned first = d_.firstSymbol[static_cast<unsigned char>(text_[pos_])];
  if (first == 0) return nullptr;
  for (std::size_t i = first - 1; i < d_.symbols.size(); ++i) {
    const SymbolRow& row = d_.symbols[i];
    if (row.zilog[0] != text_[pos_]) break;
    if (pos_ + row.zilog.size() > text_.size() || !Fits(row.place, place_)) continue;
    std::size_t k = 1;
    while (k < row.zilog.size() && text_[pos_ + k] == row.zilog[k]) ++k;
    if (k == row.zilog.size()) return &row;
  }
  return nullptr;
}

template <bool kRanked>
const WordRow* Reader<kRanked>::FindWordRow(std::span<const WordRow> rows, std::string_view word,
                                   Place place) {
  for (const WordRow& row : rows) {
    if (row.zilog.size() != word.size() || !Fits(row.place, place)) continue;
    std::size_t i = 0;
    while (i < word.size() && ToUpper(word[i]) == row.zilog[i]) ++i;
    if (i == word.size()) return &row;
  }
  return nullptr;
}

// A dotted word at from (".SHR."): the position behind it, or 0.
template <bool kRanked>
std::size_t Reader<kRanked>::DottedWordEnd(std::size_t from) const {
  std::size_t end = from + 1;
  while (shell::IsLetter(ToUpper(At(end)))) ++end;
  if (end == from + 1 || At(end) != '.') return 0;
  return end + 1;
}

// A name runs over letters, digits, "_" and "?", and over the name marks
// ("$", "." that opens no dotted operator word) with a name character behind
// them. plainEnd becomes the end of its first part, the one without marks.
template <bool kRanked>
inline std::size_t Reader<kRanked>::NameEnd(std::size_t from, std::size_t& plainEnd) const {
  std::size_t end = from;
  while (shell::SourceLine::IsIdentifierCharInAnyCase(At(end))) ++end;
  plainEnd = end;
  for (;;) {
    const char c = At(end);
    if (c == '\0' || !d_.nameMarks[static_cast<unsigned char>(c)]) return end;
    if (c == '.') {
      const std::size_t dotted = DottedWordEnd(end);
      // Behind the name the term is complete: a dotted operator may follow.
      if (dotted != 0 &&
          FindWordAt(d_.dottedWords, Slice(end, dotted), BehindTerm) != nullptr)
        return end;
      if (!shell::SourceLine::IsIdentifierCharInAnyCase(At(end + 1))) return end;
    }
    ++end;
    while (shell::SourceLine::IsIdentifierCharInAnyCase(At(end))) ++end;
  }
}

template <bool kRanked>
void Reader<kRanked>::WritePending() {
  while (!pending_.Empty() && pending_.Top().depth == depth_) {
    const Pending closer = pending_.Pop();
    Put(pos_, pos_, {closer.orax, closer.size});
  }
}

// What a token that begins with a character is, by the character: one look
// at a table decides which reader takes it.
enum class Opens : unsigned char { Symbol, Blank, Digit, Name, Quote, Dot };
constexpr auto kOpens = [] {
  std::array<Opens, 256> opens{};
  for (int c = 0; c < 256; ++c) {
    const char ch = static_cast<char>(c);
    opens[static_cast<std::size_t>(c)] = shell::IsBlankOrTab(ch) ? Opens::Blank
                                         : IsDigit(ch)            ? Opens::Digit
                                         : IsNameStart(ch)        ? Opens::Name
                                         : ch == '\'' || ch == '"' ? Opens::Quote
                                         : ch == '.'              ? Opens::Dot
                                                                  : Opens::Symbol;
  }
  return opens;
}();

template <bool kRanked>
ExpressionProblem Reader<kRanked>::Read() {
  const std::size_t n = text_.size();
  while (pos_ < n) {
    const char c = text_[pos_];
    ExpressionProblem problem;
    if constexpr (kRanked) {
      if (place_ == TermStart) r_.termStart = OutAt(pos_);
    }
    switch (kOpens[static_cast<unsigned char>(c)]) {
      case Opens::Blank:
        ++pos_;
        while (shell::IsBlankOrTab(At(pos_))) ++pos_;
        continue;
      case Opens::Digit:
        // Behind a term a digit opens no token.
        if (place_ != TermStart) {
          problem = Problem(E::IllegalSymbolInExpression, pos_);
          break;
        }
        problem = Number();
        break;
      case Opens::Name:
        problem = Name();
        break;
      case Opens::Quote:
        problem = Quoted();
        break;
      case Opens::Dot:
        problem = Dotted();
        break;
      case Opens::Symbol:
        if (const SymbolRow* row = FindSymbol()) {
          problem = Symbol(*row);
        } else {
          problem = Problem(E::IllegalSymbolInExpression, pos_);
        }
        break;
    }
    if (problem) return problem;
  }
  // A term is missing at the end, or a group is left open; a text of blanks
  // only holds nothing to report, which is looked at only in that case.
  if ((place_ == TermStart || depth_ > 0) &&
      text_.find_first_not_of(" \t") != std::string_view::npos)
    return Problem(E::IllegalSymbolInExpression, n);
  if constexpr (kRanked) {
    if (!r_.waiting.Empty()) {
      CopyUpTo(n);
      return Complete(kTermLevel);
    }
  }
  return {};
}

template <bool kRanked>
ExpressionProblem Reader<kRanked>::Complete(unsigned rank) {
  while (!r_.waiting.Empty()) {
    const Waiting top = r_.waiting.Top();
    if (top.kind == Kind::Group || top.rank > rank) return {};
    r_.waiting.Pop();
    const Operand right = r_.operand;
    if (top.kind == Kind::Prefix) {
      // In ORAX a sign binds to the term behind it alone.
      std::size_t end = right.end;
      if (right.level != kTermLevel) {
        out_.Insert(end, ")");
        out_.Insert(right.start, "(");
        end += 2;
      }
      r_.operand = {top.start, end, kTermLevel, top.widens || right.wide};
      continue;
    }
    bool wide = top.leftWide || right.wide;
    switch (top.high) {
      case High::Either:
        break;
      case High::Makes:
        wide = true;
        break;
      case High::MakesCountRead:
        if (right.wide) return Problem(E::ValueNotCertain, top.textAt);
        wide = true;
        break;
      case High::Both:
        wide = top.leftWide && right.wide;
        break;
      case High::LeftRead:
        if (top.leftWide || right.wide) return Problem(E::ValueNotCertain, top.textAt);
        wide = false;
        break;
      case High::BothRead:
        if (wide) return Problem(E::ValueNotCertain, top.textAt);
        break;
      case High::Unsigned: {
        if (wide) return Problem(E::ValueNotCertain, top.textAt);
        // (A.XOR.16'8000).LE.(B.XOR.16'8000): each operand one term.
        constexpr std::string_view kTurn = ".XOR.16'8000)";
        out_.Insert(right.end, kTurn);
        out_.Insert(right.start, "(");
        out_.Insert(top.leftEnd, kTurn);
        out_.Insert(top.start, "(");
        r_.operand = {top.start, right.end + 2 * (kTurn.size() + 1), top.level, false};
        continue;
      }
    }
    // The operands are grouped as ORAX reads them without parentheses,
    // from left to right among operators of one level, or they get some.
    std::size_t end = right.end;
    if (right.level <= top.level) {
      out_.Insert(end, ")");
      out_.Insert(right.start, "(");
      end += 2;
    }
    if (top.leftLevel < top.level) {
      out_.Insert(top.leftEnd, ")");
      out_.Insert(top.start, "(");
      end += 2;
    }
    r_.operand = {top.start, end, top.level, wide};
  }
  return {};
}

// An operator, a sign or a parenthesis of a dialect whose operators bind by rank.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::RankedSymbol(const SymbolRow& row, std::size_t at) {
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart) {  // a sign or "~" in front of a term
        if (TooManySigns()) return Problem(E::NestingTooDeep, at);
        Wait({Kind::Prefix, row.rank, kTermLevel, OutAt(at), 0, kTermLevel, false, High::Either,
              at, row.orax != "+"});
      } else {
        // The operators waiting on the left that bind at least as tightly
        // have their right operand now.
        CopyUpTo(at);
        if (const ExpressionProblem problem = Complete(row.rank)) return problem;
        const OraxLevelRow* level = OraxLevelRowOf(row.orax);
        Wait({Kind::Binary, row.rank, level->level, r_.operand.start, r_.operand.end,
              r_.operand.level, r_.operand.wide, level->high, at, false});
      }
      Put(at, pos_, row.orax);
      place_ = TermStart;
      return {};
    case Does::OpenGroup:
      if (depth_ == kMaxNesting) return Problem(E::NestingTooDeep, at);
      Wait({Kind::Group, kTermLevel, kTermLevel, OutAt(at), 0, kTermLevel, false, High::Either,
            at, false});
      ++depth_;
      return {};
    default:  // Does::CloseGroup
      if (depth_ == 0) return Problem(E::IllegalSymbolInExpression, at);
      CopyUpTo(at);
      if (const ExpressionProblem problem = Complete(kTermLevel)) return problem;
      const Operand inside = r_.operand;
      r_.termStart = r_.waiting.Pop().start;  // the group is one term
      --depth_;
      TermComplete();
      r_.operand.wide = inside.wide;
      return {};
  }
}

template <bool kRanked>
ExpressionProblem Reader<kRanked>::Symbol(const SymbolRow& row) {
  const std::size_t at = pos_;
  pos_ += row.zilog.size();
  if constexpr (kRanked) {
    if (row.rank != 0 || row.does == Does::OpenGroup || row.does == Does::CloseGroup)
      return RankedSymbol(row, at);
  }
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart && TooManySigns()) return Problem(E::NestingTooDeep, at);
      if (row.orax != row.zilog) Put(at, pos_, row.orax);
      place_ = TermStart;
      return {};
    case Does::Report:
      return Problem(row.error, at);
    case Does::OpenGroup:
      if (depth_ == kMaxNesting) return Problem(E::NestingTooDeep, at);
      ++depth_;
      return {};
    case Does::CloseGroup:
      if (depth_ == 0) return Problem(E::IllegalSymbolInExpression, at);
      --depth_;
      TermComplete();
      return {};
    case Does::HereOrNumber:
      if (DigitValue(At(pos_)) < 16) return MarkedNumber(at, pos_, row.orax);
      [[fallthrough]];  // $ alone: the location counter
    case Does::Here:
      // $FF or $P0: the sign of a number or a part of a name, not the location counter.
      if (shell::SourceLine::IsIdentifierCharInAnyCase(At(pos_)) || At(pos_) == '$')
        return Problem(E::ValueNotCertain, at);
      Put(at, pos_, kOraxLocationCounter);
      TermComplete();
      return {};
    case Does::RadixNumber:
      pos_ = at;
      return PercentNumber(row);
    case Does::MarkedNumber:
      return MarkedNumber(at, pos_, row.orax);
    case Does::ByteOf:
      break;
  }
  return Problem(E::IllegalSymbolInExpression, at);
}

// HIGH x -> (x.SR.8), NOT x -> .NOT.x, A MOD B -> A.MOD.B
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Word(const WordRow& row, std::size_t end) {
  const std::size_t at = pos_;
  pos_ = end;
  switch (row.does) {
    case Does::Write:
      if (place_ == TermStart && TooManySigns()) return Problem(E::NestingTooDeep, at);
      if (row.orax != row.zilog) Put(at, end, row.orax);
      place_ = TermStart;
      return {};
    case Does::ByteOf: {
      if (TooManySigns()) return Problem(E::NestingTooDeep, at);
      // The operand is the term behind the word; a signed one goes into
      // parentheses of its own, so that the sign binds to it alone.
      while (shell::IsBlankOrTab(At(pos_))) ++pos_;
      const char next = At(pos_);
      if (next == '\0') return Problem(E::IllegalSymbolInExpression, at);
      std::size_t wordEnd = pos_;
      while (shell::SourceLine::IsIdentifierCharInAnyCase(At(wordEnd))) ++wordEnd;
      const WordRow* nextWord =
          IsNameStart(next) ? FindWord(d_.words, Slice(pos_, wordEnd)) : nullptr;
      const bool signedOperand = next == '+' || next == '-' || next == '\\' || next == '~' ||
                                 (nextWord != nullptr && nextWord->does == Does::Write);
      // Written when the operand is complete, the last pushed first:
      // [")"] orax ")".
      Put(at, pos_, signedOperand ? "((" : "(");
      pending_.Push({")", 1, depth_});
      pending_.Push({row.orax.data(), row.orax.size(), depth_});
      if (signedOperand) pending_.Push({")", 1, depth_});
      place_ = TermStart;
      return {};
    }
    case Does::Report:
      return Problem(row.error, at);
    default:
      return Problem(E::IllegalSymbolInExpression, at);
  }
}

// 0FFH -> 16'FF, 101B -> 2'101, 0x1F -> 16'1F, 0b101 -> 2'101, 123 stays;
// a number whose radix is not certain is reported.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Number() {
  const std::size_t at = pos_;
  std::size_t end = pos_;
  while (end < text_.size() && kNumberChars[static_cast<unsigned char>(text_[end])]) ++end;
  const std::string_view run = Slice(at, end);
  pos_ = end;
  // A radix letter is a mark only where it cannot be a digit in the radix in force.
  const auto isMark = [this](char mark) { return DigitValue(mark) >= radix_; };
  const unsigned prefix =
      run.size() > 2 && run[0] == '0' ? d_.prefixRow[static_cast<unsigned char>(run[1])] : 0;
  if (prefix != 0) {
    const RadixMarkRow& row = d_.prefixes[prefix - 1];
    if (!isMark(row.mark)) return Problem(E::ValueNotCertain, at);
    const std::string_view digits(run.data() + 2, run.size() - 2);
    if (AllDigitsOf(digits, row.radix)) {
      Put(at, end, row.orax, digits);
      TermComplete();
      if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, row.radix);
      return {};
    }
  }
  const unsigned suffix =
      run.size() >= 2 ? d_.suffixRow[static_cast<unsigned char>(run.back())] : 0;
  if (suffix != 0) {
    const RadixMarkRow& row = d_.suffixes[suffix - 1];
    if (isMark(row.mark)) {
      std::string_view digits(run.data(), run.size() - 1);
      if (!AllDigitsOf(digits, row.radix)) return Problem(E::ValueNotCertain, at);
      // A hexadecimal number loses the zero that the Zilog form puts in front.
      if (row.radix == 16 && digits.size() >= 2 && digits[0] == '0') digits.remove_prefix(1);
      Put(at, end, row.orax, digits);
      TermComplete();
      if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, row.radix);
      return {};
    }
  }
  if constexpr (kRanked) {
    // 017 is octal with RELAXED ON (019 decimal: not all digits are octal).
    if (d_.leadingZeroOctal && run.size() > 1 && run[0] == '0' && AllDigitsOf(run, 10)) {
      if (radix_ != 10) return Problem(E::ValueNotCertain, at);
      if (AllDigitsOf(run, 8)) {
        Put(at, end, "8'", run);
        TermComplete();
        return {};
      }
    }
    if (AllDigitsOf(run, radix_)) {
      TermComplete();
      r_.operand.wide = Above16Bits(run, radix_);
      return {};
    }
  }
  if (!AllDigitsOf(run, radix_)) return Problem(E::ValueNotCertain, at);
  // Read in the radix in force by both: it stays as it is.
  TermComplete();
  return {};
}

// The radix of an ORAX prefix: 16 for 16'.
constexpr int PrefixRadix(std::string_view prefix) {
  int radix = 0;
  for (const char c : prefix) {
    if (c == '\'') break;
    radix = radix * 10 + (c - '0');
  }
  return radix;
}

// $1F -> 16'1F, %101 -> 2'101: the digits from digitsAt on, in the radix of prefix.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::MarkedNumber(std::size_t at, std::size_t digitsAt,
                                                std::string_view prefix) {
  std::size_t end = digitsAt;
  while (shell::SourceLine::IsIdentifierCharInAnyCase(At(end))) ++end;
  const std::string_view digits = Slice(digitsAt, end);
  if (!AllDigitsOf(digits, PrefixRadix(prefix))) return Problem(E::ValueNotCertain, at);
  Put(at, end, prefix, digits);
  pos_ = end;
  TermComplete();
  if constexpr (kRanked) r_.operand.wide = Above16Bits(digits, PrefixRadix(prefix));
  return {};
}

// A character by its code: a printable one between double quotes ("a",
// """" for the quote), any other as its decimal value.
template <bool kRanked>
void Reader<kRanked>::WriteCharacterValue(std::size_t at, unsigned char c) {
  if (IsPrintable(c)) {
    const char ch = static_cast<char>(c);
    Put(at, pos_, "\"", ch == '"' ? std::string_view("\"\"\"") : std::string_view(&ch, 1));
    if (ch != '"') out_.Append("\"");
    return;
  }
  char digits[4];
  std::size_t size = 0;
  if (c >= 100) digits[size++] = static_cast<char>('0' + c / 100);
  if (c >= 10) digits[size++] = static_cast<char>('0' + c / 10 % 10);
  digits[size++] = static_cast<char>('0' + c % 10);
  // In another radix the decimal value carries its prefix.
  Put(at, pos_, radix_ == 10 ? std::string_view() : std::string_view("10'"),
      std::string_view(digits, size));
}

// %1F -> 16'1F, %(2)1010 -> 2'1010, %(8)17 -> 8'17
template <bool kRanked>
ExpressionProblem Reader<kRanked>::PercentNumber(const SymbolRow& row) {
  const std::size_t at = pos_;
  std::size_t digitsAt = pos_ + 1;
  std::string_view prefix = row.orax;
  int radix = 16;
  if (At(digitsAt) == '(') {
    const std::size_t close = text_.find(')', digitsAt);
    if (close == std::string_view::npos) return Problem(E::ValueNotCertain, at);
    const std::string_view mark = text_.substr(digitsAt + 1, close - digitsAt - 1);
    if (mark == "2") prefix = "2'", radix = 2;
    else if (mark == "8") prefix = "8'", radix = 8;
    else if (mark == "10") prefix = "10'", radix = 10;
    else if (mark == "16") prefix = "16'", radix = 16;
    else return Problem(E::ValueNotCertain, at);
    digitsAt = close + 1;
  }
  std::size_t end = digitsAt;
  while (shell::SourceLine::IsIdentifierCharInAnyCase(At(end))) ++end;
  const std::string_view digits = Slice(digitsAt, end);
  if (!AllDigitsOf(digits, radix)) return Problem(E::ValueNotCertain, at);
  Put(at, end, prefix, digits);
  pos_ = end;
  TermComplete();
  return {};
}

// 'a' -> "a", '"' -> """", '''' -> "'"; a string of several characters is
// written between double quotes when it is the whole expression.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Quoted() {
  const std::size_t at = pos_;
  if (place_ != TermStart) return Problem(E::IllegalSymbolInExpression, at);
  if constexpr (kRanked) {
    if (d_.backslashEscapes) return EscapedQuoted();
  }
  const std::string_view rest = text_.substr(at);
  const std::size_t length = shell::QuotedLength(rest);
  if (length == 0) return Problem(E::MissingSecondQuote, at);
  pos_ += length;
  if (shell::IsOneCharacterConstant(rest, length)) {
    const char c = rest[1];
    Put(at, pos_, "\"", c == '"' ? std::string_view("\"\"\"") : std::string_view(&rest[1], 1));
    if (c != '"') out_.Append("\"");
    TermComplete();
    return {};
  }
  // A value of several characters stands for itself only as a data item of its own.
  std::size_t other = at + length;
  while (shell::IsBlankOrTab(At(other))) ++other;
  bool alone = other == text_.size();
  for (std::size_t i = 0; i < at && alone; ++i) alone = shell::IsBlankOrTab(text_[i]);
  const std::string_view string = rest.substr(0, length);
  if (!alone || string.find('<') != std::string_view::npos)
    return Problem(E::NoOraxEquivalent, at);
  Put(at, pos_, "\"");
  shell::ForEachQuotedChar(string, length, [this](char ch) {
    out_.Append(std::string_view(&ch, 1));
    if (ch == '"') out_.Append("\"");
  });
  out_.Append("\"");
  TermComplete();
  return {};
}

// asl: 'a' -> "a", '\n' -> 10, '\'' -> "'", '\"' -> """"; 'ab' -> "ab" when it is
// the whole expression; "ab" is a list of two values, and a character that
// an ORAX string holds only as an embedded code is reported in a constant
// of several.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::EscapedQuoted() {
  const std::size_t at = pos_;
  const std::string_view rest = text_.substr(at);
  const std::size_t length = d_.quotedLength(rest);
  if (length == 0) return Problem(E::MissingSecondQuote, at);
  const std::string_view inside = rest.substr(1, length - 2);
  unsigned char codes[8];
  std::size_t count = 0;
  bool plain = true;  // every character printable, none a "<"
  const std::size_t bad = ForEachEscapedChar(inside, [&](unsigned char c) {
    if (count < sizeof codes) codes[count] = c;
    ++count;
    plain = plain && IsPrintable(c) && c != '<';
  });
  if (bad != std::string_view::npos) return Problem(EscapeError(inside, bad), at + 1 + bad);
  if (count == 0) return Problem(E::IllegalSymbolInExpression, at);
  pos_ += length;
  if (count == 1) {
    WriteCharacterValue(at, codes[0]);
    TermComplete();
    return {};
  }
  // A value of several characters stands for itself only as a data item of its own.
  std::size_t other = at + length;
  while (shell::IsBlankOrTab(At(other))) ++other;
  bool alone = other == text_.size();
  for (std::size_t i = 0; i < at && alone; ++i) alone = shell::IsBlankOrTab(text_[i]);
  if (!alone || !plain || (d_.doubleQuotesList && rest[0] == '"'))
    return Problem(E::NoOraxEquivalent, at);
  Put(at, pos_, "\"");
  ForEachEscapedChar(inside, [this](unsigned char c) {
    const char ch = static_cast<char>(c);
    out_.Append(std::string_view(&ch, 1));
    if (ch == '"') out_.Append("\"");
  });
  out_.Append("\"");
  TermComplete();
  return {};
}

// A name, a function, an operator word or a byte operator.
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Name() {
  const std::size_t at = pos_;
  std::size_t plainEnd;
  const std::size_t end = NameEnd(at, plainEnd);
  const std::string_view name = Slice(at, end);
  // Words are looked for in their plain form: an operator word holds no marks.
  if (plainEnd == end) {
    if (const WordRow* row = FindWord(d_.words, name)) return Word(*row, end);
  }
  if (place_ != TermStart) return Problem(E::IllegalSymbolInExpression, at);
  if (At(end) == '(') return Problem(E::NoOraxEquivalent, at);  // a function call
  if (plainEnd != end) return Problem(E::NameReadOtherwiseInOrax, plainEnd);
  char upper[8];
  // The reserved names and the register names are short and begin with A, F or R.
  const char first = ToUpper(name[0]);
  const bool shortName =
      name.size() <= sizeof upper && (first == 'A' || first == 'F' || first == 'R');
  for (std::size_t i = 0; shortName && i < name.size(); ++i) upper[i] = ToUpper(name[i]);
  const std::string_view capitals(upper, shortName ? name.size() : 0);
  if (shortName) {
    if (IsOraxRegisterName(capitals)) return Problem(E::NameReservedInOrax, at);
    for (const std::string_view reserved : d_.reservedNames)
      if (capitals == reserved) return Problem(E::NameReservedInOrax, at);
  }
  pos_ = end;
  TermComplete();
  return {};
}

// .SHR. -> .SR., .NOT.X -> .NOT.X
template <bool kRanked>
ExpressionProblem Reader<kRanked>::Dotted() {
  const std::size_t end = DottedWordEnd(pos_);
  if (end != 0) {
    if (const WordRow* row = FindWord(d_.dottedWords, Slice(pos_, end)))
      return Word(*row, end);
  }
  return Problem(E::IllegalSymbolInExpression, pos_);
}


// True when the expression is one plain name or one decimal number that
// stands for itself in ORAX (LOOP, TABLE, 12): the most frequent operands,
// which then need no reader.
bool StandsForItself(std::string_view expression, int radix, const ExpressionDialect& dialect) {
  const char first = expression[0];
  if (IsDigit(first)) {
    if (radix < 10 || (first == '0' && dialect.leadingZeroOctal)) return false;
    for (const char c : expression)
      if (!IsDigit(c)) return false;
    return true;
  }
  if (!shell::IsLetter(first)) return false;
  for (const char c : expression)
    if (!shell::kIdentifierChars[static_cast<unsigned char>(c)]) return false;
  if ((first == 'A' || first == 'F' || first == 'R') && expression.size() <= 8) return false;
  return kLastOfAWord[static_cast<unsigned char>(expression.back())] == false ||
         expression.size() > 8;
}

}  // namespace

const ExpressionDialect& ExpressionDialectOf(std::string_view dialect, bool relaxed) {
  if (dialect == "asl") return relaxed ? kAslRelaxed : kAsl;
  return kZilog;
}

ExpressionReading ZilogReading(int radix) { return {&kZilog, radix}; }

namespace {

template <bool kRanked>
ExpressionProblem Translate(shell::TextBuffer& text, ExpressionReading reading, int from,
                            std::string_view expression) {
  Reader<kRanked> reader(*reading.dialect, expression, reading.radix);
  ExpressionProblem problem = reader.Read();
  if (problem) {
    problem.pos += from - 1;
    return problem;
  }
  // The text behind the last changed token stays where it stands.
  if (reader.Changed())
    text.replace(static_cast<std::size_t>(from - 1), reader.Translated(), reader.Written());
  return {};
}

// asl joins two strings that a + stands between ('a'+'b' and 'a'+('b') are
// 6162H), where ORAX adds their codes. The index of such a +, or npos.
std::size_t PlusBetweenStrings(std::string_view expression, shell::QuotedLengthRule quotedLength) {
  bool behindString = false;  // the token in front is a string or character constant
  std::size_t plus = std::string_view::npos;
  for (std::size_t i = 0; i < expression.size();) {
    const char c = expression[i];
    if (c == '\'' || c == '"') {
      const std::size_t length = quotedLength(expression.substr(i));
      if (length == 0) return std::string_view::npos;  // the reader reports it
      if (plus != std::string_view::npos) return plus;
      behindString = true;
      i += length;
      continue;
    }
    if (c == '+' && behindString) {
      plus = i;
      behindString = false;
    } else if (c == '(' || c == ')') {
      // ('\n') is a string as well: parentheses leave the state as it is.
    } else if (!shell::IsBlankOrTab(c)) {
      behindString = false;
      plus = std::string_view::npos;
    }
    ++i;
  }
  return std::string_view::npos;
}

}  // namespace

ExpressionProblem ExpressionToOrax(shell::TextBuffer& text, ExpressionReading reading, int from,
                                   int tail) {
  const int length = static_cast<int>(text.size()) - (from - 1) - tail;
  if (length <= 0) return {};
  const std::string_view expression(text.data() + from - 1, static_cast<std::size_t>(length));
  if (reading.dialect->ranked) {
    const std::size_t plus = PlusBetweenStrings(expression, reading.dialect->quotedLength);
    if (plus != std::string_view::npos)
      return {E::NoOraxEquivalent, static_cast<int>(plus) + from};
  }
  if (StandsForItself(expression, reading.radix, *reading.dialect)) return {};
  return reading.dialect->ranked ? Translate<true>(text, reading, from, expression)
                                 : Translate<false>(text, reading, from, expression);
}

bool EscapesRead(ExpressionReading reading) { return reading.dialect->backslashEscapes; }

ExpressionProblem AppendEscapedString(shell::TextBuffer& to, std::string_view inside, int radix) {
  const std::size_t bad = ForEachEscapedChar(inside, [](unsigned char) {});
  if (bad != std::string_view::npos)
    return {EscapeError(inside, bad), static_cast<int>(bad) + 1};
  ForEachEscapedChar(inside, [&to, radix](unsigned char c) {
    if (!IsPrintable(c)) {
      to += '<';
      if (radix != 10) to += "10'";
      char digits[4];
      const auto [end, error] = std::to_chars(digits, digits + sizeof digits, c);
      to.append(std::string_view(digits, static_cast<std::size_t>(end - digits)));
      to += '>';
      return;
    }
    const char ch = static_cast<char>(c);
    if (ch == '"' || ch == '<') to += ch;
    to += ch;
  });
  return {};
}

void ReportAt(shell::ZilogLine& line, ExpressionProblem problem, int start) {
  const int scanPos = line.scanPos;
  line.scanPos = start + problem.pos - 1;
  line.ReportError(problem.number);
  line.scanPos = scanPos;
}

}  // namespace zilog2orax
