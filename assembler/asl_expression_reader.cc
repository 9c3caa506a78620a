/*
 * Reads an operand's text by recursive descent and pushes its nodes onto the pool in postfix
 * order. Read sets forms_, error_ and depth_, which the private functions share, and starts Binary
 * at the loosest rank; Binary takes its operands from Unary, and Unary from Term. A Cursor holds
 * the position. A call's argument, a FUNCTION's body and a VAL text each get a Cursor of their own
 * but push into the same pool, so their nodes land in the place of the call. The first error ends
 * the reading, and Read then returns an empty ref.
 */
#include "assembler/asl_expression_reader.h"

#include "assembler/asl_operands.h"
#include "assembler/asl_temporaries.h"
#include "assembler/operators.h"
#include "shell/operator_ranks.h"
#include "zilog2orax/asl_escapes.h"

namespace assembler {

namespace {

// Parentheses and calls nest at most so deep: a deeper text, or a FUNCTION
// that calls itself, is an error and not a full stack.
constexpr int kMaxDepth = 64;
// The loosest rank: every operator.
constexpr int kLoosest = 14;
// The rank of + and -: behind an operator of it or a tighter one no sign may stand.
constexpr int kLastArithmeticRank = 10;

// A byte from 0x80 up counts as a letter, so that a name in UTF-8 or an 8 bit code page is read
// whole.
constexpr bool IsNameStart(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == '.' ||
         static_cast<unsigned char>(c) >= 0x80;
}
constexpr bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9'); }
constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(b[i])) return false;
  return true;
}

// The binary operator at the front of text, longest word first: its word
// and rank; an empty word for none.
std::pair<std::string_view, int> BinaryAt(std::string_view text) {
  // Two characters are tried before one, so that >> is not read as >. The word needs a rank and
  // also a meaning as a binary operator: Binary dereferences FindOperator's result for it without
  // a test.
  for (std::size_t length = 2; length >= 1; --length) {
    if (text.size() < length) continue;
    const std::string_view word = text.substr(0, length);
    const unsigned char rank = shell::RankOf(shell::kAslOperatorRanks, word);
    if (rank != shell::kNoRank && FindOperator(kAslArithmetic, word, false)) return {word, rank};
  }
  return {{}, 0};
}

// The sign or ~ at the front of text: its word; empty for none.
std::string_view UnaryAt(std::string_view text) {
  if (text.size() >= 2 && text.substr(0, 2) == "~~") return text.substr(0, 2);
  if (!text.empty() && (text[0] == '~' || text[0] == '+' || text[0] == '-')) return text.substr(0, 1);
  return {};
}

}  // namespace

ExpressionRef AslExpressionReader::Read(std::string_view text, int column, const AslNumberForms& forms,
                                        AslReadError& error) {
  // A text that failed leaves its error and a depth not counted back, so both are cleared before
  // the next one.
  forms_ = forms;
  error_ = {};
  depth_ = 0;
  Cursor at{text, 0, column};
  pool_.Begin();
  SkipBlanks(at);
  std::size_t end = text.size();
  while (end > at.pos && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  if (at.pos == text.size()) {
    pool_.PushNumber(0, column);  // asl reads nothing as 0: LD R1, is LD R1,0
  } else if (const std::string_view signs = text.substr(at.pos, end - at.pos); AslTemporaries::IsNamelessReference(signs)) {
    // This must come before Binary, which would take the - for a sign and then miss its operand.
    PushSymbol(owner_.SymbolName(signs), ColumnOf(at));  // jr -: a nameless label
    at.pos = end;
  } else {
    Binary(at, kLoosest);
  }
  SkipBlanks(at);
  if (!error_.Failed() && at.pos < text.size()) Fail("operator expected", ColumnOf(at));
  const ExpressionRef ref = pool_.Finish();
  error = error_;
  if (error_.Failed()) return {};
  if (ref.Empty()) error = {"expression not read", column};
  return ref;
}

// The first error is kept, as later ones may only follow from it. why is stored as a view and read
// after Read returns, so pass a literal.
void AslExpressionReader::Fail(std::string_view why, int column) {
  if (!error_.Failed()) error_ = {why, column};
}

void AslExpressionReader::SkipBlanks(Cursor& at) const {
  while (at.pos < at.text.size() && (at.text[at.pos] == ' ' || at.text[at.pos] == '\t')) ++at.pos;
}

// Operators of rank limit and tighter, from the left.
void AslExpressionReader::Binary(Cursor& at, int limit, Signs signs) {
  // signs limits the first operand only; a later one gets its own from the operator in front of
  // it.
  Unary(at, signs);
  while (!error_.Failed()) {
    SkipBlanks(at);
    const auto [word, rank] = BinaryAt(at.text.substr(at.pos));
    if (word.empty() || rank > limit) return;
    const int column = ColumnOf(at);
    at.pos += word.size();
    // The right operand takes only tighter operators, so equal ranks group from the left. In
    // 10-4-3 the rank is 10 and the 4 is read with limit 9; the second - is left to this loop,
    // which makes it (10-4)-3 = 3. Behind a rank above 10 a sign may follow.
    Binary(at, rank - 1, {rank > kLastArithmeticRank, true});
    pool_.PushBinary(*FindOperator(kAslArithmetic, word, false), column);
  }
}

// A sign or ~ takes the operators that bind tighter than itself.
void AslExpressionReader::Unary(Cursor& at, Signs signs) {
  SkipBlanks(at);
  const std::string_view word = UnaryAt(at.text.substr(at.pos));
  if (word.empty()) return Term(at);
  const int column = ColumnOf(at);
  if ((word[0] != '~' && !signs.sign) || (word[0] == '~' && !signs.tilde)) return Fail("operand expected", column);
  if (++depth_ > kMaxDepth) return Fail("expression nested too deeply", column);
  at.pos += word.size();
  const int rank = shell::RankOf(shell::kAslOperatorRanks, word);
  if (word == "~") {
    // Only the next term belongs to ~, so ~1+2 is (~1)+2 = 0.
    Unary(at, {false, false});
  } else if (word == "~~") {
    Binary(at, rank - 1, {false, true});
  } else {
    // The limit lies just below the sign's own rank, so the operand ends in front of a + or -:
    // -2+3 is (-2)+3 = 1.
    Binary(at, rank - 1, {false, true});
  }
  --depth_;
  pool_.PushUnary(*FindOperator(kAslArithmetic, word, true), column);
}

void AslExpressionReader::Term(Cursor& at) {
  SkipBlanks(at);
  const std::string_view rest = at.text.substr(at.pos);
  const int column = ColumnOf(at);
  if (rest.empty()) return Fail("operand expected", column);
  const char c = rest[0];
  if (c == '(') {
    if (++depth_ > kMaxDepth) return Fail("expression nested too deeply", column);
    ++at.pos;
    SkipBlanks(at);
    if (at.pos < at.text.size() && at.text[at.pos] == ')') {
      pool_.PushNumber(0, column);  // () is 0 as well
    } else {
      // Parentheses leave no node of their own; their content is complete on the pool before an
      // outer operator is pushed, which keeps it together.
      Binary(at, kLoosest);
    }
    --depth_;
    SkipBlanks(at);
    if (error_.Failed()) return;
    if (at.pos >= at.text.size() || at.text[at.pos] != ')') return Fail("\")\" expected", ColumnOf(at));
    ++at.pos;
    return;
  }
  if (StartsAslNumber(rest, forms_)) {
    const AslNumber number = ReadAslNumber(rest, forms_);
    at.pos += number.length;
    if (number.kind == AslNumber::Kind::Bad) return Fail("invalid number", column);
    if (number.kind == AslNumber::Kind::Float) return pool_.PushFloat(number.real, column);
    return pool_.PushNumber(number.integer, column);
  }
  if (c == '\'' || c == '"') return Quoted(at);
  if (c == '$' && rest.size() > 2 && rest[1] == '$' && IsNameStart(rest[2])) return Name(at);  // $$x
  // $+2 is the counter plus 2, while a $5 that forms_ does not read as a number falls through to
  // the error below.
  if (c == '$' && (rest.size() == 1 || !IsNameChar(rest[1]))) {
    ++at.pos;
    return pool_.PushCounter(column);
  }
  if (IsNameStart(c)) return Name(at);
  Fail("operand expected", column);
}

// The order of the tests decides what a name means: a call, a number in a high radix, a symbol of
// the line, a register, and only then a symbol of the source. A $$ name skips them all.
void AslExpressionReader::Name(Cursor& at) {
  const int column = ColumnOf(at);
  const std::size_t begin = at.pos;
  const bool temporary = at.text[at.pos] == '$';
  if (temporary) at.pos += 2;
  while (at.pos < at.text.size() && IsNameChar(at.text[at.pos])) ++at.pos;
  const std::string_view name = at.text.substr(begin, at.pos - begin);
  if (temporary) return PushSymbol(owner_.SymbolName(name), column);
  // The ( must touch the name: in INT (x) the name is an operand, and the ( then fails as a
  // missing operator.
  if (at.pos < at.text.size() && at.text[at.pos] == '(') return Call(at, name, column);
  // A radix above 10 reads a name of its digits as a number (RADIX 16: FF).
  if (forms_.radix > 10 && AllDigitsOf(name, forms_.radix)) {
    const AslNumber number = ReadAslNumber(name, forms_);
    if (number.kind == AslNumber::Kind::Integer) return pool_.PushNumber(number.integer, column);
  }
  if (const std::optional<std::int64_t> value = owner_.LineSymbol(name)) return pool_.PushNumber(*value, column);
  // A register's name, or a name that stands for one, is a register.
  if (const std::optional<std::int64_t> code = AslRegisterCode(owner_.AliasedRegister(name).value_or(name)))
    return pool_.PushRegister(*code, column);
  PushSymbol(name[0] == '.' ? owner_.SymbolName(name) : name, column);
}

// Symbols reach the pool only through here, so that each use is noted under its stored name.
// Registers and line symbols are not noted.
void AslExpressionReader::PushSymbol(std::string_view name, int column) {
  owner_.NoteUse(name);
  pool_.PushSymbol(name, column);
}

// Splits at the commas outside strings and inner parentheses, without reading the arguments. For
// f(a,(b,c)) the ranges are {2,1} and {4,5}, each a begin and a size in at.text, and at.pos ends
// at 10. False means that a ) or a closing quote is missing.
bool AslExpressionReader::Arguments(Cursor& at, std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
  ranges.clear();
  std::size_t begin = ++at.pos;  // behind the "("
  int depth = 0;
  for (; at.pos < at.text.size(); ++at.pos) {
    const char c = at.text[at.pos];
    if (c == '\'' || c == '"') {
      for (++at.pos; at.pos < at.text.size() && at.text[at.pos] != c; ++at.pos)
        if (at.text[at.pos] == '\\') ++at.pos;
      if (at.pos >= at.text.size()) return false;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')' && depth > 0) {
      --depth;
    } else if ((c == ',' && depth == 0) || c == ')') {
      ranges.emplace_back(begin, at.pos - begin);
      begin = at.pos + 1;
      if (c == ')') {
        ++at.pos;
        if (ranges.size() == 1 && at.text.substr(ranges[0].first, ranges[0].second).find_first_not_of(" \t") ==
                                      std::string_view::npos)
          ranges.clear();  // f(): no argument
        return true;
      }
    }
  }
  return false;
}

// name(arguments): a FUNCTION of the source, or a built-in the passes' calls answer.
void AslExpressionReader::Call(Cursor& at, std::string_view name, int column) {
  // A FUNCTION of the source goes first and so hides a built-in of the same name.
  if (const AslFunction* function = owner_.FindFunction(name)) return UserCall(at, *function, column);
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  if (!Arguments(at, ranges)) return Fail("\")\" expected", column);
  // Inquire and VAL get the argument as written, because DEFINED(x) asks about the name x and not
  // about its value.
  if (ranges.size() == 1) {
    const std::string_view argument = at.text.substr(ranges[0].first, ranges[0].second);
    if (const std::optional<std::int64_t> value = owner_.Inquire(name, argument))
      return pool_.PushNumber(*value, column);
    if (SameName(name, "VAL")) return Val(argument, column);
  }
  // The count is passed on in 8 bits. Whether the name exists and takes so many arguments is
  // tested only when the call is evaluated.
  if (ranges.size() > 255) return Fail("too many arguments", column);
  if (++depth_ > kMaxDepth) return Fail("expression nested too deeply", column);
  for (const auto& [begin, size] : ranges) {
    // With a Cursor of its own an argument cannot read past its comma. The column moves by begin,
    // so that errors still point into the line, unless a fixed column is in force.
    Cursor argument{at.text.substr(begin, size), 0, at.fixed != 0 ? at.fixed : at.column + static_cast<int>(begin),
                    at.fixed};
    SkipBlanks(argument);
    if (argument.pos == argument.text.size()) return Fail("argument missing", ColumnOf(argument));
    Binary(argument, kLoosest);
    SkipBlanks(argument);
    if (error_.Failed()) return;
    if (argument.pos < argument.text.size()) return Fail("operator expected", ColumnOf(argument));
  }
  --depth_;
  pool_.PushCall(name, static_cast<std::uint8_t>(ranges.size()), column);
}

// A FUNCTION: its body with each parameter replaced by its argument in
// parentheses, read in place of the call.
void AslExpressionReader::UserCall(Cursor& at, const AslFunction& function, int column) {
  std::vector<std::pair<std::size_t, std::size_t>> ranges;
  if (!Arguments(at, ranges)) return Fail("\")\" expected", column);
  if (ranges.size() != function.parameters.size()) return Fail("wrong number of arguments", column);
  // A blank argument must fail here: it would be put in as (), which Term reads as 0.
  for (const auto& [begin, size] : ranges)
    if (at.text.substr(begin, size).find_first_not_of(" \t") == std::string_view::npos)
      return Fail("argument missing", column);
  if (++depth_ > kMaxDepth) return Fail("function nested too deeply", column);
  std::string body;
  const std::string_view text = function.body;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (c == '\'' || c == '"') {  // strings keep their characters
      std::size_t end = i + 1;
      for (; end < text.size() && text[end] != c; ++end)
        if (text[end] == '\\') ++end;
      end = end < text.size() ? end + 1 : text.size();
      body.append(text.substr(i, end - i));
      i = end;
      continue;
    }
    if (!IsNameStart(c)) {
      body.push_back(c);
      ++i;
      continue;
    }
    // The whole run of name characters is compared, so that a parameter x is not replaced inside
    // xy.
    std::size_t end = i;
    while (end < text.size() && IsNameChar(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    std::size_t parameter = 0;
    while (parameter < function.parameters.size() && !SameName(function.parameters[parameter], word)) ++parameter;
    if (parameter < function.parameters.size()) {
      // The parentheses keep the argument whole: with the body x*2, f(1+2) becomes (1+2)*2 = 6,
      // where the bare text 1+2*2 would give 5.
      body.push_back('(');
      body.append(at.text.substr(ranges[parameter].first, ranges[parameter].second));
      body.push_back(')');
    } else {
      body.append(word);
    }
    i = end;
  }
  // The new text does not stand in the line, so its nodes and errors take the column of the call.
  Cursor inner{body, 0, column, column};
  Binary(inner, kLoosest);
  SkipBlanks(inner);
  if (!error_.Failed() && inner.pos < inner.text.size()) Fail("operator expected", column);
  --depth_;
}

// VAL("text"): the text read as an expression in the call's place.
void AslExpressionReader::Val(std::string_view argument, int column) {
  std::size_t begin = 0, end = argument.size();
  while (begin < end && (argument[begin] == ' ' || argument[begin] == '\t')) ++begin;
  while (end > begin && (argument[end - 1] == ' ' || argument[end - 1] == '\t')) --end;
  const std::string_view quoted = argument.substr(begin, end - begin);
  if (quoted.size() < 2 || (quoted.front() != '"' && quoted.front() != '\'') || quoted.back() != quoted.front())
    return Fail("string expected", column);
  std::string text;
  // Translate is left out here, unlike in Quoted: a CHARSET must not change the characters of an
  // expression.
  if (!DecodeString(quoted.substr(1, quoted.size() - 2), column, text, error_)) return;
  if (++depth_ > kMaxDepth) return Fail("expression nested too deeply", column);
  // The inner nodes are complete before an outer operator is pushed, so VAL("1+2")*3 is 9.
  Cursor inner{text, 0, column, column};
  SkipBlanks(inner);
  if (inner.pos == inner.text.size()) {
    pool_.PushNumber(0, column);
  } else {
    Binary(inner, kLoosest);
  }
  SkipBlanks(inner);
  if (!error_.Failed() && inner.pos < inner.text.size()) Fail("operator expected", column);
  --depth_;
}

void AslExpressionReader::Quoted(Cursor& at) {
  const int column = ColumnOf(at);
  const char quote = at.text[at.pos];
  std::size_t end = at.pos + 1;
  for (; end < at.text.size() && at.text[end] != quote; ++end)
    if (at.text[end] == '\\') ++end;
  if (end >= at.text.size()) {
    at.pos = at.text.size();
    return Fail("string not closed", column);
  }
  const std::string_view inside = at.text.substr(at.pos + 1, end - at.pos - 1);
  at.pos = end + 1;
  std::string text;
  // Escapes are read before the CHARSET applies, so a character written as an escape is mapped
  // too.
  if (!DecodeString(inside, column, text, error_)) return;
  Translate(text);
  pool_.PushString(text, column);
}

void AslExpressionReader::MapCharacters(std::uint8_t first, std::uint8_t last, std::uint8_t target) {
  // c is wider than a byte, so that the loop ends for a last of 255. Mapping 'a'..'z' to 'A' gives
  // 'c' the code 'A' + 2 = 'C'; codes above 255 wrap.
  for (unsigned c = first; c <= last; ++c) charset_[c] = static_cast<std::uint8_t>(target + (c - first));
}

void AslExpressionReader::Translate(std::string& text) const {
  for (char& c : text) c = static_cast<char>(charset_[static_cast<unsigned char>(c)]);
}

// segment marks where the text not yet decoded begins. In a\{x}b, with x being 5, the a is decoded
// when the backslash is met, 5 is appended, and segment moves to the b, which is decoded behind
// the loop.
bool AslExpressionReader::DecodeString(std::string_view inside, int column, std::string& out,
                                       AslReadError& error) {
  out.clear();
  const auto put = [&out](unsigned char c) { out.push_back(static_cast<char>(c)); };
  std::size_t segment = 0;
  for (std::size_t i = 0; i < inside.size(); ++i) {
    if (inside[i] != '\\') continue;
    if (i + 1 < inside.size() && inside[i + 1] == '{') {
      const std::size_t close = inside.find('}', i + 2);
      if (close == std::string_view::npos) {
        error = {"\"}\" expected", column};
        return false;
      }
      if (zilog2orax::asl_escapes::ForEachEscapedChar(inside.substr(segment, i - segment), put) !=
          std::string_view::npos) {
        error = {"invalid escape", column};
        return false;
      }
      if (!owner_.ValueText(inside.substr(i + 2, close - i - 2), decoded_)) {
        error = {"expression in a string has no value", column};
        return false;
      }
      // The value's text is appended as it is, so a backslash in it starts no escape.
      out.append(decoded_);
      segment = close + 1;
      i = close;
      continue;
    }
    ++i;  // the escaped character cannot open \{
  }
  if (zilog2orax::asl_escapes::ForEachEscapedChar(inside.substr(segment), put) != std::string_view::npos) {
    error = {"invalid escape", column};
    return false;
  }
  return true;
}

}  // namespace assembler
