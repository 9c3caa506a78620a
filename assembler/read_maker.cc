#include "assembler/read_maker.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "assembler/condition_codes.h"
#include "assembler/instruction_table.h"
#include "assembler/maker_expression.h"
#include "assembler/nested_file.h"
#include "assembler/read_conditions.h"
#include "assembler/source_macros.h"
#include "assembler/source_scan.h"

namespace assembler {
namespace {

using scan::Span;
using scan::Upper;

constexpr scan::StatementRules kRules{";!", "'\""};
constexpr std::size_t kMaxIncludeDepth = 16;

constexpr bool IsNameStart(char c) { return (Upper(c) >= 'A' && Upper(c) <= 'Z') || c == '_'; }
constexpr bool IsNameChar(char c) {
  return IsNameStart(c) || scan::IsDigit(c) || c == '?';
}

struct Reading {
  Reading(Program& p, SourceFiles* f) : program(p), files(f) {}
  Program& program;
  SourceFiles* files;
  MakerExpressionReader expressions;
  std::string_view line;
  int lineNumber = 0;
  bool reported = false;
  std::vector<Span> operands, pieces;
  std::vector<OperandExpression> made;
  std::vector<DataItem> items;
  std::string word, scratch;
  std::vector<std::string> open;
  std::uint16_t file = 0;
  ReadConditions conditions;  // the condition blocks open, as far as known while reading
  macros::Macros macros{IsNameChar};
};

void ReadLines(Reading& r, std::string_view text);
void ReadLine(Reading& r);

void Unreadable(Reading& r, std::string_view why, std::size_t index) {
  if (r.reported) return;
  r.reported = true;
  r.program.AddUnreadable(r.lineNumber, why, scan::ColumnOf(index));
}

Span Trimmed(std::string_view line, Span piece) {
  while (piece.begin < piece.end && scan::IsBlank(line[piece.begin])) ++piece.begin;
  while (piece.end > piece.begin && scan::IsBlank(line[piece.end - 1])) --piece.end;
  return piece;
}

bool Expression(Reading& r, Span piece, ExpressionRef& ref, bool wholeString = false) {
  piece = Trimmed(r.line, piece);
  const ExpressionRead read = r.expressions.Read(piece.Of(r.line), scan::ColumnOf(piece.begin),
                                                 r.program.Expressions(), wholeString);
  if (!read.ok()) return Unreadable(r, read.why, static_cast<std::size_t>(read.column - 1)), false;
  ref = read.ref;
  return true;
}

// A name at i, in capitals, into name; where it ends.
std::size_t ReadName(std::string_view line, std::size_t i, std::string& name) {
  name.clear();
  if (!IsNameStart(scan::At(line, i))) return i;
  while (IsNameChar(scan::At(line, i))) name += Upper(line[i++]);
  return i;
}

// ---------------------------------------------------------------------------
// Operands.

// R0 to R15 (working) or RR0 to RR14 (pairs): the number, or -1.
int RegisterNumber(std::string_view text, std::size_t letters) {
  if (text.size() < letters + 1 || text.size() > letters + 2) return -1;
  for (std::size_t i = 0; i < letters; ++i)
    if (Upper(text[i]) != 'R') return -1;
  const std::string_view digits = text.substr(letters);
  if (!scan::IsDigit(digits[0]) || (digits.size() == 2 && (digits[0] != '1' || !scan::IsDigit(digits[1])))) return -1;
  const int n = digits.size() == 1 ? digits[0] - '0' : 10 + digits[1] - '0';
  return n <= 15 ? n : -1;
}

// Rn, RRn, R(x), RR(x) at the piece: the form given, or false when it is
// none of them.
bool Register(Reading& r, Span piece, Form single, Form pair, OperandExpression& out, bool& failed) {
  const std::string_view text = piece.Of(r.line);
  ExpressionPool& pool = r.program.Expressions();
  for (const auto& [letters, form] : {std::pair{std::size_t{2}, pair}, std::pair{std::size_t{1}, single}}) {
    if (const int n = RegisterNumber(text, letters); n >= 0) {
      out.form = form;
      out.value = pool.Number(n, scan::ColumnOf(piece.begin));
      return true;
    }
    const bool computed = text.size() > letters + 2 && text[letters] == '(' && text.back() == ')' &&
                          Upper(text[0]) == 'R' && (letters == 1 || Upper(text[1]) == 'R');
    if (computed) {
      out.form = form;
      failed = !Expression(r, {piece.begin + letters, piece.end}, out.value);
      return true;
    }
  }
  return false;
}

// d(Rn), (Rn): the indexed form; false when the piece is none.
bool Indexed(Reading& r, Span piece, OperandExpression& out, bool& failed) {
  const std::string_view text = piece.Of(r.line);
  const std::size_t open = text.rfind('(');
  if (text.empty() || text.back() != ')' || open == std::string_view::npos) return false;
  const Span index{piece.begin + open + 1, piece.end - 1};
  const int n = RegisterNumber(Trimmed(r.line, index).Of(r.line), 1);
  if (n < 0) return false;
  out.form = Form::Indexed;
  out.indexForm = Form::WorkingRegister;
  out.index = r.program.Expressions().Number(n, scan::ColumnOf(index.begin));
  if (open == 0) {
    out.value = r.program.Expressions().Number(0, out.column);
    return true;
  }
  failed = !Expression(r, {piece.begin, piece.begin + open}, out.value);
  return true;
}

bool Operand(Reading& r, Span piece, OperandExpression& out) {
  out = OperandExpression{};
  piece = Trimmed(r.line, piece);
  out.column = scan::ColumnOf(piece.begin);
  const std::string_view text = piece.Of(r.line);
  if (text.empty()) return Unreadable(r, "operand missing", piece.begin), false;
  bool failed = false;
  if (text[0] == '#') {
    out.form = Form::Immediate;
    return Expression(r, {piece.begin + 1, piece.end}, out.value);
  }
  if (text[0] == '@') {
    const Span inner = Trimmed(r.line, {piece.begin + 1, piece.end});
    if (Register(r, inner, Form::IndirectWorkingRegister, Form::IndirectWorkingPair, out, failed)) return !failed;
    out.form = Form::IndirectAddress;
    return Expression(r, inner, out.value);
  }
  if (Register(r, piece, Form::WorkingRegister, Form::WorkingPair, out, failed)) return !failed;
  if (Indexed(r, piece, out, failed)) return !failed;
  out.form = Form::Address;
  return Expression(r, piece, out.value);
}

// LDRX r,base,d and LDXR d,base,r, the ST assemblers' indexed loads:
// LD r,d(base) and LD d(base),r.
void IndexedLoad(Reading& r, bool load, std::size_t word) {
  if (r.operands.size() != 3) return Unreadable(r, "three operands expected", word);
  const Span offset = r.operands[load ? 2 : 0];
  OperandExpression data, base, indexed;
  if (!Operand(r, r.operands[load ? 0 : 2], data) || !Operand(r, r.operands[1], base)) return;
  if (base.form != Form::WorkingRegister) return Unreadable(r, "working register expected", r.operands[1].begin);
  indexed.form = Form::Indexed;
  indexed.column = scan::ColumnOf(offset.begin);
  indexed.index = base.value;
  if (!Expression(r, offset, indexed.value)) return;
  r.made.assign({load ? data : indexed, load ? indexed : data});
  r.program.AddInstruction(r.lineNumber, "LD", scan::ColumnOf(word), r.made);
}

// The operands of an instruction; for JP and JR with two, the first a
// condition code.
void Instruction(Reading& r, const std::string& mnemonic, std::size_t word, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  if (mnemonic == "LDRX" || mnemonic == "LDXR") return IndexedLoad(r, mnemonic == "LDRX", word);
  r.made.clear();
  const bool conditional = (mnemonic == "JP" || mnemonic == "JR") && r.operands.size() == 2;
  for (std::size_t i = 0; i < r.operands.size(); ++i) {
    OperandExpression operand;
    if (conditional && i == 0) {
      const Span piece = Trimmed(r.line, r.operands[0]);
      r.scratch.clear();
      for (const char c : piece.Of(r.line)) r.scratch += Upper(c);
      const std::optional<std::uint8_t> code = ConditionCode(r.scratch);
      if (!code) return Unreadable(r, "condition code expected", piece.begin);
      operand.form = Form::Condition;
      operand.column = scan::ColumnOf(piece.begin);
      operand.value = r.program.Expressions().Number(*code, operand.column);
    } else if (!Operand(r, r.operands[i], operand)) {
      return;
    }
    r.made.push_back(operand);
  }
  r.program.AddInstruction(r.lineNumber, mnemonic, scan::ColumnOf(word), r.made);
}

// ---------------------------------------------------------------------------
// Directives.

// The operator words whose operand may stand behind a blank (HIGH TABLE).
constexpr std::string_view kPrefixWords[] = {"HIGH", "LOW", "HI", "LO", "NOT"};

// Whether the word that ends at end (behind begin) is one of them.
bool BehindPrefixWord(std::string_view line, std::size_t begin, std::size_t end) {
  std::size_t start = end;
  while (start > begin && IsNameChar(line[start - 1])) --start;
  for (const std::string_view word : kPrefixWords) {
    if (word.size() != end - start) continue;
    std::size_t k = 0;
    while (k < word.size() && Upper(line[start + k]) == word[k]) ++k;
    if (k == word.size()) return true;
  }
  return false;
}

// The operands of DEFB and DEFW, cut at blanks too (DEFB 1 2,3 is three),
// but not at the blanks behind HIGH, LOW, HI, LO or NOT, which belong to the
// operand; a quoted unit is one piece. As Z8_ORAX cuts them.
void CutAtBlanks(Reading& r) {
  r.pieces.clear();
  for (const Span piece : r.operands) {
    std::size_t begin = piece.begin, i = piece.begin;
    while (i < piece.end) {
      const char c = r.line[i];
      if (kRules.IsQuote(c)) {
        const std::size_t length = scan::QuotedLength(r.line.substr(i, piece.end - i));
        i += length == 0 ? 1 : length;
      } else if (!scan::IsBlank(c)) {
        ++i;
      } else if (BehindPrefixWord(r.line, begin, i)) {
        i = scan::SkipBlanks(r.line, i);
      } else {
        r.pieces.push_back({begin, i});
        begin = i = scan::SkipBlanks(r.line, i);
      }
    }
    r.pieces.push_back({begin, piece.end});
  }
  r.operands.swap(r.pieces);
}

// In a DB list, a string of several characters is an item of its own: the
// text behind it in its piece is no part of it (DB 'ab' 'cd' makes "ab",
// and the rest is reported), as Z8_ORAX reads a byte list. The position
// of that text, or none.
std::optional<std::size_t> BehindString(std::string_view line, Span piece) {
  if (piece.Empty() || !kRules.IsQuote(line[piece.begin])) return std::nullopt;
  const std::string_view text = piece.Of(line);
  const std::size_t length = scan::QuotedLength(text);
  const bool constant = length == 3 || (length == 4 && text[1] == text[0] && text[2] == text[0]);
  if (length == 0 || constant) return std::nullopt;
  const std::size_t behind = scan::SkipBlanks(line, piece.begin + length);
  if (behind >= piece.end) return std::nullopt;
  return behind;
}

// DB, DEFB (bytes; a string its characters), DW, DEFW, DL; DEFB and DEFW
// take blanks between their items as commas.
void Data(Reading& r, std::size_t word, std::size_t at, std::uint8_t size, bool blanksCut) {
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "operand missing", end);
  if (blanksCut) CutAtBlanks(r);
  r.items.clear();
  for (const Span piece : r.operands) {
    const Span item = Trimmed(r.line, piece);
    const std::optional<std::size_t> rest = size == 1 && !blanksCut ? BehindString(r.line, item) : std::nullopt;
    DataItem data;
    data.column = scan::ColumnOf(item.begin);
    if (!Expression(r, rest ? Span{item.begin, *rest} : item, data.value, size == 1)) return;
    r.items.push_back(data);
    if (rest) {
      r.program.AddData(r.lineNumber, size, r.items, scan::ColumnOf(word));
      return Unreadable(r, "end of line expected", *rest);
    }
  }
  r.program.AddData(r.lineNumber, size, r.items, scan::ColumnOf(word));
}

// DEFM 'text': the characters between the delimiters, whatever it is.
void Message(Reading& r, std::size_t word, std::size_t at) {
  std::size_t i = scan::SkipBlanks(r.line, at);
  if (i >= r.line.size()) return Unreadable(r, "string expected", i);
  const char delimiter = r.line[i];
  const std::size_t close = r.line.find(delimiter, i + 1);
  if (close == std::string_view::npos) return Unreadable(r, "missing closing delimiter", r.line.size());
  if (!scan::AtStatementEnd(r.line, close + 1, kRules)) return Unreadable(r, "end of line expected", close + 1);
  r.items.clear();
  ExpressionPool& pool = r.program.Expressions();
  for (std::size_t c = i + 1; c < close; ++c)
    r.items.push_back({pool.Number(static_cast<unsigned char>(r.line[c]), scan::ColumnOf(c)), scan::ColumnOf(c)});
  if (!r.items.empty()) r.program.AddData(r.lineNumber, 1, r.items, scan::ColumnOf(word));
}

bool OneExpression(Reading& r, std::size_t at, ExpressionRef& ref) {
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "operand missing", end), false;
  if (r.operands.size() > 1) return Unreadable(r, "end of line expected", r.operands[1].begin - 1), false;
  return Expression(r, r.operands[0], ref);
}

bool NothingBehind(Reading& r, std::size_t at) {
  if (scan::AtStatementEnd(r.line, at, kRules)) return true;
  Unreadable(r, "end of line expected", scan::SkipBlanks(r.line, at));
  return false;
}

void Include(Reading& r, std::size_t at);

// ---------------------------------------------------------------------------
// Macros: NAME MACRO #P1,#P2 ... ENDM keeps its body; NAME A,B reads it in
// place of the line, #P1 and #P2 standing for A and B as text (a parameter
// the call gives no argument stands for nothing); LOCAL X,Y makes the
// names unique to each expansion, EXITM ends it.

// A whole name, letters in any case, in capitals into out; a "#" in front
// is the parameter's mark.
bool NameOf(std::string_view text, std::string& out, bool marked) {
  out.clear();
  if (marked && !text.empty() && text[0] == '#') text.remove_prefix(1);
  if (text.empty() || !IsNameStart(text[0])) return false;
  for (const char c : text) {
    if (!IsNameChar(c)) return false;
    out.push_back(Upper(c));
  }
  return true;
}

// NAME MACRO #P1,...: a header in error still takes its body, which is
// then not read.
void Definition(Reading& r, const std::string& name, std::size_t nameAt, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  macros::Macro macro;
  macro.name = name;
  const char* why = r.macros.Find(name) != nullptr ? "macro defined twice" : nullptr;
  std::size_t where = nameAt;
  for (std::size_t i = 0; i < r.operands.size() && why == nullptr; ++i) {
    std::string& parameter = macro.parameters.emplace_back();
    where = r.operands[i].begin;
    if (!NameOf(r.operands[i].Of(r.line), parameter, true)) why = "parameter name expected";
    for (std::size_t k = 0; k < i && why == nullptr; ++k)
      if (macro.parameters[k] == parameter) why = "parameter named twice";
  }
  r.macros.Begin(std::move(macro), r.lineNumber, why == nullptr);
  if (why != nullptr) Unreadable(r, why, where);
}

// Whether the statements an expansion made so far hold an open IF.
bool InsideCondition(const Reading& r, const macros::Frame& frame) {
  int depth = 0;
  for (const Statement& s : r.program.Statements().subspan(frame.firstStatement)) {
    if (s.kind == StatementKind::If) ++depth;
    if (s.kind == StatementKind::EndIf) --depth;
  }
  return depth > 0;
}

void ExitMacro(Reading& r, std::size_t word, std::size_t at) {
  macros::Frame* frame = r.macros.Innermost();
  if (frame == nullptr) return Unreadable(r, "EXITM outside a macro", word);
  if (!NothingBehind(r, at)) return;
  // The conditions are the passes' to decide: the reader cannot end an
  // expansion in one.
  if (InsideCondition(r, *frame)) return Unreadable(r, "EXITM inside IF is not assembled", word);
  frame->exited = true;
}

void Locals(Reading& r, std::size_t word, std::size_t at) {
  macros::Frame* frame = r.macros.Innermost();
  if (frame == nullptr) return Unreadable(r, "LOCAL outside a macro", word);
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "name expected", end);
  for (const Span piece : r.operands) {
    std::string& name = frame->locals.emplace_back();
    if (!NameOf(piece.Of(r.line), name, false)) {
      frame->locals.pop_back();
      return Unreadable(r, "name expected", piece.begin);
    }
  }
}

// The body read in place of the call at word, its arguments behind at.
void MacroCall(Reading& r, const macros::Macro& macro, std::size_t word, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  const char* why = macros::ExpandCall(r, macro, "MACRO without ENDM",
                                       [](Reading& reading) { ReadLine(reading); });
  if (why != nullptr) Unreadable(r, why, word);
  r.reported = true;  // the line is done
}

// Whether line opens a definition (NAME MACRO), closes one (ENDM, behind a
// label too) or neither.
macros::BodyLine BodyLineOf(std::string_view line) {
  std::string first, second;
  const std::size_t i = scan::SkipBlanks(line, 0);
  std::size_t end = ReadName(line, i, first);
  const bool colon = scan::At(line, end) == ':';
  ReadName(line, scan::SkipBlanks(line, end + (colon ? 1 : 0)), second);
  if (!colon && second == "MACRO") return macros::BodyLine::Opens;
  const bool closes = (!colon && i > 0 && first == "ENDM") || ((colon || i == 0) && second == "ENDM");
  return closes ? macros::BodyLine::Closes : macros::BodyLine::Plain;
}


void Radix(Reading& r, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  const int radix = r.operands.size() == 1 ? std::atoi(std::string(r.operands[0].Of(r.line)).c_str()) : 0;
  if (radix != 2 && radix != 8 && radix != 10 && radix != 16) return Unreadable(r, "RADIX takes 2, 8, 10 or 16", at);
  switch (r.conditions.ForSetting()) {
    case ReadConditions::Setting::Skip: return;
    case ReadConditions::Setting::Unknown:
      return Unreadable(r, "RADIX inside a condition not known while reading", at);
    case ReadConditions::Setting::Apply: break;
  }
  r.expressions.radix = radix;
}

enum class Directive : std::uint8_t {
  Bytes, Words, Longs, BlankBytes, BlankWords, Message, Storage, Origin, Align, If, Else, EndIf, End, Include, Radix,
  Nothing, EndMacro, ExitMacro, Local,
};

struct DirectiveRow {
  std::string_view word;
  Directive directive;
};

// The directives of the maker's assemblers and of those that follow them.
constexpr DirectiveRow kDirectives[] = {
    {"DB", Directive::Bytes},     {"DEFB", Directive::BlankBytes},   {"DW", Directive::Words},
    {"DEFW", Directive::BlankWords},   {"DL", Directive::Longs},     {"DEFM", Directive::Message},
    {"DS", Directive::Storage},   {"DEFS", Directive::Storage}, {"ORG", Directive::Origin},
    {"ALIGN", Directive::Align},  {"IF", Directive::If},        {"COND", Directive::If},
    {"ELSE", Directive::Else},    {"ENDIF", Directive::EndIf},  {"ENDC", Directive::EndIf},
    {"END", Directive::End},      {"INCLUDE", Directive::Include}, {"RADIX", Directive::Radix},
    {"ASEG", Directive::Nothing}, {"ENDM", Directive::EndMacro},
    {"EXITM", Directive::ExitMacro}, {"LOCAL", Directive::Local},
};

void DirectiveStatement(Reading& r, Directive directive, std::size_t word, std::size_t at) {
  const int column = scan::ColumnOf(word);
  ExpressionRef ref;
  switch (directive) {
    case Directive::Bytes: return Data(r, word, at, 1, false);
    case Directive::Words: return Data(r, word, at, 2, false);
    case Directive::Longs: return Data(r, word, at, 4, false);
    case Directive::BlankBytes: return Data(r, word, at, 1, true);
    case Directive::BlankWords: return Data(r, word, at, 2, true);
    case Directive::Message: return Message(r, word, at);
    case Directive::Storage:
      if (OneExpression(r, at, ref)) r.program.AddStorage(r.lineNumber, ref, 1, column);
      return;
    case Directive::Origin:
      if (OneExpression(r, at, ref)) r.program.AddOrigin(r.lineNumber, ref, column);
      return;
    case Directive::Align:
      if (OneExpression(r, at, ref)) r.program.AddAlign(r.lineNumber, ref, column);
      return;
    case Directive::If:
      if (!OneExpression(r, at, ref)) ref = {};
      r.conditions.If(ConstantCondition(r.program.Expressions(), ref, kMakerArithmetic));
      if (!ref.Empty()) r.program.AddIf(r.lineNumber, ref, column);
      return;
    case Directive::Else:
      r.conditions.Else();
      if (NothingBehind(r, at)) r.program.AddElse(r.lineNumber, column);
      return;
    case Directive::EndIf:
      r.conditions.EndIf();
      if (NothingBehind(r, at)) r.program.AddEndIf(r.lineNumber, column);
      return;
    case Directive::End:
      if (!scan::AtStatementEnd(r.line, at, kRules) && !OneExpression(r, at, ref)) return;
      r.program.AddEnd(r.lineNumber, ref, column);
      return;
    case Directive::Include: return Include(r, at);
    case Directive::Radix: return Radix(r, at);
    case Directive::Nothing: return;
    case Directive::EndMacro: return Unreadable(r, "ENDM without MACRO", word);
    case Directive::ExitMacro: return ExitMacro(r, word, at);
    case Directive::Local: return Locals(r, word, at);
  }
}

// The statement word at word, in r.word: a directive or an instruction.
void StatementWord(Reading& r, std::size_t word, std::size_t at) {
  for (const DirectiveRow& row : kDirectives)
    if (row.word == r.word) return DirectiveStatement(r, row.directive, word, at);
  if (IsMnemonic(r.word) || r.word == "LDRX" || r.word == "LDXR") return Instruction(r, r.word, word, at);
  if (const macros::Macro* macro = r.macros.Find(r.word)) return MacroCall(r, *macro, word, at);
  Unreadable(r, "unknown instruction", word);
}

// NAME EQU value (a constant), NAME DEFL or SET value (one set again).
bool Assignment(Reading& r, const std::string& name, std::size_t nameAt, std::size_t wordAt, std::size_t at) {
  const bool constant = r.word == "EQU";
  if (!constant && r.word != "DEFL" && r.word != "SET") return false;
  ExpressionRef value;
  if (OneExpression(r, at, value))
    r.program.AddAssignment(r.lineNumber, name, value, !constant, scan::ColumnOf(nameAt), scan::ColumnOf(wordAt));
  return true;
}

// *EJECT, *HEADING, *LIST, *MACLIST make nothing; *INCLUDE name includes.
void StarLine(Reading& r) {
  const std::size_t end = ReadName(r.line, 1, r.word);
  if (r.word == "INCLUDE") return Include(r, end);
  if (r.word == "EJECT" || r.word == "HEADING" || r.word == "LIST" || r.word == "MACLIST") return;
  Unreadable(r, "unknown listing line", 1);
}

void Statement(Reading& r) {
  const std::size_t i = scan::SkipBlanks(r.line, 0);
  if (scan::AtStatementEnd(r.line, i, kRules)) return;
  if (i == 0 && r.line[0] == '*') return StarLine(r);
  if (r.line[i] == '.') {  // .Z8 names the processor; other dotted words are another assembler's
    ReadName(r.line, i + 1, r.word);
    if (r.word != "Z8") Unreadable(r, "unknown directive", i);
    return;
  }
  std::string first;
  std::size_t end = ReadName(r.line, i, first);
  if (first.empty()) return Unreadable(r, "statement expected", i);
  std::size_t wordAt = scan::SkipBlanks(r.line, end + (scan::At(r.line, end) == ':' ? 1 : 0));
  if (scan::At(r.line, end) == ':') {
    r.program.AddLabel(r.lineNumber, first, scan::ColumnOf(i));
    end = ReadName(r.line, wordAt, r.word);
    if (r.word.empty()) {
      if (!scan::AtStatementEnd(r.line, wordAt, kRules)) Unreadable(r, "statement expected", wordAt);
      return;
    }
    return StatementWord(r, wordAt, end);
  }
  const std::size_t secondEnd = ReadName(r.line, wordAt, r.word);
  if (!r.word.empty() && Assignment(r, first, i, wordAt, secondEnd)) return;
  if (r.word == "MACRO") return Definition(r, first, i, secondEnd);
  if (i == 0) {  // a word in column 1 is a label, with or without its colon
    r.program.AddLabel(r.lineNumber, first, 1);
    if (r.word.empty()) {
      if (!scan::AtStatementEnd(r.line, wordAt, kRules)) Unreadable(r, "statement expected", wordAt);
      return;
    }
    return StatementWord(r, wordAt, secondEnd);
  }
  r.word = first;
  StatementWord(r, i, end);
}

// One line alone, its number given.
void ReadLine(Reading& r, std::string_view line, int lineNumber) {
  r.line = line;
  r.lineNumber = lineNumber;
  r.reported = false;
  ReadLine(r);
}

// r.line: a statement, or a line of the body being defined.
void ReadLine(Reading& r) {
  if (r.macros.Defining()) {
    r.macros.Collect(r.line, BodyLineOf(r.line));
    return;
  }
  Statement(r);
}

void ReadLines(Reading& r, std::string_view text) {
  scan::SourceLines lines(text);
  std::string_view line;
  while (lines.Next(line)) ReadLine(r, line, lines.number);
}

// INCLUDE "name", INCLUDE name: the file read in place of the line.
void Include(Reading& r, std::size_t at) {
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.size() != 1) return Unreadable(r, "file name expected", end);
  std::string_view name = r.operands[0].Of(r.line);
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  const std::size_t index = r.operands[0].begin;
  constexpr NestedFileWords kWords{"no include files are read", "include files nested too deep",
                                   "cannot open include file", "include file includes itself"};
  const std::string_view why = ReadNestedFile(r, name, kMaxIncludeDepth, kWords,
                                              [](Reading& reading, std::string_view text) { ReadLines(reading, text); });
  if (!why.empty()) Unreadable(r, why, index);
}

}  // namespace

void ReadMakerLine(std::string_view line, int lineNumber, Program& program) {
  Reading reading(program, nullptr);
  reading.open.emplace_back();
  ReadLine(reading, line, lineNumber);
}

void ReadMaker(std::string_view text, std::string_view fileName, SourceFiles* files, Program& program) {
  program.Clear();
  Reading reading(program, files);
  reading.open.emplace_back(fileName);
  ReadLines(reading, text);
  if (reading.macros.Defining())
    program.AddUnreadable(reading.macros.DefinitionLine(), "MACRO without ENDM", 1);
}

}  // namespace assembler
