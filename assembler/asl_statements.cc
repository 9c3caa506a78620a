// The statements of asl's notation that are not conditions or expansions:
// instructions, data, layout, symbols, processor and number settings,
// files and messages. A part of AslReader (read_asl.h).

#include <array>
#include <string>

#include "assembler/asl_operands.h"
#include "assembler/read_asl.h"

namespace assembler {

namespace {

// Turns one already split source line into statements of program_. Directive looks the word up,
// maps it to one of these values and calls the handler for it; Assignment, Register, Instruction
// and FunctionDefinition take the lines that are not in the table. The handlers read their
// operands from line_, turn them into expressions and add them to program_, or report through
// Unreadable and return. Besides the program they keep what reading itself depends on, such as
// known_, aliases_, forms_, cpu_, rp_ and frames_, so a line is read under the settings of the
// lines before it.
enum class Does : std::uint8_t {
  Data, Storage, Origin, RelativeOrigin, Phase, Dephase, Align, End, Processor, Assume, Relaxed, Radix, IntSyntax, Segment, Save, Restore,
  Include, BinaryInclude, Message, Error, Fatal, Page, OutRadix, Listing, Title, Expect, EndExpect,
  Enum, NextEnum, EnumConf, DottedStructs, Charset, Nothing,
};

// One directive word and what it does. Several words may share a Does: MESSAGE and WARNING do, and
// the five data words differ only in size.
struct DirectiveRow {
  std::string_view word;
  Does does;
  std::uint8_t size = 0;  // Data and Storage: the item's bytes
};

// A new word needs a row here and, unless it reuses an existing Does, a case in Directive. Rows
// with Nothing are still needed: they make Directive return true, so the word counts as known
// though it adds no statement.
constexpr auto kDirectives = SortedByWord<DirectiveRow>({
    {"DB", Does::Data, 1},        {"DW", Does::Data, 2},          {"DD", Does::Data, 4},
    {"DQ", Does::Data, 8},        {"DT", Does::Data, 10},         {"DS", Does::Storage, 1},
    {"ORG", Does::Origin},        {"RORG", Does::RelativeOrigin}, {"PHASE", Does::Phase},
    {"DEPHASE", Does::Dephase},   {"ALIGN", Does::Align},         {"END", Does::End},
    {"CPU", Does::Processor},     {"ASSUME", Does::Assume},       {"RELAXED", Does::Relaxed},
    {"RADIX", Does::Radix},       {"SAVE", Does::Save},           {"RESTORE", Does::Restore},
    {"INCLUDE", Does::Include},   {"BINCLUDE", Does::BinaryInclude},
    {"MESSAGE", Does::Message},   {"WARNING", Does::Message},     {"ERROR", Does::Error},
    {"PAGE", Does::Page},         {"OUTRADIX", Does::OutRadix},   {"LISTING", Does::Listing},
    {"TITLE", Does::Title},       {"EXPECT", Does::Expect},       {"ENDEXPECT", Does::EndExpect},
    {"ENUM", Does::Enum},         {"NEXTENUM", Does::NextEnum},   {"ENUMCONF", Does::EnumConf},
    {"DOTTEDSTRUCTS", Does::DottedStructs},                       {"CHARSET", Does::Charset},
    {"FATAL", Does::Fatal},       {"INTSYNTAX", Does::IntSyntax},
    {"SEGMENT", Does::Segment},
    // Listing settings: no code.
    {"PAGESIZE", Does::Nothing},  {"NEWPAGE", Does::Nothing},
    {"MACEXP", Does::Nothing},
    {"MACEXP_DFT", Does::Nothing}, {"MACEXP_OVR", Does::Nothing}, {"PRTINIT", Does::Nothing},
    {"PRTEXIT", Does::Nothing},   {"SHARED", Does::Nothing},
});

// The classic Z8s asl knows: the NMOS parts, then the CMOS parts that add
// HALT and STOP.
struct ProcessorRow {
  std::string_view name;
  Cpu cpu;
};
// Several names map to one Cpu, so the Cpu alone does not tell which name the source wrote;
// Processor keeps that in cpuName_.
constexpr ProcessorRow kProcessors[] = {
    {"Z8601", Cpu::Z8601},  {"Z8603", Cpu::Z8601},  {"Z86C03", Cpu::Z86C}, {"Z86E03", Cpu::Z86C},
    {"Z86C06", Cpu::Z86C},  {"Z86E06", Cpu::Z86C},  {"Z86C08", Cpu::Z86C}, {"Z86C21", Cpu::Z86C},
    {"Z86E21", Cpu::Z86C},  {"Z86C30", Cpu::Z86C},  {"Z86C31", Cpu::Z86C}, {"Z86C32", Cpu::Z86C},
    {"Z86C40", Cpu::Z86C},
};

// A file name as INCLUDE and BINCLUDE write it: in quotes, or bare.
std::string_view FileNameOf(std::string_view text) {
  // The length test keeps a lone quote mark from serving as both the opening and the closing one,
  // where size() - 2 would wrap around. Marks that do not match stay part of the name.
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front())
    return text.substr(1, text.size() - 2);
  return text;
}

// "n DUP (items)": the position of DUP, or npos.
std::size_t DupAt(std::string_view text) {
  // The first DUP outside quotes wins, which is the outermost one: "2 DUP (3 DUP (0))" splits at
  // position 2, and DataItem finds the inner DUP when it calls itself on the list. Writing the
  // bound as i + 3 keeps it from wrapping for texts shorter than three characters.
  for (std::size_t i = 0; i + 3 <= text.size(); ++i) {
    const char c = text[i];
    if (c == '\'' || c == '"') {
      const std::size_t end = QuotedEnd(text, i);
      if (end == std::string_view::npos) return std::string_view::npos;
      // QuotedEnd gives the position behind the closing quote, so stepping back by one lets the
      // loop's ++i land exactly there. A DUP inside quotes is therefore text, not the operator.
      i = end - 1;
      continue;
    }
    // DUP needs a count in front, so position 0 does not match, and it must stand as a word of its
    // own: "(2)DUP(0)" matches, a symbol such as XDUP or DUPLEX does not.
    const bool before = i > 0 && (text[i - 1] == ' ' || text[i - 1] == '\t' || text[i - 1] == ')');
    const bool after = i + 3 == text.size() || text[i + 3] == ' ' || text[i + 3] == '\t' || text[i + 3] == '(';
    if (before && after && SameWord(text.substr(i, 3), "DUP")) return i;
  }
  return std::string_view::npos;
}

}  // namespace

// Returns true when the word is a directive, even if its operands were then reported as
// unreadable; false only tells the caller that the word is something else.
bool AslReader::Directive(std::string_view word) {
  if (word.size() > 1 && word[0] == '.') word.remove_prefix(1);  // .PAGE is PAGE
  const DirectiveRow* row = FindWordRow(kDirectives, word);
  if (row == nullptr) return false;
  switch (row->does) {
    case Does::Data: Data(row->size); break;
    case Does::Storage: Storage(row->size); break;
    case Does::Origin: Origin(false); break;
    case Does::RelativeOrigin: Origin(true); break;
    case Does::Phase: PhaseTo(); break;
    case Does::Dephase:
      if (!line_.arguments.empty()) Unreadable("no operands expected", line_.operands.column);
      else program_->AddPhase(lineNumber_, {}, line_.operation.column);
      break;
    case Does::Align: AlignTo(); break;
    case Does::End: EndSource(); break;
    case Does::Processor: Processor(); break;
    case Does::Assume: AssumeDirective(); break;
    case Does::Relaxed: Relaxed(); break;
    case Does::Radix: Radix(); break;
    case Does::IntSyntax: IntSyntax(); break;
    case Does::Segment: SegmentDirective(); break;
    case Does::Save: SaveSettings(); break;
    case Does::Restore: RestoreSettings(); break;
    case Does::Include: Include(); break;
    case Does::BinaryInclude: BinaryInclude(); break;
    case Does::Message:
    case Does::Error:
    // ERROR passes (true, false), FATAL (true, true), MESSAGE and WARNING (false, false).
    case Does::Fatal: UserMessage(row->does != Does::Message, row->does == Does::Fatal); break;
    case Does::Page: Page(); break;
    case Does::Listing: Listing(); break;
    case Does::Title: UserMessage(false, false); break;
    case Does::Expect: Expect(); break;
    case Does::EndExpect: program_->AddEndExpect(lineNumber_, line_.operation.column); break;
    case Does::Enum: Enumeration(false); break;
    case Does::NextEnum: Enumeration(true); break;
    case Does::EnumConf: EnumConf(); break;
    case Does::Charset: Charset(); break;
    // Any operand but ON, a missing one included, switches this off without an error.
    case Does::DottedStructs: dottedStructs_ = SameWord(line_.operands.text, "ON"); break;
    case Does::OutRadix: OutRadix(); break;
    case Does::Nothing: break;
  }
  return true;
}

// name EQU value, name SET value, name = value, name := value; also
// EQU name,value. A segment behind the value (x EQU 5,CODE) changes nothing
// on the Z8's one code space.
void AslReader::Assignment(bool redefinable) {
  // With a label, the label is the name and the operands are the value. Without one, exactly two
  // operands are needed, name first. A labelled line with three or more operands keeps the whole
  // operand text as its value, which then goes to Expression.
  AslField name = line_.label;
  AslField value = line_.operands;
  if (name.Empty()) {
    if (line_.arguments.size() != 2) return Unreadable("name expected", line_.operation.column);
    name = line_.arguments[0];
    value = line_.arguments[1];
  } else if (line_.arguments.size() == 2) {
    value = line_.arguments[0];
  }
  if (!AslTemporaries::CanAssign(name.text)) return Unreadable("invalid symbol name", name.column);
  if (value.Empty()) return Unreadable("value missing", line_.operation.column);
  // Registers are tried before expressions, since r1 would otherwise be read as an ordinary
  // symbol. A name that becomes an alias gets no assignment in the program; it lives in aliases_
  // alone.
  if (RegisterAlias(name.text, value.text)) return;
  const ExpressionRef ref = Expression(value);
  if (ref.Empty()) return;
  // The name is defined only after its value has been read, so the value is read with the names as
  // they stood before this line.
  const std::string_view stored = temporaries_.Define(name.text).front();
  program_->AddAssignment(lineNumber_, stored, ref, redefinable, name.column, line_.operation.column);
  Defines(stored, SameWord(line_.operation.text, "SFR") ? kDataSegment : kTypeless);
  // program_ gets the expression itself; known_ gets the value as far as it can be told while
  // reading. If it cannot, or the line is uncertain, the name is still entered, as a 0 marked
  // forward, so that it exists but the 0 is not taken for its real value.
  std::optional<Value> known = Uncertain() ? std::nullopt : KnownValue(ref);
  Value result = known ? std::move(*known) : IntegerValue(0, 64);
  result.forward = !known;
  known_.Define(stored, SymbolKind::Variable, result, lineNumber_);
}

// x EQU r1, x REG r3: the name stands for the register from here on.
bool AslReader::RegisterAlias(std::string_view name, std::string_view value) {
  // An alias of an alias is resolved at once: after x EQU r1 and y EQU x, y holds r1, and giving x
  // another register later does not change y.
  const std::string_view reg = Find(value).value_or(value);
  if (!AslWorkingRegister(reg, false) && !AslWorkingRegister(reg, true)) return false;
  // A name that is already an alias is changed in place, so aliases_ holds a name once and Defines
  // is called only the first time.
  for (auto& [alias, target] : aliases_)
    if (SameWord(alias, name)) {
      target.assign(reg);
      return true;
    }
  // reg may be a view of a string held in aliases_, so both strings are made as copies before the
  // list grows.
  aliases_.emplace_back(std::string(name), std::string(reg));
  Defines(name, kRegisterSymbol);
  return true;
}

void AslReader::Register() {
  if (!IsAslSymbolName(line_.label.text)) return Unreadable("invalid symbol name", line_.label.column);
  // Unlike EQU, which goes on to read an expression when the value is no register, REG accepts
  // nothing but a working register, a pair or an alias of one.
  if (!RegisterAlias(line_.label.text, line_.operands.text)) return Unreadable("register expected", line_.operands.column);
}

// Reads the operands and hands them on with the mnemonic, which is not checked here. One
// unreadable operand drops the whole instruction, since AddInstruction comes after the loop.
void AslReader::Instruction() {
  const std::string_view mnemonic = line_.operation.text;
  if (!cpuSet_) return Unreadable("no target set (CPU missing)", line_.operation.column);
  const bool jump = SameWord(mnemonic, "JP") || SameWord(mnemonic, "JR");
  std::array<OperandExpression, 4> operands;
  const std::size_t count = line_.arguments.size();
  if (count > operands.size()) return Unreadable("too many operands", line_.arguments[operands.size()].column);
  for (std::size_t i = 0; i < count; ++i) {
    AslReadError error;
    // Only the first of two operands can be a condition: in JR EQ,loop EQ is one, while in JP EQ
    // it is read as an address. The reader passes itself as the aliases, so after x EQU r1 an
    // operand x is read as r1.
    operands[i] = ReadAslOperand(line_.arguments[i], jump && i == 0 && count == 2, *expressions_, forms_,
                                 static_cast<AslRegisterAliases*>(this), error);
    if (error.Failed()) return Unreadable(error.why, error.column);
  }
  program_->AddInstruction(lineNumber_, mnemonic, line_.operation.column,
                           std::span<const OperandExpression>(operands.data(), count));
}

// DB, DW, DD, DQ, DT: items of size bytes; "?" reserves one, "n DUP (...)"
// repeats its list.
void AslReader::Data(std::uint8_t size) {
  // Data and instructions need a processor named first; without CPU they are reported and nothing
  // is added.
  if (!cpuSet_) return Unreadable("no target set (CPU missing)", line_.operation.column);
  std::vector<assembler::DataItem> items;
  const std::vector<AslField>& arguments = line_.arguments;  // the items do not split a line again
  // "?" reserves, but only where it is the whole list.
  std::size_t reserved = 0;
  for (const AslField& item : arguments) reserved += item.text == "?" ? 1 : 0;
  // Only items that are exactly "?" are counted, so DB 1,? is refused while DB 1,2 DUP (?) gets
  // through to DataItem, which can deal with the mixture.
  if (reserved != 0 && reserved != arguments.size()) return Unreadable("? mixed with values", line_.operands.column);
  for (const AslField& item : arguments)
    if (!DataItem(item, size, items)) return;
  if (!items.empty()) program_->AddData(lineNumber_, size, items, line_.operation.column);
}

// Appends one operand's items to the list, calling itself for the list behind DUP. It returns
// false once an error has been reported, and Data then stops without adding what is still in the
// list.
bool AslReader::DataItem(const AslField& item, std::uint8_t size, std::vector<assembler::DataItem>& items) {
  const std::string_view text = item.text;
  if (text.empty()) {
    Unreadable("operand missing", item.column);
    return false;
  }
  if (text == "?") {
    // What was gathered so far goes out first, so that the reserved space comes behind it. DB 1,2
    // DUP (?) adds the data 1, then two storages of one item each; the list starts empty again,
    // and values that follow land behind the space.
    if (!items.empty()) program_->AddData(lineNumber_, size, items, line_.operation.column);
    items.clear();
    program_->AddStorage(lineNumber_, program_->Expressions().Number(1, item.column), size, item.column);
    return true;
  }
  if (const std::size_t dup = DupAt(text); dup != std::string_view::npos) {
    const std::optional<std::int64_t> count =
        KnownInteger(Trimmed({text.substr(0, dup), item.column}), "DUP count not known");
    if (!count) return false;
    // The column moves on by the position of DUP plus its three letters, so errors inside the list
    // point at the source. The parentheses are optional: 3 DUP 0 gives the same items as 3 DUP
    // (0).
    AslField list = Trimmed({text.substr(dup + 3), item.column + static_cast<int>(dup) + 3});
    if (list.text.size() >= 2 && list.text.front() == '(' && list.text.back() == ')')
      list = {list.text.substr(1, list.text.size() - 2), list.column + 1};
    std::vector<AslField> inner;
    SplitArguments(list.text, list.column, inner);
    if (inner.empty()) inner.push_back({"0", list.column});  // DUP () repeats a 0
    // The limit is checked before the loop, so an oversized count fails without making items;
    // 65536 itself is still accepted. A count of zero or below makes no items and is no error.
    if (*count > 0x10000) {
      Unreadable("DUP count too large", item.column);
      return false;
    }
    for (std::int64_t round = 0; round < *count; ++round)
      for (const AslField& each : inner)
        if (!DataItem(each, size, items)) return false;
    return true;
  }
  // A character constant alone that fits the item is its number: DW 'AB' is 4142h.
  if (text.front() == '\'' && QuotedEnd(text, 0) == text.size()) {
    AslReadError error;
    if (!expressions_->DecodeString(text.substr(1, text.size() - 2), item.column, scratch_, error)) {
      Unreadable(error.why, error.column);
      return false;
    }
    if (scratch_.empty()) {
      Unreadable("empty character constant", item.column);
      return false;
    }
    // The character set is applied before the bytes are joined, so CHARSET also changes constants
    // that become numbers.
    expressions_->Translate(scratch_);
    // Whether it is a number depends on the item's size: 'AB' has two characters, so DW joins them
    // here, while for DB two is more than one and the constant is read as an ordinary expression
    // below.
    if (scratch_.size() <= size) {
      // Only the larger items can get here with too many characters: DT takes ten bytes, so its
      // size alone would not keep the constant within what an integer holds.
      if (scratch_.size() > kMaxIntegerString) {
        Unreadable("invalid length of multi character constant", item.column);
        return false;
      }
      std::int64_t value = 0;
      // The first character ends up in the highest byte: 41h, then 41h << 8 | 42h = 4142h. The
      // cast keeps characters above 7Fh from being sign-extended over the bytes already joined.
      for (const char c : scratch_) value = value << 8 | static_cast<unsigned char>(c);
      items.push_back({program_->Expressions().Number(value, item.column), item.column});
      return true;
    }
  }
  const ExpressionRef value = Expression(item);
  if (value.Empty()) return false;
  items.push_back({value, item.column});
  return true;
}

void AslReader::Storage(std::uint8_t size) {
  if (line_.arguments.size() != 1) return Unreadable("one operand expected", line_.operation.column);
  const ExpressionRef count = Expression(line_.operands);
  if (!count.Empty()) program_->AddStorage(lineNumber_, count, size, line_.operation.column);
}

// CHARSET: every character for itself again; CHARSET c,code: c stands
// for code; CHARSET first,last,code: first..last for code, code + 1, ...
void AslReader::Charset() {
  const std::size_t count = line_.arguments.size();
  if (count == 0) return expressions_->ResetCharset();
  if (count != 2 && count != 3) return Unreadable("two or three operands expected", line_.operation.column);
  std::int64_t values[3] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const ExpressionRef ref = Expression(line_.arguments[i]);
    if (ref.Empty()) return;
    const std::optional<Value> known = KnownValue(ref);
    // A float is refused rather than rounded; so is a value not known yet, as the mapping takes
    // effect at once for the lines that follow.
    const Converted value = known && known->kind != Value::Kind::Float ? IntegerOf(*known) : Converted{0, ValueError::NoValue};
    if (!value.ok()) return Unreadable("value must be known", line_.arguments[i].column);
    if (value.integer < 0 || value.integer > 0xFF) return Unreadable("range overflow", line_.arguments[i].column);
    values[i] = value.integer;
  }
  // With two operands the range is the single character itself. In both forms the code is the last
  // operand, hence count - 1.
  const std::int64_t last = count == 3 ? values[1] : values[0];
  const std::int64_t target = values[count - 1];
  // The last character's code must fit a byte too, not just the first one's: CHARSET 97,122,65
  // maps 26 characters, and 65 + 25 = 90 fits, while a code of 240 would reach 265 and is refused.
  // This check also makes the casts below lossless.
  if (last < values[0] || target + (last - values[0]) > 0xFF)
    return Unreadable("range overflow", line_.arguments[count - 1].column);
  expressions_->MapCharacters(static_cast<std::uint8_t>(values[0]), static_cast<std::uint8_t>(last),
                              static_cast<std::uint8_t>(target));
}

// ORG address; RORG distance: the counter moved on by distance, read as
// $+(distance).
void AslReader::Origin(bool relative) {
  if (line_.arguments.size() != 1) return Unreadable("one operand expected", line_.operation.column);
  AslField operand = line_.operands;
  if (relative) {
    // The parentheses keep the distance together whatever operators it contains. operand then
    // views scratch_, which must stay unchanged until Expression has read it.
    scratch_.assign("$+(").append(operand.text).append(")");
    // The three characters put in front are taken off the column, so the distance's first
    // character keeps the column it has in the source.
    operand = {scratch_, operand.column - 3};
  }
  const ExpressionRef address = Expression(operand);
  if (!address.Empty()) program_->AddOrigin(lineNumber_, address, line_.operation.column);
}

// PHASE address: the counter from here on, the code going on where it is.
void AslReader::PhaseTo() {
  if (line_.arguments.size() != 1) return Unreadable("one operand expected", line_.operation.column);
  const ExpressionRef address = Expression(line_.operands);
  if (!address.Empty()) program_->AddPhase(lineNumber_, address, line_.operation.column);
}

// ALIGN n[, fill]
void AslReader::AlignTo() {
  if (line_.arguments.empty() || line_.arguments.size() > 2)
    return Unreadable("one or two operands expected", line_.operation.column);
  const ExpressionRef multiple = Expression(line_.arguments[0]);
  if (multiple.Empty()) return;
  ExpressionRef fill;
  // fill is assigned inside the condition: without a second operand it stays empty and AddAlign
  // receives it so, and with one an unreadable fill drops the whole ALIGN.
  if (line_.arguments.size() == 2 && (fill = Expression(line_.arguments[1])).Empty()) return;
  program_->AddAlign(lineNumber_, multiple, line_.operation.column, fill);
}

// ENUM a[=value], b, ...: constants counting up by ENUMCONF's step from 0
// or the value given; NEXTENUM goes on from the last one.
void AslReader::Enumeration(bool next) {
  if (line_.arguments.empty()) return Unreadable("name expected", line_.operation.column);
  // Only the counter starts over; the step set by ENUMCONF stays. With a step of 2, ENUM a,b=10,c
  // gives a=0, b=10, c=12 and leaves 14, so NEXTENUM d makes d=14.
  if (!next) enumNext_ = 0;
  ExpressionPool& pool = program_->Expressions();
  for (const AslField& item : line_.arguments) {
    const std::size_t equals = item.text.find('=');
    // Without "=", find gives npos and substr takes the whole item as the name.
    const AslField name = Trimmed({item.text.substr(0, equals), item.column});
    if (!IsAslSymbolName(name.text)) return Unreadable("invalid symbol name", name.column);
    if (equals != std::string_view::npos) {
      const AslField value = Trimmed({item.text.substr(equals + 1), item.column + static_cast<int>(equals) + 1});
      const ExpressionRef ref = Expression(value);
      if (ref.Empty()) return;
      const std::optional<Value> known = KnownValue(ref);
      const Converted integer = known && known->kind != Value::Kind::Float ? IntegerOf(*known) : Converted{0, ValueError::NoValue};
      // The value has to be known now, because the following names count on from it. Names earlier
      // in the list stay defined when a later one fails.
      if (!integer.ok()) return Unreadable("value must be known", value.column);
      enumNext_ = integer.integer;
    }
    // The symbol is given the number reached, not the expression written behind "=".
    const ExpressionRef ref = pool.Number(enumNext_, name.column);
    const std::string_view stored = temporaries_.Define(name.text).front();
    program_->AddAssignment(lineNumber_, stored, ref, false, name.column, line_.operation.column);
    Defines(stored);
    // Also entered as known, so later lines can use it where a value is needed while reading, such
    // as a DUP count.
    known_.Define(stored, SymbolKind::Variable, IntegerValue(enumNext_, 64), lineNumber_);
    enumNext_ += enumStep_;
  }
}

// ENUMCONF step[, segment]
void AslReader::EnumConf() {
  // The segment is checked but not kept. The step has no range: 0 gives the names that follow the
  // same number, and a negative step counts down.
  if (line_.arguments.empty() || line_.arguments.size() > 2) return Unreadable("step expected", line_.operation.column);
  if (line_.arguments.size() == 2 && !SameWord(line_.arguments[1].text, "CODE") && !SameWord(line_.arguments[1].text, "DATA"))
    return Unreadable("unknown segment", line_.arguments[1].column);
  const std::optional<std::int64_t> step = KnownInteger(line_.arguments[0], "step not known");
  if (step) enumStep_ = *step;
}

// LISTING ON, OFF, NOSKIPPED, PURECODE: no code.
void AslReader::Listing() {
  for (const std::string_view word : {"ON", "OFF", "NOSKIPPED", "PURECODE"})
    if (SameWord(line_.operands.text, word)) return;
  Unreadable("ON or OFF expected", line_.operands.column);
}

// EXPECT n, ...: the errors the lines up to ENDEXPECT must make.
void AslReader::Expect() {
  std::vector<assembler::DataItem> codes;
  for (const AslField& code : line_.arguments) {
    const ExpressionRef number = Expression(code);
    if (number.Empty()) return;
    codes.push_back({number, code.column});
  }
  // An empty list is refused, so an EXPECT in the program has at least one number.
  if (codes.empty()) return Unreadable("error number expected", line_.operation.column);
  program_->AddExpect(lineNumber_, codes, line_.operation.column);
}

// The start address is optional; start stays empty when END stands alone. Setting ended_ is what
// stops the reading.
void AslReader::EndSource() {
  ExpressionRef start;
  if (!line_.operands.Empty()) {
    start = Expression(line_.operands);
    if (start.Empty()) return;
  }
  program_->AddEnd(lineNumber_, start, line_.operation.column);
  ended_ = true;
}

void AslReader::Processor() {
  for (const ProcessorRow& row : kProcessors)
    if (SameWord(row.name, line_.operands.text)) {
      cpu_ = row.cpu;
      cpuSet_ = true;
      // The table's spelling is kept, not the source's, so the stored name does not depend on the
      // letter case of the CPU line. An unknown name changes nothing and leaves the former
      // processor in force.
      cpuName_.assign(row.name);
      program_->AddProcessor(lineNumber_, program_->Expressions().Number(static_cast<int>(row.cpu)),
                             line_.operation.column);
      // Comes last, when cpu_, cpuSet_ and cpuName_ already describe the new processor.
      DefineProcessorSymbols();
      return;
    }
  Unreadable("processor not known or not a Z8", line_.operands.column);
}

// ASSUME RP:value, ASSUME RP:NOTHING (no blanks around the colon).
void AslReader::AssumeDirective() {
  if (line_.arguments.empty()) return Unreadable("operand missing", line_.operation.column);
  for (const AslField& argument : line_.arguments) {
    const std::size_t colon = argument.text.find(':');
    if (colon == std::string_view::npos || !SameWord(argument.text.substr(0, colon), "RP"))
      return Unreadable("invalid register name", argument.column);
    const AslField value{argument.text.substr(colon + 1), argument.column + static_cast<int>(colon) + 1};
    if (SameWord(value.text, "NOTHING")) {
      program_->AddAssumeRp(lineNumber_, {}, line_.operation.column);
      // No byte equals 0x100, so RP:NOTHING stays distinct both from the register pointers a byte
      // can hold and from an empty rp_, which means that the value is not known.
      rp_ = 0x100;
      continue;
    }
    if (!value.text.empty() && (value.text[0] == ' ' || value.text[0] == '\t'))
      return Unreadable("invalid register name", value.column);
    const ExpressionRef rp = Expression(value);
    if (rp.Empty()) return;
    program_->AddAssumeRp(lineNumber_, rp, line_.operation.column);
    const std::optional<Value> known = KnownValue(rp);
    // The old value is dropped first: if the new one cannot be told while reading, rp_ must be
    // empty instead of keeping a pointer that no longer holds.
    rp_.reset();
    if (known && known->kind == Value::Kind::Integer) rp_ = known->integer;
  }
}

void AslReader::Relaxed() {
  if (SameWord(line_.operands.text, "ON")) {
    forms_.relaxed = true;
  } else if (SameWord(line_.operands.text, "OFF")) {
    forms_.relaxed = false;
  } else {
    return Unreadable("ON or OFF expected", line_.operands.column);
  }
  // The setting is also visible to the source as the symbol RELAXED, 1 or 0. It is assigned as
  // redefinable because each further RELAXED line sets it again.
  program_->AddAssignment(lineNumber_, "RELAXED", program_->Expressions().Number(forms_.relaxed ? 1 : 0), true);
}

// SEGMENT CODE or DATA, the Z8's two.
void AslReader::SegmentDirective() {
  std::int64_t segment = kSegmentCode;
  if (SameWord(line_.operands.text, "DATA")) segment = kSegmentData;
  else if (!SameWord(line_.operands.text, "CODE")) return Unreadable("unknown segment", line_.operands.column);
  program_->AddSegment(lineNumber_, program_->Expressions().Number(segment), line_.operation.column);
}

// INTSYNTAX +name,-name,...: allows or forbids each notation of integers;
// a list that leaves contradicting ones allowed changes nothing.
void AslReader::IntSyntax() {
  if (line_.arguments.empty()) return Unreadable("operand missing", line_.operation.column);
  // The list works on a copy that is stored only at the end, so an unknown name or a contradiction
  // leaves forms_ as it was. Entries apply from left to right, and only the final set is tested:
  // two notations may clash halfway through the list.
  std::uint32_t syntax = forms_.syntax;
  for (const AslField& argument : line_.arguments) {
    const std::string_view text = argument.text;
    const AslIntSyntaxRow* found = nullptr;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
      for (const AslIntSyntaxRow& row : kAslIntSyntaxes)
        if (SameWord(row.name, text.substr(1))) found = &row;
    // Reached for an entry without a sign as well as for an unknown name, since the table is
    // searched only behind + or -.
    if (found == nullptr) return Unreadable("unknown integer notation", argument.column);
    if (text[0] == '+') syntax |= SyntaxBit(found->syntax);
    else syntax &= ~SyntaxBit(found->syntax);
  }
  if (Contradicts(syntax)) return Unreadable("invalid list of integer notations", line_.operands.column);
  forms_.syntax = syntax;
}

// RADIX n: n is a number written in decimal (or with its radix suffix),
// whatever the radix in force.
void AslReader::Radix() {
  if (line_.operands.Empty()) return Unreadable("operand missing", line_.operation.column);
  const std::string_view text = line_.operands.text;
  AslNumberForms decimal = forms_;
  // Only the copy is set to ten. With radix 16 in force, RADIX 10 therefore means ten and not
  // sixteen, and the source can always get back to decimal.
  decimal.radix = 10;
  const AslNumber number = StartsAslNumber(text, decimal) ? ReadAslNumber(text, decimal) : AslNumber{};
  // The number must fill the operand: 10+6 stops after 10 and is refused, as RADIX takes no
  // expressions.
  if (number.kind != AslNumber::Kind::Integer || number.length != text.size())
    return Unreadable("number expected", line_.operands.column);
  if (number.integer < 2 || number.integer > 36) return Unreadable("radix out of range", line_.operands.column);
  forms_.radix = static_cast<int>(number.integer);
}

// OUTRADIX n: the radix \{...} writes numbers in.
void AslReader::OutRadix() {
  // Takes any expression whose value is known, unlike RADIX. KnownInteger is given the message for
  // the failure, so only the range is left to report here.
  const std::optional<std::int64_t> radix = KnownInteger(line_.operands, "radix not known");
  if (!radix) return;
  if (*radix < 2 || *radix > 36) return Unreadable("radix out of range", line_.operands.column);
  outRadix_ = static_cast<int>(*radix);
}

// PAGE lines[, columns]: the listing's page; no code, but its range is checked.
void AslReader::Page() {
  // No operands at all pass as well; the values are checked and then dropped.
  for (const AslField& argument : line_.arguments) {
    const std::optional<std::int64_t> value = KnownInteger(argument, "page size not known");
    if (!value) return;
    if (*value < 0 || *value > 255) return Unreadable("range overflow", argument.column);
  }
}

// SAVE keeps the processor, RESTORE takes it back.
void AslReader::SaveSettings() {
  if (saved_.size() >= kMaxFramesSaved) return Unreadable("SAVE nested too deeply", line_.operation.column);
  saved_.push_back({forms_, cpu_});
}

void AslReader::RestoreSettings() {
  if (saved_.empty()) return Unreadable("RESTORE without SAVE", line_.operation.column);
  // A processor statement is added only if the CPU changed since the matching SAVE; settings nest,
  // the last one saved being taken back first.
  if (saved_.back().cpu != cpu_) {
    cpu_ = saved_.back().cpu;
    program_->AddProcessor(lineNumber_, program_->Expressions().Number(static_cast<int>(cpu_)),
                           line_.operation.column);
  }
  saved_.pop_back();
}

// INCLUDE "name" (in double quotes or bare; .inc when it has no extension).
void AslReader::Include() {
  const std::string_view written = line_.operands.text;
  if (!written.empty() && written.front() == '\'') return Unreadable("file name in single quotes", line_.operands.column);
  const std::string_view name = FileNameOf(written);
  if (name.empty()) return Unreadable("file name missing", line_.operation.column);
  std::string path;
  std::optional<std::string> text;
  // INCLUDE defs tries defs.inc first and then plain defs; a name with a dot, such as defs.asm, is
  // tried only as written. The path of the file being read goes along with the name, and path
  // receives that of the file found.
  if (files_ != nullptr && name.find('.') == std::string_view::npos)
    text = files_->Read(std::string(name) + ".inc", frames_.back().path, path);
  if (files_ != nullptr && !text) text = files_->Read(name, frames_.back().path, path);
  if (!text) return Unreadable("file not found", line_.operands.column);
  // This limit is what stops a file that includes itself.
  if (frames_.size() >= kMaxFramesSaved) return Unreadable("includes nested too deeply", line_.operation.column);
  Frame frame;
  frame.text = std::move(*text);
  frame.path = path;
  frame.file = program_->FileNamed(path);
  // Notes how many condition blocks are open on entry, which tells those of the including file
  // from the ones opened inside. The text is not read here: pushing the frame makes it the current
  // one.
  frame.conditions = blocks_.size();
  frames_.push_back(std::move(frame));
}

// BINCLUDE "file"[, offset[, length]]: the file's bytes as data.
void AslReader::BinaryInclude() {
  if (line_.arguments.empty() || line_.arguments.size() > 3)
    return Unreadable("file name expected", line_.operation.column);
  const std::string_view name = FileNameOf(line_.arguments[0].text);
  std::string path;
  std::optional<std::string> bytes = files_ != nullptr ? files_->Read(name, frames_.back().path, path) : std::nullopt;
  if (!bytes) return Unreadable("file not found", line_.arguments[0].column);
  const auto size = static_cast<std::int64_t>(bytes->size());
  std::int64_t offset = 0;
  if (line_.arguments.size() > 1) {
    const std::optional<std::int64_t> value = KnownInteger(line_.arguments[1], "offset not known");
    if (!value) return;
    // An offset equal to the size is allowed and leaves nothing to include.
    if (*value < 0 || *value > size) return Unreadable("offset out of range", line_.arguments[1].column);
    offset = *value;
  }
  std::int64_t length = size - offset;
  if (line_.arguments.size() > 2) {
    const std::optional<std::int64_t> value = KnownInteger(line_.arguments[2], "length not known");
    if (!value) return;
    // The length is measured against what remains behind the offset: for a file of 100 bytes and
    // offset 20, 80 remain; a length of 30 takes bytes 20 to 49, and 81 is refused.
    if (*value > length) return Unreadable("length out of range", line_.arguments[2].column);
    if (*value >= 0) length = *value;  // a negative length takes the rest
  }
  std::vector<assembler::DataItem> items;
  items.reserve(static_cast<std::size_t>(length));
  ExpressionPool& pool = program_->Expressions();
  for (std::int64_t i = 0; i < length; ++i) {
    // char may be signed, so without the cast a byte FFh would become the number -1 rather than
    // 255.
    const auto byte = static_cast<unsigned char>((*bytes)[static_cast<std::size_t>(offset + i)]);
    items.push_back({pool.Number(byte), line_.arguments[0].column});
  }
  if (!items.empty()) program_->AddData(lineNumber_, 1, items, line_.operation.column);
}

// MESSAGE, WARNING, ERROR, FATAL: the source's own text, a string
// expression; ERROR and FATAL make it an error, FATAL ends the reading.
void AslReader::UserMessage(bool error, bool fatal) {
  if (line_.operands.Empty()) return Unreadable("string expected", line_.operation.column);
  const ExpressionRef text = Expression(line_.operands);
  if (text.Empty()) return;
  const std::optional<Value> value = KnownValue(text);
  // The text must be known while reading, since ERROR and FATAL report it right here. MESSAGE,
  // WARNING and TITLE go through the same checks and then end without adding a statement.
  if (!value || value->kind != Value::Kind::String) return Unreadable("string expected", line_.operands.column);
  if (!error) return;
  Unreadable(value->text.empty() ? std::string_view("error") : std::string_view(value->text), line_.operands.column);
  if (fatal) ended_ = true;
}

// name FUNCTION p1, ..., body
void AslReader::FunctionDefinition() {
  if (line_.arguments.empty() || line_.arguments.back().Empty())
    return Unreadable("function body missing", line_.operation.column);
  if (!IsAslName(line_.label.text)) return Unreadable("invalid function name", line_.label.column);
  if (FindFunction(line_.label.text) != nullptr) return Unreadable("function defined twice", line_.label.column);
  AslFunction function;
  function.name.assign(line_.label.text);
  // The last operand is the body, those before it are parameters: f FUNCTION x,y,x*y+1 has x and
  // y, and the body x*y+1. With a single operand the loop does not run and the function has no
  // parameters.
  for (std::size_t i = 0; i + 1 < line_.arguments.size(); ++i) {
    if (!IsAslName(line_.arguments[i].text)) return Unreadable("invalid parameter name", line_.arguments[i].column);
    function.parameters.emplace_back(line_.arguments[i].text);
  }
  // The body is kept as its own copy of the text and not evaluated here, as the parameters have no
  // values yet. The function is entered only once the whole line has passed.
  function.body.assign(line_.arguments.back().text);
  functions_.push_back(std::move(function));
}

}  // namespace assembler
