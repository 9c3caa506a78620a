/*
 * Lays out a program in repeated passes until its symbols stop changing, then copies the bytes of
 * the last pass into the image. Each pass walks the statements in order from the same starting
 * state, while the symbol table is kept from pass to pass so that forward references can settle. A
 * statement's result holds its address, its range of bytes and its first error, and is made anew
 * in each pass, so an error that a later pass cures disappears. Errors that only the first pass
 * can see are kept apart and merged at the end.
 */
#include "assembler/assemble_passes.h"

#include <algorithm>

#include <array>

#include "assembler/encode_instruction.h"
#include "assembler/float_formats.h"
#include "assembler/match_instruction.h"

namespace assembler {

// The switch has no default, so a new kind needs its own case here; without one its text is empty.
std::string_view StatementError::Text() const {
  switch (kind) {
    case Kind::None: return "";
    case Kind::Undefined: return "symbol not defined";
    case Kind::Value: return ErrorText(value);
    case Kind::UnknownFunction: return "unknown function";
    case Kind::NoExpression: return "expression missing";
    case Kind::UnknownMnemonic: return "unknown instruction";
    case Kind::NotOnCpu: return "instruction not supported on this processor";
    case Kind::NoFittingForm: return "addressing mode not allowed here";
    case Kind::OutOfRange: return "range overflow";
    case Kind::JumpTooFar: return "jump distance too big";
    case Kind::DoubleDefined: return ErrorText(DefineError::DoubleDefined);
    case Kind::ConstantAsVariable: return ErrorText(DefineError::ConstantAsVariable);
    case Kind::VariableAsConstant: return ErrorText(DefineError::VariableAsConstant);
    case Kind::NotKnownInFirstPass: return "expression must be evaluatable in first pass";
    case Kind::AddressOverflow: return "address overflow";
    case Kind::BadAlign: return "alignment must be positive";
    case Kind::Nesting: return "condition block not opened";
    case Kind::MissingEndIf: return "condition block not closed";
    case Kind::Unreadable: return "line not read";
    case Kind::ExpectedErrorMissing: return "expected error did not occur";
  }
  return "";
}

namespace {

using Kind = StatementError::Kind;

// Carries an evaluator's error over with its column; only the Value kind has a detail to keep. No
// error becomes an empty StatementError, which Report ignores, so callers pass the result on
// without testing it first.
StatementError FromEvaluation(const EvaluationError& error) {
  switch (error.kind) {
    case EvaluationError::Kind::None: return {};
    case EvaluationError::Kind::Undefined: return {Kind::Undefined, ValueError::None, error.column};
    case EvaluationError::Kind::Value: return {Kind::Value, error.value, error.column};
    case EvaluationError::Kind::UnknownFunction: return {Kind::UnknownFunction, ValueError::None, error.column};
    case EvaluationError::Kind::NoExpression: return {Kind::NoExpression, ValueError::None, error.column};
  }
  return {};
}

StatementError FromDefine(DefineError error, int column) {
  switch (error) {
    case DefineError::None: return {};
    case DefineError::DoubleDefined: return {Kind::DoubleDefined, ValueError::None, column};
    case DefineError::ConstantAsVariable: return {Kind::ConstantAsVariable, ValueError::None, column};
    case DefineError::VariableAsConstant: return {Kind::VariableAsConstant, ValueError::None, column};
  }
  return {};
}

// Sizes above 4 never get as far as using this range, because Data handles them before it checks
// one.
Range DataRange(std::uint8_t size) {
  return size == 1 ? Range::Byte : size == 2 ? Range::Word : Range::Long;
}

// asl's message numbers for the errors an EXPECT may name: whether error
// is one of number's. A line not read stands for any number (the reader
// keeps no number for it); an error with no number here matches none.
bool HasMessageNumber(const StatementError& error, std::int64_t number) {
  switch (error.kind) {
    case Kind::OutOfRange: return number == 1320 || number == 1315;  // the encoder does not say which
    case Kind::Value:
      return (error.value == ValueError::RangeOverflow && number == 1320) ||
             (error.value == ValueError::RangeUnderflow && number == 1315);
    case Kind::NoFittingForm: return number == 1350 || number == 1351 || number == 1110;
    case Kind::JumpTooFar: return number == 1370;
    case Kind::UnknownMnemonic: return number == 1200;
    case Kind::NotOnCpu: return number == 1500;
    case Kind::Unreadable: return true;
    default: break;
  }
  return false;
}

// An open condition block.
struct Block {
  std::uint32_t statement = 0;  // its IF
  bool outerActive = true;      // the statements around it are laid out
  bool taken = false;           // a branch of it was laid out
  bool active = false;          // the current branch is laid out
  // Once set, a further ELSE or ELSEIF of the same block is a nesting error.
  bool sawElse = false;
};

// One object serves one call of Assemble. What RunPass resets belongs to a single pass; the
// symbols, the statement results and firstPassErrors_ are set up once in Run. The program, the
// rules and the output are held by reference and must outlive the object.
class Passes {
 public:
  Passes(const Program& program, const NotationRules& rules, Assembly& out,
         const FunctionCalls* functions)
      : program_(program), pool_(program.Expressions()), rules_(rules), out_(out) {
    context_.functions = functions;
  }

  void Run() {
    // Reset once and not in each pass: a pass finds the values of the one before, which is how a
    // forward reference gets its address.
    out_.symbols.Reset(rules_.caseSensitive);
    out_.statements.assign(program_.Statements().size(), StatementResult{});
    firstPassErrors_.assign(program_.Statements().size(), StatementError{});
    out_.settled = false;
    int stillLabels = 0;  // passes in a row in which no label moved
    // Leaving the loop at kMaxPasses or by the break below keeps settled false, yet the image is
    // still written from the last pass.
    for (pass_ = 1; pass_ <= kMaxPasses; ++pass_) {
      out_.symbols.StartPass(pass_);
      RunPass();
      out_.passes = pass_;
      const bool labelMoved = out_.symbols.LabelMoved();
      // EndPass returning false means that the pass changed nothing, so its bytes already rest on
      // final values.
      if (!out_.symbols.EndPass()) {
        out_.settled = true;
        break;
      }
      // Constants that change pass after pass while no label moves define
      // themselves by themselves (X EQU X+1): no pass would settle them.
      stillLabels = labelMoved ? 0 : stillLabels + 1;
      // The earliest stop is after pass 3, when passes 2 and 3 moved no label but something else
      // still changed. A pass that moves a label starts the count again.
      if (pass_ >= 3 && stillLabels >= 2) break;
    }
    WriteImage();
  }

 private:
  // The integer of value as a notation's unsigned address or count: the
  // 16-bit notations' FFFFh is the same number as their -1.
  std::int64_t Unsigned(std::int64_t integer) const {
    // Shifting a 64-bit one by 64 is undefined in C++, so the full width has to leave before the
    // mask is made.
    if (rules_.bits >= 64) return integer;
    // With 16 bits the mask is FFFFh, so -1 becomes 65535 and 10000h becomes 0.
    return static_cast<std::int64_t>(static_cast<std::uint64_t>(integer) & ((std::uint64_t{1} << rules_.bits) - 1));
  }

  // here is the place of the expression itself. It differs from context_.counter, which stays at
  // the start of the statement, for the later items of a data line.
  Evaluation Evaluate(ExpressionRef ref, std::int64_t here) {
    context_.here = here;
    return evaluator_.Evaluate(pool_, ref, out_.symbols, context_);
  }

  static void Report(StatementResult& result, const StatementError& error) {
    // The first error of a statement stays and later ones are dropped, so the order of the Report
    // calls decides which message is seen.
    if (!result.error.Failed() && error.Failed()) result.error = error;
  }

  // The integer of an expression that lays out the program (ORG, DS,
  // ALIGN, IF); none after an error, which is reported.
  std::optional<std::int64_t> LayoutValue(const Statement& statement, std::uint32_t index,
                                          StatementResult& result, bool address) {
    // An evaluation can bring an error, a value or both. Without a value the statement is given
    // up; with both, the error is reported and the value still lays out the program, so that what
    // follows keeps its place.
    const Evaluation evaluation = Evaluate(statement.expression, counter_);
    if (!evaluation.HasValue()) {
      Report(result, FromEvaluation(evaluation.error));
      // A missing expression has no column of its own, so the error points at the statement.
      if (statement.expression.Empty()) result.error.column = statement.column;
      return std::nullopt;
    }
    if (evaluation.value.forward && rules_.layoutKnownInFirstPass && pass_ == 1) {
      const int column = evaluation.error.column != 0 ? evaluation.error.column : statement.column;
      // Kept outside result, because the next pass makes that anew and the value is no longer
      // forward by then. WriteImage brings it back.
      firstPassErrors_[index] = {Kind::NotKnownInFirstPass, ValueError::None, column};
    }
    Report(result, FromEvaluation(evaluation.error));
    const Converted converted = IntegerOf(evaluation.value);
    if (!converted.ok()) {
      Report(result, {Kind::Value, converted.error, statement.column});
      return std::nullopt;
    }
    return address ? Unsigned(converted.integer) : converted.integer;
  }

  void RunPass() {
    // Everything a statement can change for those behind it starts over here. State carried in
    // from the pass before would shift addresses, and the passes might never agree.
    counter_ = 0;
    segment_ = kSegmentCode;
    segmentCounters_.fill(0);
    phase_ = 0;
    phases_.clear();
    rp_ = rules_.initialRp;
    cpu_ = rules_.cpu;
    blocks_.clear();
    out_.bytes.clear();
    out_.start.reset();
    expect_ = nullptr;
    context_.arithmetic = &rules_.arithmetic;
    context_.guess = rules_.forwardGuess;
    bool ended = false;
    const std::span<const Statement> statements = program_.Statements();
    for (std::uint32_t index = 0; index < statements.size(); ++index) {
      const Statement& statement = statements[index];
      StatementResult& result = out_.statements[index];
      // Drops the error of the pass before, such as a symbol that was not defined yet.
      result = StatementResult{};
      // The address is where the bytes go, the counter is what $ shows. After PHASE 1000h at 200h
      // the phase is E00h, so counter 1000h gives address 200h.
      result.address = counter_ - phase_;
      result.byteBegin = static_cast<std::uint32_t>(out_.bytes.size());
      context_.counter = counter_;
      const bool active = blocks_.empty() || blocks_.back().active;
      // Comes before the conditions, so an ENDIF behind END is not seen and a block still open at
      // END counts as not closed.
      if (ended) {
        result.skipped = true;
        continue;
      }
      switch (statement.kind) {
        case StatementKind::If:
        case StatementKind::ElseIf:
        case StatementKind::Else:
        case StatementKind::EndIf:
          // Handled before the test of active: a skipped ELSE or ENDIF must still switch or close
          // its block, or nothing after it would be laid out again.
          Condition(statement, index, result);
          continue;
        default: break;
      }
      if (!active) {
        result.skipped = true;
        continue;
      }
      if (statement.kind == StatementKind::End) ended = true;
      Lay(statement, index, result);
      // The counter has already moved by then, so labels in the other segment get their addresses
      // although its bytes are dropped. This and Expected must come before byteCount is taken, as
      // both may shorten the bytes.
      if (segment_ != kSegmentCode) out_.bytes.resize(result.byteBegin);  // counted, never written
      if (expect_ != nullptr && statement.kind != StatementKind::Expect) Expected(result);
      result.byteCount = static_cast<std::uint32_t>(out_.bytes.size()) - result.byteBegin;
    }
    // Blocks left over at the end are reported at their IF, whose index was kept for this.
    for (const Block& block : blocks_)
      Report(out_.statements[block.statement],
             {Kind::MissingEndIf, ValueError::None, statements[block.statement].column});
  }

  // A statement of an active block: what it defines, writes or moves.
  void Lay(const Statement& statement, std::uint32_t index, StatementResult& result) {
    switch (statement.kind) {
      case StatementKind::Label: {
        // A label takes the counter and not the address, so inside a PHASE it has the phased
        // value.
        const DefineError error = out_.symbols.Define(program_.Name(statement), SymbolKind::Label,
                                                      IntegerValue(counter_, rules_.bits), statement.line,
                                                      rules_.sameValueAgain);
        Report(result, FromDefine(error, statement.nameColumn));
        return;
      }
      case StatementKind::Instruction: return Instruction(statement, result);
      case StatementKind::Data: return Data(statement, result);
      case StatementKind::Storage: return Storage(statement, index, result);
      case StatementKind::Origin: return Origin(statement, index, result);
      case StatementKind::Align: return Align(statement, index, result);
      case StatementKind::Assignment: return Assignment(statement, result);
      case StatementKind::AssumeRp: return AssumeRp(statement, index, result);
      case StatementKind::End: return End(statement, result);
      case StatementKind::Processor: return Processor(statement, index, result);
      case StatementKind::Phase: return Phase(statement, index, result);
      case StatementKind::Segment: return Segment(statement, index, result);
      case StatementKind::Expect:
        // A second EXPECT before ENDEXPECT replaces the first and starts with nothing met.
        expect_ = &statement;
        expectMet_ = false;
        return;
      case StatementKind::EndExpect:
        // One expected error anywhere between the two is enough; with none, the error is reported
        // at ENDEXPECT.
        if (expect_ != nullptr && !expectMet_)
          Report(result, {Kind::ExpectedErrorMissing, ValueError::None, statement.column});
        expect_ = nullptr;
        return;
      case StatementKind::Unreadable:
        return Report(result, {Kind::Unreadable, ValueError::None, statement.column});
      default: return;
    }
  }

  // Moves the location counter on by distance (not negative): at the most to
  // one past the code space, which a farther move reports.
  void MoveCounter(std::int64_t distance, const Statement& statement, StatementResult& result) {
    constexpr std::int64_t kPastEnd = 0x10000;
    // Compares with the room left instead of adding first, so a huge distance cannot overflow. At
    // FFF0h there is room for 16, and a move by 32 stops at 10000h with an error.
    if (distance > kPastEnd - counter_) {
      // An instruction or data line may already have carried the counter past the end; the maximum
      // keeps it from being pulled back.
      counter_ = std::max(counter_, kPastEnd);
      return Report(result, {Kind::AddressOverflow, ValueError::None, statement.column});
    }
    counter_ += distance;
  }

  // DS n: n items reserved, nothing written.
  void Storage(const Statement& statement, std::uint32_t index, StatementResult& result) {
    // The count is taken as unsigned, so in a 16-bit notation DS -1 asks for 65535 items. A
    // negative count can get through only where the notation has 64 bits.
    const std::optional<std::int64_t> count = LayoutValue(statement, index, result, true);
    if (!count) return;
    if (*count < 0) return Report(result, {Kind::AddressOverflow, ValueError::None, statement.column});
    // Either factor alone may be past the code space; their product may be past 64 bits.
    if (*count > 0x10000) return MoveCounter(*count, statement, result);
    MoveCounter(*count * statement.itemSize, statement, result);
  }

  // ORG address.
  void Origin(const Statement& statement, std::uint32_t index, StatementResult& result) {
    const std::optional<std::int64_t> address = LayoutValue(statement, index, result, true);
    if (!address) return;
    if (*address < 0 || *address > 0xFFFF)
      return Report(result, {Kind::AddressOverflow, ValueError::None, statement.column});
    // ORG names the place of the code, and an open phase stays in force: with a phase of E00h, ORG
    // 300h sets the counter to 1100h.
    counter_ = *address + phase_;
    // RunPass stored the address before the move, so it is set again to the new place.
    result.address = *address;
  }

  // PHASE address: the counter is address from here on, the code goes on
  // where it was; DEPHASE (no address) goes back to the phase before.
  // The counter of the segment left is kept for the segment's next use.
  void Segment(const Statement& statement, std::uint32_t index, StatementResult& result) {
    const std::optional<std::int64_t> segment = LayoutValue(statement, index, result, true);
    // Besides choosing the segment this guards the array below, which has two entries: both
    // segment constants must stay 0 or 1. Any other number leaves the segment as it is.
    if (!segment || (*segment != kSegmentCode && *segment != kSegmentData)) return;
    // Saving comes before loading, so that naming the segment already in use gives the same
    // counter back.
    segmentCounters_[static_cast<std::size_t>(segment_)] = counter_;
    segment_ = *segment;
    counter_ = segmentCounters_[static_cast<std::size_t>(segment_)];
    result.address = counter_ - phase_;
  }

  void Phase(const Statement& statement, std::uint32_t index, StatementResult& result) {
    if (statement.expression.Empty()) {
      // Goes back to the code's own address first and then adds the phase before. With no PHASE
      // open both phases are 0 and the counter stays.
      counter_ -= phase_;
      phase_ = phases_.empty() ? 0 : phases_.back();
      if (!phases_.empty()) phases_.pop_back();
      counter_ += phase_;
      return;
    }
    const std::optional<std::int64_t> address = LayoutValue(statement, index, result, true);
    if (!address) return;
    if (*address < 0 || *address > 0xFFFF)
      return Report(result, {Kind::AddressOverflow, ValueError::None, statement.column});
    phases_.push_back(phase_);
    // Must use the old counter, so it comes before the next line. With phase E00h and counter
    // 1010h, PHASE 2000h makes the phase 1DF0h; the address is 210h before and after.
    phase_ += *address - counter_;
    counter_ = *address;
  }

  // ALIGN n: up to the next multiple of n, which need not be a power of two.
  void Align(const Statement& statement, std::uint32_t index, StatementResult& result) {
    const std::optional<std::int64_t> multiple = LayoutValue(statement, index, result, true);
    if (!multiple) return;
    if (*multiple <= 0) return Report(result, {Kind::BadAlign, ValueError::None, statement.column});
    const std::int64_t rest = counter_ % *multiple;
    // The remainder has the sign of the counter in C++. Counter 10 with n = 4 leaves 2 and a gap
    // of 2; counter -3 leaves -3 and a gap of 3, up to 0.
    const std::int64_t gap = rest == 0 ? 0 : rest > 0 ? *multiple - rest : -rest;
    if (statement.count == 0 || gap == 0) {
      if (gap != 0) MoveCounter(gap, statement, result);
      return;
    }
    // ALIGN n, fill: the gap is written with the fill byte.
    const DataItem& fill = program_.Items(statement)[0];
    const Evaluation evaluation = Evaluate(fill.value, counter_);
    Report(result, FromEvaluation(evaluation.error));
    if (!evaluation.HasValue()) return;
    const Converted byte = InRange(evaluation.value, Range::Byte);
    if (!byte.ok()) Report(result, {Kind::Value, byte.error, fill.column});
    // Tested before the bytes are inserted, so a gap past the code space is reported and does not
    // fill the buffer.
    if (gap > 0x10000 - counter_) return MoveCounter(gap, statement, result);
    out_.bytes.insert(out_.bytes.end(), static_cast<std::size_t>(gap), static_cast<std::uint8_t>(byte.integer & 0xFF));
    counter_ += gap;
  }

  // ASSUME RP:value, or RP:NOTHING (no expression).
  void AssumeRp(const Statement& statement, std::uint32_t index, StatementResult& result) {
    if (statement.expression.Empty()) {
      rp_.reset();
      return;
    }
    const std::optional<std::int64_t> rp = LayoutValue(statement, index, result, true);
    if (!rp) return;
    // The value arrives unsigned, so in a 16-bit notation RP:-1 is 65535 and reported as an
    // overflow, not an underflow.
    if (*rp < 0 || *rp > 0xFF)
      return Report(result, {Kind::Value, *rp < 0 ? ValueError::RangeUnderflow : ValueError::RangeOverflow,
                             statement.column});
    rp_ = static_cast<std::uint8_t>(*rp);
  }

  // A statement between EXPECT and ENDEXPECT: an error it expects is not
  // reported, and the statement makes nothing and leaves $ where it was.
  void Expected(StatementResult& result) {
    if (!result.error.Failed() || expect_ == nullptr) return;
    bool expected = false;
    // The items of the EXPECT are its message numbers, evaluated again for each failing statement;
    // one match is enough. A number that cannot be evaluated matches nothing.
    for (const DataItem& code : program_.Items(*expect_)) {
      const Evaluation evaluation = Evaluate(code.value, counter_);
      const Converted number = evaluation.ok() ? IntegerOf(evaluation.value) : Converted{0, ValueError::NoValue};
      expected = expected || (number.ok() && HasMessageNumber(result.error, number.integer));
    }
    if (!expected) return;
    expectMet_ = true;
    result.error = {};
    out_.bytes.resize(result.byteBegin);
    // result.address had the phase taken off, so adding it again gives the counter from before the
    // statement.
    counter_ = result.address + phase_;
  }

  // CPU: the processor whose rows the matcher takes from here on.
  void Processor(const Statement& statement, std::uint32_t index, StatementResult& result) {
    const std::optional<std::int64_t> cpu = LayoutValue(statement, index, result, false);
    // Any other number leaves the processor as it was; the cast is done only for the two values
    // checked here.
    if (cpu && (*cpu == static_cast<std::int64_t>(Cpu::Z8601) || *cpu == static_cast<std::int64_t>(Cpu::Z86C)))
      cpu_ = static_cast<Cpu>(*cpu);
  }

  // END [start]: nothing behind it is read.
  void End(const Statement& statement, StatementResult& result) {
    if (statement.expression.Empty()) return;
    const Evaluation evaluation = Evaluate(statement.expression, counter_);
    Report(result, FromEvaluation(evaluation.error));
    if (!evaluation.HasValue()) return;
    const Converted converted = IntegerOf(evaluation.value);
    // A start that gives no integer leaves out_.start empty, as RunPass set it.
    if (converted.ok()) out_.start = Unsigned(converted.integer);
  }

  void Condition(const Statement& statement, std::uint32_t index, StatementResult& result) {
    // A condition without a value counts as false. It is a lambda so that the expression is
    // evaluated only where a branch could be taken; elsewhere its errors must not be reported.
    const auto holds = [&]() {
      const std::optional<std::int64_t> value = LayoutValue(statement, index, result, false);
      return value && *value != 0;
    };
    switch (statement.kind) {
      case StatementKind::If: {
        Block block;
        block.statement = index;
        block.outerActive = blocks_.empty() || blocks_.back().active;
        // Inside a skipped block the condition is not evaluated, and the new block is pushed all
        // the same so that its ENDIF finds it.
        if (block.outerActive) block.active = block.taken = holds();
        result.skipped = !block.outerActive;
        blocks_.push_back(block);
        return;
      }
      case StatementKind::ElseIf:
      case StatementKind::Else: {
        if (blocks_.empty() || blocks_.back().sawElse) {
          Report(result, {Kind::Nesting, ValueError::None, statement.column});
          return;
        }
        Block& block = blocks_.back();
        // Uses taken as the branches before left it, so it must come before the update at the end
        // of this case.
        result.skipped = !block.outerActive || block.taken;
        if (statement.kind == StatementKind::Else) {
          block.sawElse = true;
          block.active = block.outerActive && !block.taken;
        } else {
          // The order matters: holds() runs only if no branch was taken yet, so an undefined
          // symbol in a later ELSEIF is not an error.
          block.active = block.outerActive && !block.taken && holds();
        }
        // For IF 0, ELSEIF 1, ELSE the branches are inactive, active, inactive, and taken goes
        // false, true, true.
        block.taken = block.taken || block.active;
        return;
      }
      case StatementKind::EndIf:
        if (blocks_.empty()) {
          Report(result, {Kind::Nesting, ValueError::None, statement.column});
          return;
        }
        result.skipped = !blocks_.back().outerActive;
        blocks_.pop_back();
        return;
      default: return;
    }
  }

  void Assignment(const Statement& statement, StatementResult& result) {
    const Evaluation evaluation = Evaluate(statement.expression, counter_);
    Report(result, FromEvaluation(evaluation.error));
    if (statement.expression.Empty()) result.error.column = statement.column;
    if (!evaluation.HasValue()) return;
    // Decides how a second definition is judged: the symbol table reports the clash between a
    // variable and a constant, and FromDefine turns that into the statement's error.
    const SymbolKind kind = statement.redefinable ? SymbolKind::Variable : SymbolKind::Constant;
    // The value is stored as evaluated, without going through IntegerOf, so a name can stand for a
    // string or a float as well.
    const DefineError error = out_.symbols.Define(program_.Name(statement), kind, evaluation.value,
                                                  statement.line, rules_.sameValueAgain);
    Report(result, FromDefine(error, statement.nameColumn));
  }

  // An operand's number from its expression: none after an error that
  // leaves no value.
  bool OperandValue(ExpressionRef ref, Form form, std::int64_t& integer, bool& forward,
                    StatementResult& result, int column) {
    const Evaluation evaluation = Evaluate(ref, counter_);
    Report(result, FromEvaluation(evaluation.error));
    if (!evaluation.HasValue()) return false;
    const Converted converted = IntegerOf(evaluation.value);
    if (!converted.ok()) {
      Report(result, {Kind::Value, converted.error, column});
      return false;
    }
    // Only ever set, never cleared: the two expressions of an indexed operand share one flag, and
    // one forward reference marks the operand.
    forward = forward || evaluation.value.forward;
    // Addresses and jump targets as unsigned numbers; immediates and
    // offsets keep their sign, which their ranges take.
    const bool address = form == Form::Address || form == Form::IndirectAddress;
    integer = address ? Unsigned(converted.integer) : converted.integer;
    return true;
  }

  void Instruction(const Statement& statement, StatementResult& result) {
    const std::span<const OperandExpression> written = program_.Operands(statement);
    // One list serves all instructions; it has to be emptied, or the operands of the line before
    // would be matched too.
    operands_.clear();
    for (const OperandExpression& expression : written) {
      Operand operand;
      operand.form = expression.form;
      operand.prefix = expression.prefix;
      operand.indexForm = expression.indexForm;
      operand.column = expression.column;
      if (!OperandValue(expression.value, expression.form, operand.value, operand.forward, result,
                        expression.column))
        return;
      // An indexed operand has a second expression, evaluated with its own form. If either part
      // has no value the whole line makes nothing and $ stays.
      if (expression.form == Form::Indexed &&
          !OperandValue(expression.index, expression.indexForm, operand.index, operand.forward, result,
                        expression.column))
        return;
      operands_.push_back(operand);
    }
    const MatchResult match = Match(program_.Name(statement), operands_, cpu_, rp_);
    if (match.row == nullptr) {
      switch (match.error.kind) {
        case MatchError::Kind::UnknownMnemonic:
          Report(result, {Kind::UnknownMnemonic, ValueError::None, statement.nameColumn});
          break;
        case MatchError::Kind::NotOnCpu:
          Report(result, {Kind::NotOnCpu, ValueError::None, statement.nameColumn});
          break;
        default:
          // A column of 0 means that the matcher blames no single operand, so the error points at
          // the mnemonic.
          Report(result, {Kind::NoFittingForm, ValueError::None,
                          match.error.column != 0 ? match.error.column : statement.nameColumn});
          break;
      }
      return;  // no form, no size: the line makes nothing and $ stays
    }
    // The encoder takes a 16-bit address; the mask wraps a counter that has reached 10000h to 0.
    const Encoded encoded = Encode(*match.row, operands_, static_cast<std::uint16_t>(counter_ & 0xFFFF), rp_);
    // None of these errors stops the line. Its bytes are still written and the counter moves by
    // the full size, so a jump too far in one pass does not shift the labels behind it.
    switch (encoded.error.kind) {
      case EncodeError::Kind::None: break;
      case EncodeError::Kind::OutOfRange:
        Report(result, {Kind::OutOfRange, ValueError::RangeOverflow, encoded.error.column});
        break;
      case EncodeError::Kind::JumpTooFar:
        Report(result, {Kind::JumpTooFar, ValueError::None, encoded.error.column});
        break;
      case EncodeError::Kind::OperandNotTaken:
        Report(result, {Kind::NoFittingForm, ValueError::None, encoded.error.column});
        break;
    }
    const std::span<const std::uint8_t> bytes = encoded.Bytes();
    out_.bytes.insert(out_.bytes.end(), bytes.begin(), bytes.end());
    counter_ += encoded.size;
  }

  // An integer item, highest byte first; past 8 bytes, its sign fills the rest.
  void PutItem(std::int64_t integer, std::uint8_t size) {
    // For 1234h in a word the shift is 8 and then 0, giving 12h and 34h. A ten-byte item starts at
    // shift 72, where shifting a 64-bit number would be undefined, hence the test for 64.
    for (int shift = (size - 1) * 8; shift >= 0; shift -= 8)
      out_.bytes.push_back(shift >= 64 ? (integer < 0 ? 0xFF : 0x00)
                                       : static_cast<std::uint8_t>(static_cast<std::uint64_t>(integer) >> shift & 0xFF));
  }

  // A float item in the IEEE format of its size (DW half ... DT x87).
  void PutFloat(long double real, const Statement& statement, const DataItem& item, StatementResult& result) {
    // Ten bytes hold the largest item. Only the first itemSize of them are written below, and they
    // are written after an overflow too, so the layout does not change.
    std::array<std::uint8_t, 10> bytes{};
    if (!EncodeFloat(real, statement.itemSize, bytes))
      Report(result, {Kind::Value, ValueError::FloatOverflow, item.column});
    out_.bytes.insert(out_.bytes.end(), bytes.begin(), bytes.begin() + statement.itemSize);
  }

  void Data(const Statement& statement, StatementResult& result) {
    const std::uint8_t size = statement.itemSize;
    const Range range = DataRange(size);
    bool registerItem = false;
    for (const DataItem& item : program_.Items(statement)) {
      // The counter moves only after the loop, so the bytes made so far are added here: DW $,$ at
      // 100h stores 100h and 102h.
      const std::int64_t here = counter_ + static_cast<std::int64_t>(out_.bytes.size() - result.byteBegin);
      const Evaluation evaluation = Evaluate(item.value, here);
      Report(result, FromEvaluation(evaluation.error));
      // An item without a value makes no bytes, but the items behind it are still evaluated.
      if (!evaluation.HasValue()) continue;
      const Value& value = evaluation.value;
      if (value.kind == Value::Kind::Register && size == 1) {
        // asl's DB makes nothing of a list that names a register: no error, no byte.
        registerItem = true;
        continue;
      }
      if (value.kind == Value::Kind::String) {
        // Each character becomes one item, so 'AB' under DW gives 00h 41h 00h 42h. The cast keeps
        // a character above 7Fh from turning negative and filling the high byte with FFh.
        for (const char c : value.text) PutItem(static_cast<unsigned char>(c), size);
        continue;
      }
      // Must come before the integer cases, which would otherwise take the float. A size without a
      // float format falls through to them.
      if (value.kind == Value::Kind::Float && IsFloatSize(size)) {
        PutFloat(value.real, statement, item, result);
        continue;
      }
      if (size > 4) {  // DQ and DT take every 64-bit integer
        const Converted converted = IntegerOf(value);
        if (!converted.ok()) Report(result, {Kind::Value, converted.error, item.column});
        PutItem(converted.integer, size);
        continue;
      }
      const Converted converted = InRange(value, range);
      // A number out of range is reported but still written, cut to the item's size, so the
      // addresses behind it hold. A value that is no number at all writes nothing.
      if (converted.error == ValueError::RangeOverflow || converted.error == ValueError::RangeUnderflow) {
        Report(result, {Kind::Value, converted.error, item.column});
      } else if (!converted.ok()) {
        Report(result, {Kind::Value, converted.error, item.column});
        continue;
      }
      PutItem(converted.integer, size);
    }
    // Removes the items in front of the register as well. It must happen before the counter is
    // moved by the bytes that are left.
    if (registerItem) out_.bytes.resize(result.byteBegin);
    counter_ += static_cast<std::int64_t>(out_.bytes.size() - result.byteBegin);
  }

  // The image of the last pass; code below 0 or past FFFFh is an error of
  // its statement.
  void WriteImage() {
    out_.image.Clear();
    out_.errors = 0;
    for (std::size_t index = 0; index < out_.statements.size(); ++index) {
      StatementResult& result = out_.statements[index];
      // Added after the last pass has reported, so it shows only on a statement with no other
      // error.
      Report(result, firstPassErrors_[index]);
      if (result.byteCount != 0) {
        // Bytes go to the address without the phase, so phased code is stored where it was laid
        // and not where its labels point.
        const ImageWrite write = out_.image.Write(result.address, out_.Bytes(result));
        if (write.passedEnd || write.stored != result.byteCount)
          Report(result, {Kind::AddressOverflow, ValueError::None, program_.Statements()[index].column});
      }
      // Counts the statements that failed, at most one error for each.
      if (result.error.Failed()) ++out_.errors;
    }
  }

  const Program& program_;
  const ExpressionPool& pool_;
  const NotationRules& rules_;
  Assembly& out_;
  Evaluator evaluator_;
  EvaluationContext context_;
  int pass_ = 0;
  // What $ and labels see, with the phase included; less phase_ it is the place in the image.
  std::int64_t counter_ = 0;
  std::int64_t segment_ = kSegmentCode;
  std::array<std::int64_t, 2> segmentCounters_{};  // each segment's counter while another is in use
  std::int64_t phase_ = 0;  // PHASE: the counter less the address the code goes to
  std::vector<std::int64_t> phases_;  // the phases the open PHASEs replaced
  std::optional<std::uint8_t> rp_;
  Cpu cpu_ = Cpu::Z8601;
  const Statement* expect_ = nullptr;  // the EXPECT in force
  bool expectMet_ = false;
  std::vector<Operand> operands_;
  std::vector<Block> blocks_;
  // Indexed like the statements and filled in pass 1 only; RunPass must not clear it.
  std::vector<StatementError> firstPassErrors_;
};

}  // namespace

// The working state lives only for this call. The symbols, statement results and image in out are
// replaced, so the same object can be filled again.
void Assemble(const Program& program, const NotationRules& rules, Assembly& out,
              const FunctionCalls* functions) {
  Passes(program, rules, out, functions).Run();
}

}  // namespace assembler
