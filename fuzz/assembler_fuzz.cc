// The assembler's passes over programs made from any bytes: statements of
// every kind, operands of every form, expressions of every operator, names
// that refer forward and back, under the rules of each notation. The
// sanitizers and the checks find the faults: no crash, no hang, every
// statement's bytes within the program's, labels settled or said not to.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/notation_rules.h"
#include "assembler/program.h"

namespace {

using namespace assembler;

// The bytes, taken one at a time; zeros once they are used up.
struct Bytes {
  const std::uint8_t* data;
  std::size_t size;
  std::size_t at = 0;
  std::uint8_t Next() { return at < size ? data[at++] : 0; }
  bool Left() const { return at < size; }
};

constexpr std::string_view kNames[] = {"A", "B", "LOOP", "END1", "R", "X"};
constexpr std::string_view kMnemonics[] = {"LD",  "ADD", "JP",  "JR",   "DJNZ", "CALL", "INC",
                                           "LDC", "SRP", "NOP", "HALT", "INCW", "PUSH", "XX"};

// A postfix expression of up to a few terms and operators.
ExpressionRef MakeExpression(Program& program, Bytes& bytes) {
  ExpressionPool& pool = program.Expressions();
  pool.Begin();
  const int steps = 1 + bytes.Next() % 6;
  for (int i = 0; i < steps; ++i) {
    const std::uint8_t choice = bytes.Next();
    switch (choice % 8) {
      case 0: pool.PushNumber(static_cast<std::int8_t>(bytes.Next()) * (bytes.Next() + 1)); break;
      case 1: pool.PushNumber(0x7FFFFFFFFFFFFFFF - bytes.Next()); break;
      case 2: pool.PushSymbol(kNames[bytes.Next() % std::size(kNames)]); break;
      case 3: pool.PushCounter(); break;
      case 4: pool.PushString(choice & 8 ? "AB" : "\\x"); break;
      case 5: pool.PushUnary(static_cast<Operator>(bytes.Next() % kOperatorCount)); break;
      default: pool.PushBinary(static_cast<Operator>(bytes.Next() % kOperatorCount)); break;
    }
  }
  return pool.Finish();  // empty when the postfix makes no single value
}

void AddStatement(Program& program, Bytes& bytes, int line) {
  const std::uint8_t kind = bytes.Next();
  const std::string_view name = kNames[bytes.Next() % std::size(kNames)];
  switch (kind % 13) {
    case 0: program.AddLabel(line, name); break;
    case 1: case 2: {
      std::array<OperandExpression, 3> operands{};
      const std::size_t count = bytes.Next() % 4;
      for (std::size_t i = 0; i < count; ++i) {
        operands[i].form = static_cast<Form>(bytes.Next() % kFormCount);
        operands[i].prefix = static_cast<Prefix>(bytes.Next() % 3);
        operands[i].value = MakeExpression(program, bytes);
        if (operands[i].form == Form::Indexed) operands[i].index = MakeExpression(program, bytes);
        operands[i].column = static_cast<int>(i) + 1;
      }
      program.AddInstruction(line, kMnemonics[bytes.Next() % std::size(kMnemonics)], 1,
                             std::span<const OperandExpression>(operands.data(), count));
      break;
    }
    case 3: {
      std::array<DataItem, 4> items{};
      const std::size_t count = bytes.Next() % 5;
      for (std::size_t i = 0; i < count; ++i) items[i].value = MakeExpression(program, bytes);
      program.AddData(line, static_cast<std::uint8_t>(1u << (bytes.Next() % 3)),
                      std::span<const DataItem>(items.data(), count));
      break;
    }
    case 4: program.AddStorage(line, MakeExpression(program, bytes), 1); break;
    case 5: program.AddOrigin(line, MakeExpression(program, bytes)); break;
    case 6: program.AddAssignment(line, name, MakeExpression(program, bytes), kind & 0x80); break;
    case 7: program.AddAlign(line, MakeExpression(program, bytes)); break;
    case 8: program.AddIf(line, MakeExpression(program, bytes)); break;
    case 9: program.AddElseIf(line, MakeExpression(program, bytes)); break;
    case 10: program.AddElse(line); break;
    case 11: program.AddEndIf(line); break;
    default:
      if (kind & 0x40) program.AddAssumeRp(line, MakeExpression(program, bytes));
      else program.AddEnd(line, MakeExpression(program, bytes));
      break;
  }
}

void Check(const Program& program, const Assembly& out) {
  if (out.statements.size() != program.Statements().size()) std::abort();
  for (const StatementResult& result : out.statements)
    if (result.byteBegin + result.byteCount > out.bytes.size()) std::abort();
  if (!out.settled && out.SettleText().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Bytes bytes{data, size};
  Program program;
  for (int line = 1; bytes.Left() && line <= 200; ++line) AddStatement(program, bytes, line);
  static Assembly out;  // holds the 64 KiB image: made once for the run
  for (const NotationRules* rules : {&kOraxRules, &kMakerRules, &kAslRules}) {
    Assemble(program, *rules, out);
    Check(program, out);
  }
  return 0;
}
