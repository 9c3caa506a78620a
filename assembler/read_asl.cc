/*
 * Reads a source in asl's notation and fills a Program with its statements. Text comes from a
 * stack of frames: the source at the bottom, include files and expansions above it. NextLine takes
 * a line from the top frame and Statement splits it and sends it to conditions, expansions,
 * structures, directives or instructions. Conditions, counts and macro arguments must be settled
 * while reading, so known_ holds the values known so far beside the assignments written for the
 * passes. Open condition blocks are stacked in blocks_, and each expansion remembers how many were
 * open when it began.
 */
#include "assembler/read_asl.h"

#include <utility>

namespace assembler {

namespace {

// Expansions and include files open at once at the most: deeper is an
// error (a macro that calls itself without end), not a full memory.
constexpr std::size_t kMaxFrames = 64;
// Lines that expansions and included files may make in one source: a
// WHILE that never ends stops here.
constexpr std::size_t kMaxExpandedLines = 200000;
// The bytes of the bodies expanded in one source, each expansion a copy: a
// macro with a long body that calls itself more than once stops here.
constexpr std::size_t kMaxExpandedBytes = std::size_t{32} << 20;

}  // namespace

// The words Statement dispatches on; the rest are directives, macros,
// structures or instructions.
enum class AslWord : std::uint8_t {
  // The order counts: Statement sends the words up to Case to Condition before it asks whether
  // lines are skipped, so that a nested IF or the closing ENDIF is noticed in a skipped branch
  // too. A new condition word belongs in front of Macro, any other behind Case.
  If, IfDefined, IfNotDefined, IfUsed, IfNotUsed, IfBlank, IfNotBlank, IfExists, IfNotExists, Switch,
  ElseIf, Else, EndIf, Case, Macro, Repeat, Irp, Irpc, While, EndMacro, ExitMacro, Shift, Constant,
  Variable, Function, Register,
};

namespace {

using Word = AslWord;

struct WordRow {
  std::string_view word;
  Word is;
};

// Several spellings share one word: ELSECASE is Else and ENDCASE is EndIf, so a SWITCH goes on and
// ends through the same methods as an IF.
constexpr auto kWords = SortedByWord<WordRow>({
    {"IF", Word::If},           {"IFDEF", Word::IfDefined},     {"IFNDEF", Word::IfNotDefined},
    {"IFUSED", Word::IfUsed},   {"IFNUSED", Word::IfNotUsed},   {"IFB", Word::IfBlank},
    {"IFNB", Word::IfNotBlank}, {"IFEXIST", Word::IfExists},    {"IFNEXIST", Word::IfNotExists},
    {"SWITCH", Word::Switch},   {"ELSEIF", Word::ElseIf},       {"ELSE", Word::Else},
    {"ELSECASE", Word::Else},   {"ENDIF", Word::EndIf},         {"ENDCASE", Word::EndIf},
    {"CASE", Word::Case},       {"MACRO", Word::Macro},         {"REPT", Word::Repeat},
    {"IRP", Word::Irp},         {"IRPC", Word::Irpc},           {"WHILE", Word::While},
    {"ENDM", Word::EndMacro},   {"EXITM", Word::ExitMacro},     {"SHIFT", Word::Shift},
    {"EQU", Word::Constant},    {"SFR", Word::Constant},        {"=", Word::Constant},
    {"SET", Word::Variable},    {":=", Word::Variable},         {"EVAL", Word::Variable},
    {"FUNCTION", Word::Function}, {"REG", Word::Register},
});

// The word's row; .EQU and the other assignments with a dot in front too.
const WordRow* WordOf(std::string_view word) {
  const WordRow* row = FindWordRow(kWords, word);
  // ".EQU" is looked up again as "EQU" and accepted. ".IF" finds a row too, but it is no
  // assignment, so the result is null and Statement goes on to try the word as a macro, structure,
  // directive or instruction.
  if (row == nullptr && word.size() > 1 && word[0] == '.') {
    row = FindWordRow(kWords, word.substr(1));
    if (row != nullptr && row->is != Word::Constant && row->is != Word::Variable) row = nullptr;
  }
  return row;
}

// The end of the line that begins at from: its CR or LF, or the text's end.
std::size_t LineEnd(std::string_view text, std::size_t from) {
  while (from < text.size() && text[from] != '\n' && text[from] != '\r') ++from;
  return from;
}

// Where the next line begins behind the line end at stop (CR LF, LF or CR).
std::size_t BehindLineEnd(std::string_view text, std::size_t stop) {
  // At the text's end the position stays there, which NextLine and CollectBody take as the end of
  // the frame. CR LF is one line end: in "A\r\nB" a stop of 1 gives 3, not an empty line between.
  if (stop >= text.size()) return stop;
  return stop + (text[stop] == '\r' && stop + 1 < text.size() && text[stop + 1] == '\n' ? 2 : 1);
}


}  // namespace

// The reader can be used for one source after another, so what the last one left is reset first; a
// new member that holds state needs its reset here. The expression reader is made anew because it
// is bound to this program's pool. Predefine runs behind the resets, since it writes into defined_
// and known_, and before the first line, which may use its symbols.
void AslReader::Read(std::string_view source, std::string_view fileName, SourceFiles* files, Program& program) {
  program.Clear();
  program_ = &program;
  files_ = files;
  expressions_.emplace(program.Expressions(), static_cast<AslExpressionOwner&>(*this));
  frames_.clear();
  blocks_.clear();
  saved_.clear();
  macros_.clear();
  functions_.clear();
  defined_.clear();
  used_.clear();
  known_.Reset(false);
  known_.StartPass(1);
  forms_ = {};
  cpu_ = Cpu::Z8601;
  cpuSet_ = false;
  segment_ = kCodeSegment;
  cpuName_.clear();
  outRadix_ = 16;
  rp_ = 0;
  aliases_.clear();
  temporaries_.Reset();
  expandedLines_ = 0;
  expandedBytes_ = 0;
  expansions_ = 0;
  enumNext_ = 0;
  structures_.clear();
  structureTypes_.clear();
  dottedStructs_ = false;
  enumStep_ = 1;
  ended_ = false;
  Frame top;
  top.text.assign(source);
  top.path.assign(fileName);
  frames_.push_back(std::move(top));
  Predefine();
  while (!ended_ && NextLine()) Statement();
  // When ended_ stops the loop, the frames are still there and the bottom one gives the source's
  // own line, even if an include file or expansion was being read. At the normal end the stack is
  // empty and lineNumber_ keeps its last value.
  lineNumber_ = frames_.empty() ? lineNumber_ : frames_.front().line;
  if (!blocks_.empty()) Unreadable("IF without ENDIF", 0);
  if (!structures_.empty()) Unreadable("STRUCT without ENDSTRUCT", 0);
  if (!saved_.empty()) Unreadable("SAVE without RESTORE", 0);
  frames_.clear();
  program_ = nullptr;
}

// The next line of the innermost frame into text_, its parameters
// replaced; false at the end of the source.
bool AslReader::NextLine() {
  // A loop, because a frame at its end gives no line: it either starts its next round or is
  // popped, and then the frame now on top is asked.
  while (!frames_.empty()) {
    Frame& frame = frames_.back();
    if (frame.pos >= frame.text.size()) {
      if (!RoundAgain(frame)) PopFrame();
      continue;
    }
    const std::size_t stop = LineEnd(frame.text, frame.pos);
    raw_.assign(frame.text, frame.pos, stop - frame.pos);
    frame.pos = BehindLineEnd(frame.text, stop);
    // Set for each line, since the top frame may have changed: behind an include, the statements
    // must carry the index of the including file again.
    program_->SetFile(frame.file);
    if (frame.kind == Frame::Kind::File) {
      lineNumber_ = ++frame.line;
      if (frames_.size() > 1 && ++expandedLines_ > kMaxExpandedLines) {
        // A file that includes itself twice would double its lines at each level.
        Unreadable("includes do not end", 0);
        // Only the source itself stays open and goes on. The count is not set back, so the first
        // line of a later include or expansion stops that one as well.
        frames_.resize(1);
        continue;
      }
      text_.swap(raw_);
      // A backslash at the end of a line goes on with the next one.
      while (!text_.empty() && text_.back() == '\\' && frame.pos < frame.text.size()) {
        text_.pop_back();
        const std::size_t last = LineEnd(frame.text, frame.pos);
        text_.append(frame.text, frame.pos, last - frame.pos);
        frame.pos = BehindLineEnd(frame.text, last);
        ++frame.line;
      }
      return true;
    }
    // An expansion's lines do not advance the number: they carry the line at which the expansion
    // was pushed, so errors and statements point into the file and not into the body.
    lineNumber_ = frame.line;
    if (++expandedLines_ > kMaxExpandedLines) {
      // The expansions above the nearest file are dropped together, since ending the top one alone
      // would let the macro below call it again.
      Unreadable("expansion does not end", 0);
      while (!frames_.empty() && frames_.back().kind != Frame::Kind::File) frames_.pop_back();
      continue;
    }
    SubstituteParameters(raw_, frame.bindings, text_);
    return true;
  }
  return false;
}

// At the end of an expansion's body: whether it goes round once more.
bool AslReader::RoundAgain(Frame& frame) {
  switch (frame.kind) {
    case Frame::Kind::File:
    case Frame::Kind::Macro: return false;
    case Frame::Kind::Repeat:
      // round counts the rounds finished. With rounds at 3 the body's end finds 1 and 2, which go
      // on, and then 3, which stops.
      if (static_cast<std::int64_t>(++frame.round) >= frame.rounds) return false;
      break;
    case Frame::Kind::Irp:
    case Frame::Kind::Irpc:
      if (++frame.round >= frame.items.size()) return false;
      frame.bindings.values.assign(1, frame.items[frame.round]);
      break;
    case Frame::Kind::While: {
      CloseBlocksFrom(frame.conditions);
      // The condition is read again from its text for each round, so it sees the values known by
      // now. One that is no longer known is reported and ends the loop.
      AslField condition{frame.condition, frame.conditionColumn};
      const std::optional<std::int64_t> holds = KnownInteger(condition, "WHILE condition not known");
      if (!holds || *holds == 0) return false;
      break;
    }
  }
  CloseBlocksFrom(frame.conditions);
  // expansions_ counts expansions and further rounds together, so no suffix comes twice in a
  // source: a REPT 2 as the first expansion uses "__1" and "__2".
  frame.bindings.suffix = "__" + std::to_string(++expansions_);  // each round its own labels
  frame.pos = 0;
  return true;
}

// An expansion's condition blocks end with it; a file's may go on in the
// file that included it.
void AslReader::PopFrame() {
  if (frames_.back().kind != Frame::Kind::File) CloseBlocksFrom(frames_.back().conditions);
  frames_.pop_back();
}

void AslReader::Unreadable(std::string_view why, int column) { program_->AddUnreadable(lineNumber_, why, column); }

// One open block is enough to skip a line, however deep the others are nested. A block whose
// condition is not known while reading does not skip: the lines of its branches are read.
bool AslReader::Skipping() const {
  for (const Block& block : blocks_)
    if (block.outside || (block.known && !block.active)) return true;
  return false;
}

// True while some open block has a condition that could not be settled here, so that what is read
// now may not hold in the end.
bool AslReader::Uncertain() const {
  for (const Block& block : blocks_)
    if (!block.known) return true;
  return false;
}

void AslReader::Statement() {
  SplitAslLine(text_, line_);
  const std::string_view word = line_.operation.text;
  const WordRow* row = WordOf(word);
  if (row != nullptr && row->is <= Word::Case) return Condition(row->is);
  if (Skipping()) return;
  if (StructureStatement()) return;
  // These go out before the label is written, because with words such as MACRO the label is the
  // name being defined and not an address. FUNCTION and REG name something by their label too, but
  // are taken up below only when there is one.
  if (row != nullptr && (row->is != Word::Function && row->is != Word::Register)) return Expansion(row->is);
  if (!line_.label.Empty()) {
    if (row != nullptr && row->is == Word::Function) return FunctionDefinition();
    if (row != nullptr && row->is == Word::Register) return Register();
    if (!AslTemporaries::CanDefine(line_.label.text)) return Unreadable("invalid symbol name", line_.label.column);
    DefineLabel(line_.label);
  }
  if (word.empty()) return;
  if (word.size() > 1 && word[0] == '!') {
    // !LD: the instruction, even where a macro has its name.
    line_.operation = {word.substr(1), line_.operation.column + 1};
    return Instruction();
  }
  // Macros come first, so one may take the name of a structure, directive or instruction; a word
  // of kWords has been dealt with above and cannot be replaced that way. What nobody claims is
  // read as an instruction.
  if (const AslMacro* macro = FindMacro(word)) {
    Expand(*macro);
    return;
  }
  if (const StructureType* type = FindStructure(word)) return StructureInstance(*type);
  if (Directive(word)) return;
  Instruction();
}

// IF and its kin, with the label in front written where the line is read.
void AslReader::Condition(AslWord word) {
  // Written before the word changes blocks_: a label in front of ENDIF belongs to the branch that
  // ends there, and is left out when that branch was skipped.
  if (!line_.label.Empty() && !Skipping()) DefineLabel(line_.label);
  switch (word) {
    case Word::If: return If(std::nullopt);
    case Word::IfDefined: return IfDefined(true);
    case Word::IfUsed: return IfUsed(true);
    case Word::IfNotDefined: return IfDefined(false);
    case Word::IfNotUsed: return IfUsed(false);
    case Word::IfBlank: return IfBlank(true);
    case Word::IfNotBlank: return IfBlank(false);
    case Word::IfExists: return IfExists(true);
    case Word::IfNotExists: return IfExists(false);
    case Word::Switch: return Switch();
    case Word::ElseIf: return ElseIf();
    case Word::Else: return Else();
    case Word::EndIf: return EndIf();
    // Case is the one word left, as Statement lets nothing behind it in the enum come here.
    default: return Case();
  }
}

// Definitions, expansions and assignments.
void AslReader::Expansion(AslWord word) {
  switch (word) {
    case Word::Macro: return MacroDefinition();
    case Word::Repeat: return Repeat();
    case Word::Irp: return Irp(false);
    case Word::Irpc: return Irp(true);
    case Word::While: return While();
    case Word::EndMacro: return Unreadable("ENDM without MACRO", line_.operation.column);
    case Word::ExitMacro: return ExitMacro();
    case Word::Shift: return Shift();
    case Word::Constant: return Assignment(false);
    // Variable is what remains: the condition words, Function and Register are kept away by
    // Statement.
    default: return Assignment(true);
  }
}

void AslReader::DefineLabel(const AslField& label) {
  // A label can stand for more than one name, and each gets its own statement at the same address.
  // The current segment is noted as the type that SymbolType reports.
  for (const std::string& name : temporaries_.Define(label.text)) {
    program_->AddLabel(lineNumber_, name, label.column);
    Defines(name, segment_);
  }
}

ExpressionRef AslReader::Expression(const AslField& field) {
  AslReadError error;
  const ExpressionRef ref = expressions_->Read(field.text, field.column, forms_, error);
  if (error.Failed()) Unreadable(error.why, error.column);
  return ref;
}

// A value counts as known only if reading alone can settle it. Nodes for the location counter are
// refused, because addresses are laid out later by the passes. A name not defined yet is evaluated
// as 0 but marked forward, and is refused as well, so a condition never rests on the guessed 0.
std::optional<Value> AslReader::KnownValue(ExpressionRef ref) {
  if (ref.Empty()) return std::nullopt;
  for (const ExpressionNode& node : program_->Expressions().Nodes(ref))
    if (node.kind == ExpressionNode::Kind::Counter || node.kind == ExpressionNode::Kind::Here) return std::nullopt;
  EvaluationContext context;
  context.arithmetic = &kAslArithmetic;
  context.guess = ForwardGuess::Zero;
  context.functions = &calls_;
  Evaluation evaluation = evaluator_.Evaluate(program_->Expressions(), ref, known_, context);
  if (!evaluation.ok() || evaluation.value.forward) return std::nullopt;
  return std::move(evaluation.value);
}

// Reports its own errors, so a caller only has to stop on nothing: a text that cannot be read
// gives the expression reader's reason, a value that is unknown or not an integer, such as a
// float, gives why.
std::optional<std::int64_t> AslReader::KnownInteger(const AslField& field, std::string_view why) {
  AslReadError error;
  const ExpressionRef ref = expressions_->Read(field.text, field.column, forms_, error);
  if (error.Failed()) {
    Unreadable(error.why, error.column);
    return std::nullopt;
  }
  const std::optional<Value> value = KnownValue(ref);
  const Converted integer = value && value->kind == Value::Kind::Integer ? IntegerOf(*value) : Converted{0, ValueError::NoValue};
  if (!integer.ok()) {
    Unreadable(why, field.column);
    return std::nullopt;
  }
  return integer.integer;
}

const AslFunction* AslReader::FindFunction(std::string_view name) const {
  for (const AslFunction& function : functions_)
    if (SameWord(function.name, name)) return &function;
  return nullptr;
}

// The result is a view of the alias's entry and not a copy: it must be used before aliases_
// changes.
std::optional<std::string_view> AslReader::Find(std::string_view name) const {
  for (const auto& [alias, reg] : aliases_)
    if (SameWord(alias, name)) return std::string_view(reg);
  return std::nullopt;
}

// Unlike KnownInteger this reports nothing and hands a value of any kind to IntegerOf, leaving it
// to the caller what a missing result means.
std::optional<std::int64_t> AslReader::KnownAddress(ExpressionRef ref) {
  const std::optional<Value> value = KnownValue(ref);
  if (!value) return std::nullopt;
  const Converted integer = IntegerOf(*value);
  return integer.ok() ? std::optional<std::int64_t>(integer.integer) : std::nullopt;
}

// No assumption, and a value outside 0..FFh, both give nothing, so the cast to a byte cannot cut
// anything off.
std::optional<std::uint8_t> AslReader::KnownRp() const {
  if (!rp_ || *rp_ < 0 || *rp_ > 0xFF) return std::nullopt;
  return static_cast<std::uint8_t>(*rp_);
}

// Answers for the lines read so far: a symbol defined further down does not count. Working
// registers and register aliases count as defined, though SymbolType looks only at symbols and
// gives -1 for a name that is nothing else.
bool AslReader::IsDefined(std::string_view name) {
  return defined_.count(Capitals(temporaries_.Reference(name))) != 0 ||
         AslWorkingRegister(name, false) ||
         AslWorkingRegister(name, true) || Find(name);
}

// MOMLINE is answered from the reader's position because its value changes from line to line.
// Inside an expansion it is the line the expansion was pushed at.
std::optional<std::int64_t> AslReader::LineSymbol(std::string_view name) const {
  if (SameWord(name, "MOMLINE")) return lineNumber_;
  return std::nullopt;
}

// Kept in capitals, as in defined_, so that different spellings of a name share one entry.
void AslReader::NoteUse(std::string_view name) {
  std::string key = Capitals(name);
  if (used_.count(key) == 0) used_.insert(std::move(key));
}

void AslReader::Defines(std::string_view name, std::int16_t type) { defined_[Capitals(name)] = type; }

// SYMTYPE(name): the type of a name defined so far; -1 for another (a
// working register is no symbol).
std::int64_t AslReader::SymbolType(std::string_view name) {
  const auto found = defined_.find(Capitals(temporaries_.Reference(name)));
  return found == defined_.end() ? -1 : found->second;
}

// Nothing is returned for a function not answered here, which leaves the name to the caller.
std::optional<std::int64_t> AslReader::Inquire(std::string_view function, std::string_view argument) {
  const AslField name = Trimmed({argument, 0});
  if (SameWord(function, "DEFINED")) return IsDefined(name.text) ? 1 : 0;
  if (SameWord(function, "SYMTYPE")) return SymbolType(name.text);
  // 100h is one above the highest register pointer, so having no assumption differs from each
  // value KnownRp accepts.
  if (SameWord(function, "ASSUMEDVAL") && SameWord(name.text, "RP")) return rp_.value_or(0x100);
  return std::nullopt;
}

// The symbols asl defines before the first line.
void AslReader::Predefine() {
  ExpressionPool& pool = program_->Expressions();
  const auto constant = [&](std::string_view name, ExpressionRef value) {
    program_->AddAssignment(0, name, value, false);
    Defines(name);
    if (const std::optional<Value> known = KnownValue(value)) known_.Define(name, SymbolKind::Variable, *known, 0);
  };
  constant("TRUE", pool.Number(1));
  constant("FALSE", pool.Number(0));
  pool.Begin();
  pool.PushFloat(3.14159265358979323846264338327950288L);
  constant("CONSTPI", pool.Finish());
  constant("VERSION", pool.Number(0x142F));
  constant("HAS64", pool.Number(1));
  constant("CASESENSITIVE", pool.Number(0));
  constant("MOMPASS", pool.Number(1));  // the pass asl reports in: its last, the first for a program without forward use
  program_->AddAssignment(0, "RELAXED", pool.Number(0), true);
  Defines("RELAXED");
  program_->AddAssignment(0, "NESTMAX", pool.Number(256), true);  // the depth of macro calls allowed
  Defines("NESTMAX");
}

// MOMCPU and MOMCPUNAME follow each CPU line.
void AslReader::DefineProcessorSymbols() {
  ExpressionPool& pool = program_->Expressions();
  std::int64_t code = 0;
  // The digits behind the first character are read as hexadecimal: a name such as Z8601 gives
  // 8601h. The name must not be empty, since substr(1) would throw, so cpuName_ has to be set
  // before this is called.
  for (const char c : cpuName_.substr(1)) code = code << 4 | DigitValue(c);
  const auto variable = [&](std::string_view name, ExpressionRef value) {
    program_->AddAssignment(lineNumber_, name, value, true);
    Defines(name);
    if (const std::optional<Value> known = KnownValue(value)) known_.Define(name, SymbolKind::Variable, *known, 0);
  };
  variable("MOMCPU", pool.Number(code));
  variable("MOMCPUNAME", pool.String(cpuName_));
}

bool AslReader::ValueText(std::string_view expression, std::string& text) {
  // The expression's few nodes stay in the program's pool, unused.
  AslReadError error;
  // Uses a reader of its own and leaves expressions_ as it is. Failure is told by the result
  // alone; no error statement is written, so reporting is up to the caller.
  AslExpressionReader reader(program_->Expressions(), *this);
  const ExpressionRef ref = reader.Read(expression, 0, forms_, error);
  if (error.Failed()) return false;
  const std::optional<Value> value = KnownValue(ref);
  if (!value) return false;
  switch (value->kind) {
    case Value::Kind::String: text = value->text; return true;
    case Value::Kind::Integer: {
      // In OUTRADIX, letters in capitals above 9.
      text.clear();
      // The magnitude is formed in unsigned arithmetic, because negating the lowest 64-bit integer
      // would overflow. With radix 16, -255 becomes 255, then the digits F and F are put in front
      // one by one, then the sign: "-FF". The loop tests at its end so that 0 still gives "0".
      std::uint64_t rest = value->integer < 0 ? ~static_cast<std::uint64_t>(value->integer) + 1
                                              : static_cast<std::uint64_t>(value->integer);
      do {
        const auto digit = static_cast<int>(rest % static_cast<std::uint64_t>(outRadix_));
        text.insert(text.begin(), static_cast<char>(digit < 10 ? '0' + digit : 'A' + digit - 10));
        rest /= static_cast<std::uint64_t>(outRadix_);
      } while (rest != 0);
      if (value->integer < 0) text.insert(text.begin(), '-');
      return true;
    }
    case Value::Kind::Float: {
      char number[64];
      std::snprintf(number, sizeof number, "%.15Lg", value->real);
      text = number;
      return true;
    }
    case Value::Kind::Register:  // no text stands for a register's value
    case Value::Kind::None: break;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Macros and repetitions.

// The lines of the current frame up to the ENDM that closes the body begun
// on the line read last; false when the frame ends first.
bool AslReader::CollectBody(std::string& body) {
  // Works with scratch_ and a line of its own, leaving text_ and line_ alone: callers go on using
  // the fields of the opening line afterwards. The body must end in the frame it began in, so an
  // ENDM in the including file does not close it.
  body.clear();
  const std::size_t frameCount = frames_.size();
  int depth = 1;
  AslLine line;
  while (true) {
    Frame& frame = frames_[frameCount - 1];
    if (frame.pos >= frame.text.size()) return false;
    // The lines of an expansion or include count here too: a body that
    // defines a macro (or repeats) is read again at each expansion.
    if (frameCount > 1 && ++expandedLines_ > kMaxExpandedLines) return false;
    const std::size_t stop = LineEnd(frame.text, frame.pos);
    raw_.assign(frame.text, frame.pos, stop - frame.pos);
    frame.pos = BehindLineEnd(frame.text, stop);
    if (frame.kind == Frame::Kind::File) {
      // The number moves along with the body and stands at the ENDM line when it is complete. A
      // REPT, IRP or WHILE in a file is pushed after that, so its lines carry the number of its
      // ENDM.
      lineNumber_ = ++frame.line;
      scratch_ = raw_;
    } else {
      // Inside an expansion the parameters are replaced while the body is collected, so a REPT
      // within a macro already holds the macro's arguments when its own rounds begin.
      SubstituteParameters(raw_, frame.bindings, scratch_);
    }
    SplitAslLine(scratch_, line);
    // An inner body is copied with its ENDM: MACRO, REPT, ENDM, ENDM goes through depths 1, 2, 1,
    // 0. The last ENDM closes the body and is not part of it.
    if (OpensBody(line.operation.text)) ++depth;
    if (SameWord(line.operation.text, "ENDM") && --depth == 0) return true;
    body.append(scratch_).push_back('\n');
  }
}

const AslMacro* AslReader::FindMacro(std::string_view name) const {
  for (const AslMacro& macro : macros_)
    if (SameWord(macro.name, name)) return &macro;
  return nullptr;
}

// name MACRO parameters ... ENDM
void AslReader::MacroDefinition() {
  AslMacro macro;
  const int column = line_.operation.column;
  macro.name.assign(line_.label.text);
  for (const AslField& parameter : line_.arguments) {
    AslParameter p;
    const std::size_t equals = parameter.text.find('=');
    const std::string_view name = Trimmed({parameter.text.substr(0, equals), 0}).text;
    if (equals != std::string_view::npos) p.fallback.assign(Trimmed({parameter.text.substr(equals + 1), 0}).text);
    p.name.assign(name);
    macro.parameters.push_back(std::move(p));
  }
  // Collected before anything is checked, so that the lines of a refused definition are passed
  // over instead of being read as statements.
  const bool complete = CollectBody(macro.body);
  if (!complete) return Unreadable("ENDM missing", column);
  if (macro.name.empty() || !IsAslName(macro.name)) return Unreadable("macro without a name", column);
  for (const AslParameter& p : macro.parameters)
    if (!IsAslName(p.name)) return Unreadable("invalid parameter name", column);
  if (FindMacro(macro.name) != nullptr) return Unreadable("macro defined twice", column);
  CollectLocalLabels(macro.body, macro.locals);
  macros_.push_back(std::move(macro));
}

// A call: the arguments in the parameters' places (by position, or as
// name=value), the defaults where none is given.
bool AslReader::Expand(const AslMacro& macro) {
  Frame frame;
  frame.kind = Frame::Kind::Macro;
  frame.bindings.counts = true;
  const std::size_t count = macro.parameters.size();
  std::vector<bool> given(count, false);
  frame.bindings.values.resize(count);
  std::size_t position = 0;
  bool keywords = false;
  for (const AslField& argument : line_.arguments) {
    const std::size_t equals = argument.text.find('=');
    bool keyword = false;
    // Only a parameter's name in front of the equals sign makes a keyword. Any other argument with
    // one, say X=1 where no parameter is called X, is passed by position as it stands.
    if (equals != std::string_view::npos) {
      const std::string_view name = Trimmed({argument.text.substr(0, equals), 0}).text;
      for (std::size_t i = 0; i < count; ++i)
        if (SameWord(macro.parameters[i].name, name)) {
          frame.bindings.values[i] = ArgumentText(Trimmed({argument.text.substr(equals + 1), 0}).text);
          given[i] = true;
          keyword = keywords = true;
        }
    }
    if (keyword) continue;
    if (keywords) {
      Unreadable("positional argument after a keyword", argument.column);
      return false;
    }
    if (position < count) {
      frame.bindings.values[position] = ArgumentText(argument.text);
      // An argument left empty takes up its position but counts as not given: with parameters A=5
      // and B, a call with ",2" gives A the 5 and B the 2. A keyword with nothing behind it, A=,
      // does count and gives the empty text.
      given[position] = !argument.text.empty();
    } else {
      // Arguments beyond the parameters are kept behind the named ones, without a name, where
      // SHIFT can bring them forward.
      frame.bindings.values.push_back(ArgumentText(argument.text));
    }
    ++position;
  }
  for (std::size_t i = 0; i < count; ++i) {
    frame.bindings.names.push_back(macro.parameters[i].name);
    if (!given[i]) frame.bindings.values[i] = ArgumentText(macro.parameters[i].fallback);
  }
  frame.bindings.arguments = line_.arguments.size();
  // The frame takes copies of the locals and the body: a MACRO inside the body adds to macros_,
  // which may move its entries and leave the reference macro dangling.
  frame.bindings.locals = macro.locals;
  frame.text = macro.body;
  return PushExpansion(std::move(frame));
}

// The one way an expansion gets onto the stack, so the limits hold for macros and repetitions
// alike. On failure the error is written and nothing is pushed. Pushing may move the frames, so no
// pointer or reference to one may be used afterwards.
bool AslReader::PushExpansion(Frame&& frame) {
  if (frames_.size() >= kMaxFrames) {
    Unreadable("macros nested too deeply", line_.operation.column);
    return false;
  }
  // Counted once for each expansion and not for each round, since further rounds reuse the same
  // copy; the line limit covers those.
  expandedBytes_ += frame.text.size();
  if (expandedBytes_ > kMaxExpandedBytes) {
    Unreadable("expansion does not end", line_.operation.column);
    return false;
  }
  if (frame.kind != Frame::Kind::Macro) CollectLocalLabels(frame.text, frame.bindings.locals);
  frame.bindings.suffix = "__" + std::to_string(++expansions_);
  frame.line = lineNumber_;
  frame.file = frames_.back().file;
  frame.path = frames_.back().path;
  // Blocks from this index on were opened inside the expansion, and only these are closed when it
  // ends or starts another round.
  frame.conditions = blocks_.size();
  frames_.push_back(std::move(frame));
  return true;
}

void AslReader::Repeat() {
  const int column = line_.operation.column;
  const AslField count = line_.operands;
  std::string body;
  const bool complete = CollectBody(body);
  if (!complete) return Unreadable("ENDM missing", column);
  const std::optional<std::int64_t> rounds = KnownInteger(count, "REPT count not known");
  // A count of 0 or less is no error: the body has been read past and nothing is expanded.
  if (!rounds || *rounds <= 0) return;
  Frame frame;
  frame.kind = Frame::Kind::Repeat;
  frame.rounds = *rounds;
  frame.text = std::move(body);
  PushExpansion(std::move(frame));
}

// IRP p, a, b, ...: the body once for each value; IRPC p, "abc": once for
// each character.
void AslReader::Irp(bool characters) {
  const int column = line_.operation.column;
  Frame frame;
  frame.kind = characters ? Frame::Kind::Irpc : Frame::Kind::Irp;
  const std::vector<AslField> arguments = line_.arguments;
  std::string body;
  const bool complete = CollectBody(body);
  if (!complete) return Unreadable("ENDM missing", column);
  if (arguments.size() < 2 || !IsAslName(arguments[0].text)) return Unreadable("parameter and list expected", column);
  if (characters) {
    const std::string_view text = arguments[1].text;
    // The length is tested first, so that a single quote character is not taken for both the
    // opening and the closing one.
    if (arguments.size() != 2 || text.size() < 2 || (text.front() != '"' && text.front() != '\'') ||
        text.back() != text.front())
      return Unreadable("string expected", arguments[1].column);
    AslReadError error;
    // scratch_ is free again once the body is collected. The quotes are cut off before decoding,
    // and each decoded character becomes an item: "AB" makes two rounds, with A and then B.
    if (!expressions_->DecodeString(text.substr(1, text.size() - 2), arguments[1].column, scratch_, error))
      return Unreadable(error.why, error.column);
    for (const char c : scratch_) frame.items.emplace_back(1, c);
    if (frame.items.empty()) frame.items.emplace_back();  // IRPC c,"": one round with nothing
  } else {
    for (std::size_t i = 1; i < arguments.size(); ++i) frame.items.emplace_back(arguments[i].text);
  }
  if (frame.items.empty()) return;
  frame.bindings.names.emplace_back(arguments[0].text);
  // The first round's value is bound here; RoundAgain binds the later ones.
  frame.bindings.values.assign(1, frame.items[0]);
  frame.text = std::move(body);
  PushExpansion(std::move(frame));
}

void AslReader::While() {
  const int column = line_.operation.column;
  Frame frame;
  frame.kind = Frame::Kind::While;
  // Copied, because the line's text is overwritten by the lines of the body while RoundAgain needs
  // the condition after each round. It is tested here once before the first round, so a body may
  // run not at all.
  frame.condition.assign(line_.operands.text);
  frame.conditionColumn = line_.operands.column;
  const bool complete = CollectBody(frame.text);
  if (!complete) return Unreadable("ENDM missing", column);
  const std::optional<std::int64_t> holds =
      KnownInteger({frame.condition, frame.conditionColumn}, "WHILE condition not known");
  if (!holds || *holds == 0) return;
  PushExpansion(std::move(frame));
}

// File frames are passed over, so an include file opened from a macro still counts as inside that
// macro. The pointer goes into frames_ and is good only until the stack changes.
AslReader::Frame* AslReader::InnermostExpansion() {
  for (std::size_t i = frames_.size(); i-- > 0;)
    if (frames_[i].kind != Frame::Kind::File) return &frames_[i];
  return nullptr;
}

// EXITM: the innermost expansion ends here.
void AslReader::ExitMacro() {
  Frame* frame = InnermostExpansion();
  if (frame == nullptr) return Unreadable("EXITM outside a macro", line_.operation.column);
  // Removes the expansion and whatever lies above it: with source, macro and include file open,
  // the index is 1 and only the source stays. RoundAgain is not asked, so EXITM in a REPT ends the
  // remaining rounds too.
  const std::size_t index = static_cast<std::size_t>(frame - frames_.data());
  CloseBlocksFrom(frame->conditions);
  frames_.resize(index);
}

// SHIFT: the arguments move one place to the front.
void AslReader::Shift() {
  // Looks past repetitions and include files to the innermost macro, so a REPT in a macro can
  // shift the macro's arguments. It acts on lines still to be read from the macro's own body;
  // those of a REPT already collected there have their arguments in place.
  for (std::size_t i = frames_.size(); i-- > 0;)
    if (frames_[i].kind == Frame::Kind::Macro) {
      ++frames_[i].bindings.shifted;
      return;
    }
  Unreadable("SHIFT outside a macro", line_.operation.column);
}

}  // namespace assembler
