#pragma once
// A program as the passes take it: its statements in source order, each
// with its line and the columns of its pieces, their operands and data
// items in flat lists, and every expression in one pool. A notation's
// reader fills it (a label on the same line as an instruction is two
// statements of one line); the passes (assemble_passes.h) lay it out.
// Clear keeps the storage for the next program.

#include <cstdint>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "assembler/expression.h"
#include "assembler/operand.h"

namespace assembler {

enum class StatementKind : std::uint8_t {
  Label,        // name: the location counter
  Instruction,  // name: the mnemonic, the maker's; operands destination first
  Data,         // DB, DW, DD, DQ, DT: items of itemSize bytes, high byte first
  Storage,      // DS: expression items of itemSize bytes reserved, none written
  Origin,       // ORG: the location counter becomes expression
  Assignment,   // EQU (a constant) or SET (redefinable): name is expression
  Align,        // the location counter up to a multiple of expression; nothing written,
                // or (one item) the fill byte in every address passed over
  If,           // the statements up to the matching ElseIf, Else or EndIf when expression holds
  ElseIf,
  Else,
  EndIf,
  End,          // the statements after it are not read; expression, if any, is the start address
  AssumeRp,     // asl's ASSUME RP: the register pointer the matcher assumes from here on
                // (expression, 0..FFh), or none (no expression: NOTHING)
  Expect,       // asl's EXPECT: the statements up to EndExpect must fail with one of the
                // error numbers of its items; their errors are not reported, their bytes not written
  EndExpect,    // an error when no statement since Expect failed as expected
  Processor,    // asl's CPU: the instructions from here on are those of the processor
                // whose Cpu value (instruction_table.h) expression holds
  Phase,        // asl's PHASE: the location counter becomes expression while the code goes on
                // where it was; no expression (DEPHASE): the counter is the code's address again
  Segment,      // asl's SEGMENT: the code from here on goes to segment expression (kSegmentCode
                // or kSegmentData), each with its own location counter; the data
                // segment's bytes are not written to the code image
  Unreadable,   // a line the reader could not read: name holds why, column where
};

/// The segments of a Segment statement.
inline constexpr std::int64_t kSegmentCode = 0;
inline constexpr std::int64_t kSegmentData = 1;

/// An operand as the text gives it: its written form and the expressions of
/// its value and (indexed forms) its index register.
struct OperandExpression {
  Form form = Form::Address;
  Prefix prefix = Prefix::None;
  ExpressionRef value;
  Form indexForm = Form::WorkingRegister;
  ExpressionRef index;
  int column = 0;
};

/// One item of a data list. A string is its characters, one item each
/// (in DB: its bytes).
struct DataItem {
  ExpressionRef value;
  int column = 0;
};

struct Statement {
  StatementKind kind = StatementKind::Label;
  /// The file the statement stands in: 0 the source itself, others the
  /// include files in the order the reader opened them (Program::FileName).
  std::uint16_t file = 0;
  int line = 0;
  /// The column of the statement's word (the mnemonic, DB, ORG, ...).
  int column = 0;
  /// Label and Assignment: the name; Instruction: the mnemonic;
  /// Unreadable: why the line was not read. A range of the pool's text.
  std::pair<std::uint32_t, std::uint32_t> name{};
  int nameColumn = 0;
  ExpressionRef expression;
  /// Data and Storage: 1, 2 or 4; asl's DQ and DT 8 and 10 (integers in
  /// 64 bits, floats in the IEEE format of the width).
  std::uint8_t itemSize = 1;
  /// Assignment: SET (true) or EQU.
  bool redefinable = false;
  /// Instruction: operands; Data: items; a range of the program's list.
  std::uint32_t first = 0, count = 0;
};

class Program {
 public:
  ExpressionPool& Expressions() { return pool_; }
  const ExpressionPool& Expressions() const { return pool_; }

  void AddLabel(int line, std::string_view name, int column = 1) {
    Statement& s = Add(StatementKind::Label, line, column);
    s.name = pool_.Store(name);
    s.nameColumn = column;
  }
  void AddInstruction(int line, std::string_view mnemonic, int column,
                      std::span<const OperandExpression> operands) {
    Statement& s = Add(StatementKind::Instruction, line, column);
    s.name = pool_.Store(mnemonic);
    s.nameColumn = column;
    s.first = static_cast<std::uint32_t>(operands_.size());
    s.count = static_cast<std::uint32_t>(operands.size());
    operands_.insert(operands_.end(), operands.begin(), operands.end());
  }
  void AddData(int line, std::uint8_t itemSize, std::span<const DataItem> items, int column = 0) {
    Statement& s = Add(StatementKind::Data, line, column);
    s.itemSize = itemSize;
    s.first = static_cast<std::uint32_t>(items_.size());
    s.count = static_cast<std::uint32_t>(items.size());
    items_.insert(items_.end(), items.begin(), items.end());
  }
  void AddStorage(int line, ExpressionRef count, std::uint8_t itemSize = 1, int column = 0) {
    Statement& s = Add(StatementKind::Storage, line, column);
    s.expression = count;
    s.itemSize = itemSize;
  }
  void AddOrigin(int line, ExpressionRef address, int column = 0) {
    Add(StatementKind::Origin, line, column).expression = address;
  }
  void AddAssignment(int line, std::string_view name, ExpressionRef value, bool redefinable,
                     int nameColumn = 1, int column = 0) {
    Statement& s = Add(StatementKind::Assignment, line, column);
    s.name = pool_.Store(name);
    s.nameColumn = nameColumn;
    s.expression = value;
    s.redefinable = redefinable;
  }
  void AddAlign(int line, ExpressionRef multiple, int column = 0, ExpressionRef fill = {}) {
    Statement& s = Add(StatementKind::Align, line, column);
    s.expression = multiple;
    if (fill.Empty()) return;
    s.first = static_cast<std::uint32_t>(items_.size());
    s.count = 1;
    items_.push_back({fill, column});
  }
  void AddExpect(int line, std::span<const DataItem> codes, int column = 0) {
    Statement& s = Add(StatementKind::Expect, line, column);
    s.first = static_cast<std::uint32_t>(items_.size());
    s.count = static_cast<std::uint32_t>(codes.size());
    items_.insert(items_.end(), codes.begin(), codes.end());
  }
  void AddEndExpect(int line, int column = 0) { Add(StatementKind::EndExpect, line, column); }
  void AddIf(int line, ExpressionRef condition, int column = 0) {
    Add(StatementKind::If, line, column).expression = condition;
  }
  void AddElseIf(int line, ExpressionRef condition, int column = 0) {
    Add(StatementKind::ElseIf, line, column).expression = condition;
  }
  void AddElse(int line, int column = 0) { Add(StatementKind::Else, line, column); }
  void AddEndIf(int line, int column = 0) { Add(StatementKind::EndIf, line, column); }
  void AddEnd(int line, ExpressionRef start = {}, int column = 0) {
    Add(StatementKind::End, line, column).expression = start;
  }

  void AddAssumeRp(int line, ExpressionRef rp, int column = 0) {
    Add(StatementKind::AssumeRp, line, column).expression = rp;
  }
  void AddProcessor(int line, ExpressionRef cpu, int column = 0) {
    Add(StatementKind::Processor, line, column).expression = cpu;
  }
  void AddPhase(int line, ExpressionRef address, int column = 0) {
    Add(StatementKind::Phase, line, column).expression = address;
  }
  void AddSegment(int line, ExpressionRef segment, int column = 0) {
    Add(StatementKind::Segment, line, column).expression = segment;
  }
  /// A line the reader could not read, why, and the column of the spot.
  void AddUnreadable(int line, std::string_view why, int column = 0) {
    Add(StatementKind::Unreadable, line, column).name = pool_.Store(why);
  }

  /// The statements added from now on stand in file (an index FileNamed
  /// gave; 0, the source itself, at the start).
  void SetFile(std::uint16_t file) { file_ = file; }
  /// The index of the file of this name, added at its first mention.
  std::uint16_t FileNamed(std::string_view name) {
    for (std::size_t i = 0; i < files_.size(); ++i)
      if (pool_.Text(files_[i]) == name) return static_cast<std::uint16_t>(i + 1);
    files_.push_back(pool_.Store(name));
    return static_cast<std::uint16_t>(files_.size());
  }
  /// The name of an include file; empty for 0, the source itself.
  std::string_view FileName(std::uint16_t file) const {
    return file == 0 || file > files_.size() ? std::string_view{} : pool_.Text(files_[file - 1]);
  }

  std::span<const Statement> Statements() const { return statements_; }
  std::span<const OperandExpression> Operands(const Statement& s) const {
    return std::span<const OperandExpression>(operands_).subspan(s.first, s.count);
  }
  std::span<const DataItem> Items(const Statement& s) const {
    return std::span<const DataItem>(items_).subspan(s.first, s.count);
  }
  std::string_view Name(const Statement& s) const { return pool_.Text(s.name); }

  void Clear() {
    pool_.Clear();
    statements_.clear();
    operands_.clear();
    items_.clear();
    files_.clear();
    file_ = 0;
  }

 private:
  Statement& Add(StatementKind kind, int line, int column) {
    Statement& s = statements_.emplace_back();
    s.kind = kind;
    s.file = file_;
    s.line = line;
    s.column = column;
    return s;
  }

  ExpressionPool pool_;
  std::vector<Statement> statements_;
  std::vector<OperandExpression> operands_;
  std::vector<DataItem> items_;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> files_;
  std::uint16_t file_ = 0;
};

/// A reader of one line of a notation into a program of another, behind
/// what it holds, as statements of line lineNumber (ORAX's lines behind a
/// backslash, written for the Zilog side).
using ForeignLineReader = void (*)(std::string_view line, int lineNumber, Program& program);

}  // namespace assembler
