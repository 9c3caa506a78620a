// The evaluator over expressions built by hand, as a reader hands them in
// postfix order: numbers and their notation's width, symbols known and not,
// the location counter, a value error at its operator, and calls.

#include "assembler/evaluate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace assembler {
namespace {

// Keeps the pool, symbol table and context that one evaluation needs together. Run passes the
// context at each call, so a test can change the counter or the functions between runs. The
// context stores only the address of the arithmetic, which must therefore outlive the fixture.
struct Fixture {
  ExpressionPool pool;
  SymbolTable symbols;
  Evaluator evaluator;
  EvaluationContext context;

  explicit Fixture(const Arithmetic& arithmetic, ForwardGuess guess = ForwardGuess::Zero) {
    context.arithmetic = &arithmetic;
    context.guess = guess;
    symbols.StartPass(1);
  }
  Evaluation Run(ExpressionRef ref) { return evaluator.Evaluate(pool, ref, symbols, context); }
};

TEST(ExpressionPool, PostfixMakesOneValue) {
  ExpressionPool pool;
  pool.Begin();
  // The last argument of each push is a source column, as for the text 1+2: operands at 1 and 3,
  // operator at 2. Postfix order pushes the operator last, so it lands at node index 2.
  pool.PushNumber(1, 1);
  pool.PushNumber(2, 3);
  pool.PushBinary(Operator::Add, 2);
  const ExpressionRef ref = pool.Finish();
  ASSERT_EQ(ref.Size(), 3u);
  EXPECT_EQ(pool.Nodes(ref)[2].kind, ExpressionNode::Kind::Binary);

  pool.Begin();
  pool.PushNumber(1);
  pool.PushBinary(Operator::Add);  // an operand missing
  // Finish reports a malformed sequence through an empty reference, and the next Begin starts
  // afresh on the same pool.
  EXPECT_TRUE(pool.Finish().Empty());

  pool.Begin();
  pool.PushNumber(1);
  pool.PushNumber(2);  // two values left
  EXPECT_TRUE(pool.Finish().Empty());

  // Symbol builds a complete one-node expression without Begin and Finish; the name is read back
  // through the pool.
  const ExpressionRef name = pool.Symbol("LOOP", 7);
  EXPECT_EQ(pool.Text(pool.Nodes(name)[0]), "LOOP");
}

TEST(Evaluate, OraxWrapsTo16Bits) {
  Fixture f(kOraxArithmetic);
  // ORAX 16'FFFF+2 gives 1.
  const Evaluation e = f.Run([&] {
    f.pool.Begin();
    f.pool.PushNumber(0xFFFF);
    f.pool.PushNumber(2);
    f.pool.PushBinary(Operator::Add);
    return f.pool.Finish();
  }());
  ASSERT_TRUE(e.ok());
  // 0xFFFF + 2 is 0x10001, and its low 16 bits are 1.
  EXPECT_EQ(e.value.integer, 1);
}

TEST(Evaluate, AslComputesIn64Bits) {
  Fixture f(kAslArithmetic, ForwardGuess::Counter);
  f.pool.Begin();
  f.pool.PushNumber(0xFFFF);
  f.pool.PushNumber(2);
  f.pool.PushBinary(Operator::Add);
  const Evaluation e = f.Run(f.pool.Finish());
  ASSERT_TRUE(e.ok());
  // The same operands as in the ORAX test, but bit 16 survives.
  EXPECT_EQ(e.value.integer, 0x10001);
}

TEST(Evaluate, KnownSymbolAndCounter) {
  Fixture f(kMakerArithmetic);
  ASSERT_EQ(f.symbols.Define("COUNT", SymbolKind::Constant, IntegerValue(0x30), 1), DefineError::None);
  f.context.counter = 0x100;
  // Differs from the counter so that CounterPlus and PushHere cannot be mistaken for each other
  // below.
  f.context.here = 0x102;
  EXPECT_EQ(f.Run(f.pool.SymbolPlus("COUNT", 2)).value.integer, 0x32);
  EXPECT_EQ(f.Run(f.pool.CounterPlus(-1)).value.integer, 0xFF);
  f.pool.Begin();
  f.pool.PushHere();
  EXPECT_EQ(f.Run(f.pool.Finish()).value.integer, 0x102);
}

TEST(Evaluate, UndefinedSymbolGivesTheGuessFlaggedForward) {
  Fixture orax(kOraxArithmetic);
  // A nonzero counter tells the guesses apart: guessing the counter would give 0x21 below instead
  // of 1.
  orax.context.counter = 0x20;
  const Evaluation a = orax.Run(orax.pool.SymbolPlus("LATER", 1, 9));
  EXPECT_EQ(a.error.kind, EvaluationError::Kind::Undefined);
  EXPECT_EQ(a.error.column, 9);
  EXPECT_EQ(a.error.Text(), "symbol not defined");
  EXPECT_TRUE(a.HasValue());
  EXPECT_TRUE(a.value.forward);
  EXPECT_EQ(a.value.integer, 1);  // 0 + 1

  Fixture asl(kAslArithmetic, ForwardGuess::Counter);
  asl.context.counter = 0x20;
  const Evaluation b = asl.Run(asl.pool.Symbol("later", 3));
  EXPECT_TRUE(b.value.forward);
  EXPECT_EQ(b.value.integer, 0x20);  // asl: the location counter
  // The name was never defined, only evaluated, so the read itself must have left this entry in
  // the table.
  ASSERT_NE(asl.symbols.Find("later"), nullptr);
  EXPECT_TRUE(asl.symbols.Find("later")->readUndefined);
}

TEST(Evaluate, ValueErrorAtItsOperator) {
  Fixture f(kOraxArithmetic);
  f.pool.Begin();
  f.pool.PushNumber(1, 1);
  f.pool.PushNumber(0, 3);
  f.pool.PushBinary(Operator::Divide, 2);
  const Evaluation e = f.Run(f.pool.Finish());
  EXPECT_EQ(e.error.kind, EvaluationError::Kind::Value);
  EXPECT_EQ(e.error.value, ValueError::DivisionByZero);
  EXPECT_EQ(e.error.column, 2);
  // Unlike an undefined symbol, which still carries a guessed value, a value error leaves nothing
  // to use.
  EXPECT_FALSE(e.HasValue());
}

TEST(Evaluate, ForwardDivisorIsNoError) {
  Fixture f(kOraxArithmetic);
  f.pool.Begin();
  f.pool.PushNumber(1);
  f.pool.PushSymbol("LATER");
  // The guess for LATER is 0, yet the result must be Undefined and flagged forward, not
  // DivisionByZero as for a literal 0.
  f.pool.PushBinary(Operator::Divide);
  const Evaluation e = f.Run(f.pool.Finish());
  EXPECT_EQ(e.error.kind, EvaluationError::Kind::Undefined);
  EXPECT_TRUE(e.value.forward);
}

// A notation's function, answered outside the evaluator.
class Twice final : public FunctionCalls {
 public:
  std::optional<ApplyResult> Call(std::string_view name, std::span<const Value> arguments,
                                  const Arithmetic& arithmetic) const override {
    // Any other name, or an argument count other than one, is declined with an empty optional.
    if (name != "TWICE" || arguments.size() != 1) return std::nullopt;
    // Doubles by adding the argument to itself under the caller's arithmetic, so the width rules
    // of that notation apply.
    return Apply(Operator::Add, arguments[0], arguments[0], arithmetic);
  }
};

TEST(Evaluate, CallsGoToTheNotation) {
  Fixture f(kAslArithmetic, ForwardGuess::Counter);
  f.pool.Begin();
  f.pool.PushNumber(1);
  f.pool.PushNumber(20);
  // The count of 1 makes the call take only the 20, leaving the 1 for the Add: 1 + (20 + 20) = 41.
  f.pool.PushCall("TWICE", 1, 5);
  f.pool.PushBinary(Operator::Add);
  const ExpressionRef ref = f.pool.Finish();
  EXPECT_EQ(f.Run(ref).error.kind, EvaluationError::Kind::UnknownFunction);
  EXPECT_EQ(f.Run(ref).error.column, 5);
  const Twice twice;
  // The context holds a pointer, so twice must live until the last Run. The same reference is
  // evaluated again, since running it does not use it up.
  f.context.functions = &twice;
  const Evaluation e = f.Run(ref);
  ASSERT_TRUE(e.ok());
  EXPECT_EQ(e.value.integer, 41);
}

TEST(Evaluate, StringsInAsl) {
  Fixture f(kAslArithmetic, ForwardGuess::Counter);
  f.pool.Begin();
  f.pool.PushString("A");
  f.pool.PushNumber(1);
  f.pool.PushBinary(Operator::Add);  // asl: "A"+1 is "B" (12_strings/0014, db "A"+1 gives 42)
  const Evaluation e = f.Run(f.pool.Finish());
  ASSERT_TRUE(e.ok());
  // The kind is checked too, because the sum must stay a string and not turn into the number 0x42.
  EXPECT_EQ(e.value.kind, Value::Kind::String);
  EXPECT_EQ(e.value.text, "B");
}

TEST(Evaluate, EmptyReferenceHasNoValue) {
  Fixture f(kOraxArithmetic);
  // A missing expression has an error kind of its own, distinct from Undefined and Value.
  EXPECT_EQ(f.Run({}).error.kind, EvaluationError::Kind::NoExpression);
}

}  // namespace
}  // namespace assembler
