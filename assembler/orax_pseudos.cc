// The ORAX pseudo-instructions as statements: data lists of a size chain
// (.8, .16.8, .DATA), the strings (.ASCII, .ASCIZ, .ASCIZE, .STRING),
// storage (.BLK), .FILL, the origin (.LOC, .EVEN, .ODD, .ALIGN), the
// condition blocks, .BASE, .START and .END, .INS; the listing and
// documentation pseudos make nothing, the macro pseudos are orax_macros.cc's.
// The keywords are ORAX_Z8's (orax_pseudo_words.h).

#include <array>

#include "assembler/orax_reading.h"
#include "orax2zilog/orax_pseudo_words.h"

namespace assembler::orax {
namespace {

using orax2zilog::Pseudo;
using scan::Span;

// .8, .16, .32 behind index at: the bytes of each, the chain read while a
// dot follows; an empty chain is reported.
bool SizeChain(Reading& r, std::size_t& at, std::vector<std::uint8_t>& sizes) {
  sizes.clear();
  while (scan::At(r.line, at) == '.') {
    const std::string_view rest = r.line.substr(at + 1);
    if (rest.starts_with("8")) sizes.push_back(1), at += 2;
    else if (rest.starts_with("16")) sizes.push_back(2), at += 3;
    else if (rest.starts_with("32")) sizes.push_back(4), at += 3;
    else break;
  }
  if (sizes.empty()) return Unreadable(r, "size expected (.8, .16, .32)", at), false;
  return true;
}

// One Data statement for each run of items of one size.
void DataList(Reading& r, std::size_t at) {
  std::vector<std::uint8_t> sizes;
  if (!SizeChain(r, at, sizes)) return;
  scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "operand missing", at);
  std::vector<DataItem> run;
  std::uint8_t runSize = 0;
  const std::vector<Span>& pieces = r.operands;  // not cut again while the items are read
  for (std::size_t item = 0; item < pieces.size(); ++item) {
    const std::uint8_t size = sizes[item % sizes.size()];
    if (size != runSize && !run.empty()) {
      r.program.AddData(r.lineNumber, runSize, run, scan::ColumnOf(pieces[item].begin));
      run.clear();
    }
    runSize = size;
    DataItem data;
    data.column = scan::ColumnOf(pieces[item].begin);
    if (!Expression(r, pieces[item], data.value, size == 1)) return;
    run.push_back(data);
  }
  r.program.AddData(r.lineNumber, runSize, run, scan::ColumnOf(pieces.front().begin));
}

enum class StringKind { Ascii, Asciz, Ascize, String };

// "text<expr>text": each character one byte ("" a double quote, << a "<"),
// an embedded expression one more.
void Characters(Reading& r, std::size_t at, StringKind kind) {
  std::size_t i = scan::SkipBlanks(r.line, at);
  const int column = scan::ColumnOf(i);
  if (scan::At(r.line, i) != '"') return Unreadable(r, "missing second \"", i);
  r.items.clear();
  ExpressionPool& pool = r.program.Expressions();
  for (++i;;) {
    const char c = scan::At(r.line, i);
    if (i >= r.line.size()) return Unreadable(r, "missing second \"", i);
    if ((c == '"' || c == '<') && scan::At(r.line, i + 1) == c) {
      r.items.push_back({pool.Number(static_cast<unsigned char>(c), scan::ColumnOf(i)), scan::ColumnOf(i)});
      i += 2;
    } else if (c == '"') {
      ++i;
      break;
    } else if (c == '<') {
      const std::size_t close = r.line.find('>', i);
      if (close == std::string_view::npos) return Unreadable(r, "\">\" expected", r.line.size());
      DataItem item;
      item.column = scan::ColumnOf(i + 1);
      if (!Expression(r, {i + 1, close}, item.value)) return;
      r.items.push_back(item);
      i = close + 1;
    } else {
      r.items.push_back({pool.Number(static_cast<unsigned char>(c), scan::ColumnOf(i)), scan::ColumnOf(i)});
      ++i;
    }
  }
  if (!scan::AtStatementEnd(r.line, i, kRules)) return Unreadable(r, "end of line expected", scan::SkipBlanks(r.line, i));
  if (kind == StringKind::Asciz || kind == StringKind::Ascize) r.items.push_back({pool.Number(0, column), column});
  if (kind == StringKind::String)  // the length byte in front
    r.items.insert(r.items.begin(), DataItem{pool.Number(static_cast<std::int64_t>(r.items.size()), column), column});
  if (!r.items.empty()) r.program.AddData(r.lineNumber, 1, r.items, column);
  if (kind == StringKind::Ascize) r.program.AddAlign(r.lineNumber, pool.Number(2, column), column);
}

// The one operand of a pseudo, read as an expression; false after a report.
bool OneExpression(Reading& r, std::size_t at, ExpressionRef& ref) {
  const std::size_t end = scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "operand missing", end), false;
  if (r.operands.size() > 1) return Unreadable(r, "end of line expected", r.operands[1].begin - 1), false;
  return Expression(r, r.operands[0], ref);
}

// .BLK.16 N: N items of the chain's bytes reserved.
void Block(Reading& r, std::size_t word, std::size_t at) {
  std::vector<std::uint8_t> sizes;
  if (!SizeChain(r, at, sizes)) return;
  unsigned bytes = 0;
  for (const std::uint8_t size : sizes) bytes += size;
  ExpressionRef count;
  if (!OneExpression(r, at, count)) return;
  r.program.AddStorage(r.lineNumber, count, static_cast<std::uint8_t>(bytes), scan::ColumnOf(word));
}

// .FILL.8 count,value: count items of value; the count a number of 1 to 256.
void Fill(Reading& r, std::size_t at) {
  std::vector<std::uint8_t> sizes;
  if (!SizeChain(r, at, sizes)) return;
  scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.size() != 2) return Unreadable(r, "count and value expected", at);
  std::int64_t count = 0;
  if (!r.expressions.LiteralValue(r.operands[0].Of(r.line), count) || count < 1 || count > 256)
    return Unreadable(r, ".FILL takes a count of 1 to 256 written as a number", r.operands[0].begin);
  DataItem value;
  value.column = scan::ColumnOf(r.operands[1].begin);
  if (!Expression(r, r.operands[1], value.value)) return;
  r.items.assign(static_cast<std::size_t>(count), value);
  r.program.AddData(r.lineNumber, sizes.front(), r.items, value.column);
}

// .ODD: the location counter on to the next odd address, $+1-($&1).
ExpressionRef NextOdd(ExpressionPool& pool, int column) {
  pool.Begin();
  pool.PushCounter(column);
  pool.PushNumber(1, column);
  pool.PushBinary(Operator::Add, column);
  pool.PushCounter(column);
  pool.PushNumber(1, column);
  pool.PushBinary(Operator::And, column);
  pool.PushBinary(Operator::Subtract, column);
  return pool.Finish();
}

// .BASE n: numbers without prefix in radix n (2, 8, 10 or 16) from here on.
void Base(Reading& r, std::size_t at) {
  scan::CutOperands(r.line, at, kRules, r.operands);
  std::int64_t radix = 0;
  if (r.operands.size() != 1 || !r.expressions.LiteralValue(r.operands[0].Of(r.line), radix) ||
      (radix != 2 && radix != 8 && radix != 10 && radix != 16))
    return Unreadable(r, ".BASE takes 2, 8, 10 or 16", at);
  switch (r.conditions.ForSetting()) {
    case ReadConditions::Setting::Skip: return;
    case ReadConditions::Setting::Unknown:
      return Unreadable(r, ".BASE inside a condition not known while reading", at);
    case ReadConditions::Setting::Apply: break;
  }
  r.expressions.radix = static_cast<int>(radix);
}

// A pseudo without operands: anything behind it is reported.
bool NothingBehind(Reading& r, std::size_t at) {
  if (scan::AtStatementEnd(r.line, at, kRules)) return true;
  Unreadable(r, "end of line expected", scan::SkipBlanks(r.line, at));
  return false;
}

void Control(Reading& r, Pseudo pseudo, std::size_t word, std::size_t at) {
  const int column = scan::ColumnOf(word);
  ExpressionRef ref;
  switch (pseudo) {
    case Pseudo::If:
      if (!OneExpression(r, at, ref)) ref = {};
      r.conditions.If(ConstantCondition(r.program.Expressions(), ref, kOraxArithmetic));
      if (!ref.Empty()) r.program.AddIf(r.lineNumber, ref, column);
      return;
    case Pseudo::Else:
      r.conditions.Else();
      if (NothingBehind(r, at)) r.program.AddElse(r.lineNumber, column);
      return;
    case Pseudo::EndIf:
      r.conditions.EndIf();
      if (NothingBehind(r, at)) r.program.AddEndIf(r.lineNumber, column);
      return;
    case Pseudo::Start:
      scan::CutOperands(r.line, at, kRules, r.operands);
      if (r.operands.size() != 1) return Unreadable(r, "label expected", at);
      r.startLabel.assign(r.operands[0].Of(r.line));
      return;
    case Pseudo::End:
      if (!NothingBehind(r, at)) return;
      if (!r.startLabel.empty()) {
        const ExpressionRead start = r.expressions.Read(r.startLabel, column, r.program.Expressions());
        ref = start.ref;
      }
      r.program.AddEnd(r.lineNumber, ref, column);
      return;
    default: return;
  }
}

}  // namespace

void PseudoInstruction(Reading& r, std::string_view keyword, std::size_t word, std::size_t rest) {
  const int column = scan::ColumnOf(word);
  ExpressionPool& pool = r.program.Expressions();
  const orax2zilog::PseudoWord* row = shell::FindWord(orax2zilog::kPseudoWords, keyword);
  if (row == nullptr) {
    // .8 A,B, .16.8 A,B: a size chain with no keyword in front.
    if (keyword.empty() && scan::IsDigit(scan::At(r.line, rest))) return DataList(r, rest - 1);
    return Unreadable(r, "unknown pseudo", word);
  }
  ExpressionRef ref;
  switch (row->pseudo) {
    case Pseudo::Data: return DataList(r, rest);
    case Pseudo::Ascii: return Characters(r, rest, StringKind::Ascii);
    case Pseudo::Asciz: return Characters(r, rest, StringKind::Asciz);
    case Pseudo::Ascize: return Characters(r, rest, StringKind::Ascize);
    case Pseudo::String: return Characters(r, rest, StringKind::String);
    case Pseudo::Block: return Block(r, word, rest);
    case Pseudo::Fill: return Fill(r, rest);
    case Pseudo::Location:
      if (OneExpression(r, rest, ref)) r.program.AddOrigin(r.lineNumber, ref, column);
      return;
    case Pseudo::Even:
      if (NothingBehind(r, rest)) r.program.AddAlign(r.lineNumber, pool.Number(2, column), column);
      return;
    case Pseudo::Odd:
      if (NothingBehind(r, rest)) r.program.AddOrigin(r.lineNumber, NextOdd(pool, column), column);
      return;
    case Pseudo::Align:
      if (OneExpression(r, rest, ref)) r.program.AddAlign(r.lineNumber, ref, column);
      return;
    case Pseudo::Base: return Base(r, rest);
    case Pseudo::Insert: {
      const std::size_t end = scan::CutOperands(r.line, rest, kRules, r.operands);
      if (r.operands.size() != 1) return Unreadable(r, "file name expected", end);
      return Insert(r, r.operands[0].Of(r.line), r.operands[0].begin);
    }
    case Pseudo::Macro:
    case Pseudo::EndMacro:
    case Pseudo::ExitMacro:
    case Pseudo::LocalMacro:
      return MacroPseudo(r, row->pseudo, word, rest);
    case Pseudo::If:
    case Pseudo::Else:
    case Pseudo::EndIf:
    case Pseudo::Start:
    case Pseudo::End:
      return Control(r, row->pseudo, word, rest);
    default:
      // Listing, titles, the processor, references, layout and text
      // blocks: they make no code.
      return;
  }
}

}  // namespace assembler::orax
