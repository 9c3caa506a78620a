// The operand forms of ORAX: W^n and Rn working registers, RnRm pairs, the
// indirect forms in braces, #immediate, {Rn}+offset indexed, the control
// registers by name, and the kind prefixes 8^, 16^ and U^ in front of a
// value.

#include <string_view>

#include "assembler/orax_reading.h"

namespace assembler::orax {
namespace {

using scan::Span;
using scan::Upper;

// R0 to R15 in any letter case: the number, or -1.
int WorkingRegisterNumber(std::string_view text) {
  // Two characters cover R0 to R9; three are taken only for R10 to R15, so R12 gives 10 + 2 = 12
  // while R07 and R16 give -1.
  if (text.size() < 2 || text.size() > 3 || Upper(text[0]) != 'R') return -1;
  if (text.size() == 2) return scan::IsDigit(text[1]) ? text[1] - '0' : -1;
  return text[1] == '1' && text[2] >= '0' && text[2] <= '5' ? 10 + text[2] - '0' : -1;
}

// RdRe or R1dR1e, the second one above the first: the first, or -1.
int RegisterPairNumber(std::string_view text) {
  if (text.size() != 4 && text.size() != 6) return -1;
  // The text is cut in equal halves: R10R11 splits into 10 and 11 and returns 10, R4R6 fails
  // because 6 is not 4 + 1.
  const int first = WorkingRegisterNumber(text.substr(0, text.size() / 2));
  const int second = WorkingRegisterNumber(text.substr(text.size() / 2));
  return first >= 0 && second == first + 1 ? first : -1;
}

// Only text is raised to capitals, so prefix has to be passed in capitals.
bool StartsWithWord(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i)
    if (Upper(text[i]) != prefix[i]) return false;
  return true;
}

// Nothing is checked here: the caller makes sure that piece holds at least front + back
// characters.
Span Inside(Span piece, std::size_t front, std::size_t back) {
  return {piece.begin + front, piece.end - back};
}

// A piece of blanks alone shrinks to an empty span at its end, which Operand then reports as
// missing.
Span Trimmed(std::string_view line, Span piece) {
  while (piece.begin < piece.end && scan::IsBlank(line[piece.begin])) ++piece.begin;
  while (piece.end > piece.begin && scan::IsBlank(line[piece.end - 1])) --piece.end;
  return piece;
}

// A register number written as a number.
void Number(Reading& r, OperandExpression& out, Form form, int number, Span piece) {
  // The number goes into the program's expression pool, so a register written by name and one
  // written as W^expression both reach out.value as an expression.
  out.form = form;
  out.value = r.program.Expressions().Number(number, scan::ColumnOf(piece.begin));
}

// W^x: the working register (or with a pair use, the pair) x, where x is
// Rn, RnRm or an expression.
bool Working(Reading& r, Span rest, Form single, Form pair, OperandExpression& out) {
  const std::string_view text = rest.Of(r.line);
  if (const int n = WorkingRegisterNumber(text); n >= 0) return Number(r, out, single, n, rest), true;
  if (const int n = RegisterPairNumber(text); n >= 0) return Number(r, out, pair, n, rest), true;
  // With an expression the text does not tell register from pair, so the caller decides through
  // single.
  out.form = single;
  return Expression(r, rest, out.value);
}

// {inner}: an indirect register, pair or address.
bool Braced(Reading& r, Span inner, OperandUse use, OperandExpression& out) {
  std::string_view text = inner.Of(r.line);
  // inner and text move together, because the columns of later reports and values are taken from
  // inner.
  if (StartsWithWord(text, "8^")) inner.begin += 2, text.remove_prefix(2);
  if (text.size() >= 2 && text.front() == '(' && text.back() == ')') inner = Inside(inner, 1, 1), text = inner.Of(r.line);
  const bool pairUse = use == OperandUse::PairAddress;
  if (const int n = WorkingRegisterNumber(text); n >= 0)
    return Number(r, out, Form::IndirectWorkingRegister, n, inner), true;
  if (const int n = RegisterPairNumber(text); n >= 0)
    return Number(r, out, Form::IndirectWorkingPair, n, inner), true;
  // {W^4} becomes pair 4 for PairAddress and register 4 for Byte; {W^R4R5} is a pair in both uses.
  if (StartsWithWord(text, "W^"))
    return Working(r, {inner.begin + 2, inner.end},
                   pairUse ? Form::IndirectWorkingPair : Form::IndirectWorkingRegister,
                   Form::IndirectWorkingPair, out);
  out.form = Form::IndirectAddress;
  return Expression(r, inner, out.value);
}

// {index}+offset, {index}-offset: the index a working register or an
// address in the window, the offset with its sign.
bool Indexed(Reading& r, Span piece, std::size_t brace, OperandExpression& out) {
  out.form = Form::Indexed;
  // brace is an index into the line, not into the piece.
  Span index{piece.begin + 1, brace};
  const std::string_view text = index.Of(r.line);
  if (const int n = WorkingRegisterNumber(text); n >= 0) {
    out.indexForm = Form::WorkingRegister;
    out.index = r.program.Expressions().Number(n, scan::ColumnOf(index.begin));
  } else if (StartsWithWord(text, "W^")) {
    out.indexForm = Form::WorkingRegister;
    if (!Expression(r, {index.begin + 2, index.end}, out.index)) return false;
  } else {
    out.indexForm = Form::Address;
    if (!Expression(r, index, out.index)) return false;
  }
  Span offset{brace + 1, piece.end};
  // A plus is dropped, but a minus stays as part of the expression: {R4}-2 reads the offset as -2.
  // Operand has already checked that something follows the sign.
  if (r.line[offset.begin] == '+') ++offset.begin;
  return Expression(r, offset, out.value);
}

}  // namespace

// The order of the tests matters: register names and pairs come before the control registers and
// the expression, so a symbol spelled R4 is never read as an address here.
bool Operand(Reading& r, Span piece, OperandUse use, OperandExpression& out) {
  out = OperandExpression{};
  piece = Trimmed(r.line, piece);
  out.column = scan::ColumnOf(piece.begin);
  std::string_view text = piece.Of(r.line);
  if (text.empty()) return Unreadable(r, "operand missing", piece.begin), false;
  if (StartsWithWord(text, "8^")) piece.begin += 2, text.remove_prefix(2);
  // Each prefix is dropped at most once, U^ before 16^; for a byte operand both stay in the text.
  if (use == OperandUse::PairAddress)
    for (const std::string_view prefix : {"U^", "16^"})
      if (StartsWithWord(text, prefix)) piece.begin += prefix.size(), text.remove_prefix(prefix.size());
  if (text.empty()) return Unreadable(r, "operand missing", piece.begin), false;  // a prefix alone
  if (StartsWithWord(text, "W^"))
    return Working(r, {piece.begin + 2, piece.end}, Form::WorkingRegister, Form::WorkingPair, out);
  if (const int n = WorkingRegisterNumber(text); n >= 0) return Number(r, out, Form::WorkingRegister, n, piece), true;
  if (const int n = RegisterPairNumber(text); n >= 0) return Number(r, out, Form::WorkingPair, n, piece), true;
  if (text.front() == '#') {
    out.form = Form::Immediate;
    return Expression(r, {piece.begin + 1, piece.end}, out.value);
  }
  if (text.front() == '{') {
    // brace counts from the start of text. {R4} has it at 3 with size 4 and goes to Braced; {R4}+2
    // has size 6 and goes to Indexed. Anything else behind the brace falls through to the readings
    // below.
    const std::size_t brace = text.find('}');
    if (brace == std::string_view::npos) return Unreadable(r, "\"}\" expected", piece.end), false;
    if (brace + 1 == text.size()) return Braced(r, Inside(piece, 1, 1), use, out);
    const char sign = text[brace + 1];
    if ((sign == '+' || sign == '-') && brace + 2 < text.size())
      return Indexed(r, piece, piece.begin + brace, out);
  }
  r.scratch.clear();
  for (const char c : text) r.scratch += Upper(c);
  // Address 0 counts as found, only a negative result means no such name. The form stays as the
  // reset at the top left it.
  if (const int address = OraxControlRegister(r.scratch); address >= 0) {
    out.value = r.program.Expressions().Number(address, out.column);
    return true;
  }
  out.form = Form::Address;
  return Expression(r, piece, out.value);
}

bool Expression(Reading& r, Span piece, ExpressionRef& ref, bool wholeString) {
  piece = Trimmed(r.line, piece);
  const ExpressionRead read = r.expressions.Read(piece.Of(r.line), scan::ColumnOf(piece.begin),
                                                 r.program.Expressions(), wholeString);
  if (!read.ok()) {
    // The reader's column counts from 1 in the line, Unreadable wants an index from 0: column 9
    // becomes index 8.
    Unreadable(r, read.why, static_cast<std::size_t>(read.column - 1));
    return false;
  }
  // ref is written only on success, so after a failure the caller still holds its old value.
  ref = read.ref;
  return true;
}

}  // namespace assembler::orax
