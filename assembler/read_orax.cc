// The line driver of the ORAX reader: labels (NAME:, and NAME$: local to
// the scope between two ordinary labels), assignments (NAME = value, and
// NAME == value, which may be set again; NAME$ = value the local one),
// instructions, pseudo-instructions behind their dot, comments; the insert
// files of .INS read in place of their line; the lines of a macro body
// are collected, and read again where the macro is called (orax_macros.cc).

#include "assembler/read_orax.h"

#include "assembler/instruction_table.h"
#include "assembler/nested_file.h"
#include "assembler/orax_reading.h"

namespace assembler {
namespace orax {
namespace {

// Insert files nest up to this depth; one that is open already is not
// read again.
constexpr std::size_t kMaxInsertDepth = 16;

// An ORAX name at i, in capitals, into name; where it ends.
std::size_t ReadName(std::string_view line, std::size_t i, std::string& name) {
  name.clear();
  if (!IsOraxNameStart(scan::Upper(scan::At(line, i)))) return i;
  while (IsOraxNameChar(scan::Upper(scan::At(line, i)))) name += scan::Upper(line[i++]);
  return i;
}

// NAME = value, NAME == value
void Assignment(Reading& r, const std::string& name, std::size_t nameAt, std::size_t at) {
  const bool redefinable = scan::At(r.line, at) == '=';
  if (redefinable) ++at;
  scan::CutOperands(r.line, at, kRules, r.operands);
  if (r.operands.empty()) return Unreadable(r, "value expected", at);
  if (r.operands.size() > 1) return Unreadable(r, "end of line expected", r.operands[1].begin - 1);
  ExpressionRef value;
  if (!Expression(r, r.operands[0], value)) return;
  r.program.AddAssignment(r.lineNumber, name, value, redefinable, scan::ColumnOf(nameAt),
                          scan::ColumnOf(nameAt));
}

// A word that is no ORAX mnemonic: a macro's name calls it; one of the maker's instructions without
// operands (HALT, STOP, WDT), which ORAX_Z8 passes on as written, is taken
// as that instruction.
void OtherWord(Reading& r, const std::string& word, std::size_t at, std::size_t behind) {
  if (MacroCall(r, word, at, behind)) return;
  if (IsMnemonic(word) && scan::AtStatementEnd(r.line, behind, kRules)) {
    r.program.AddInstruction(r.lineNumber, word, scan::ColumnOf(at), {});
    return;
  }
  Unreadable(r, "unknown instruction", at);
}

// The first word of a statement: NAME: or NAME$: a label, NAME = value or
// NAME$ = value an assignment (NAME$ the local symbol of the scope), as
// ORAX_Z8 reads a name with its "$" wherever a statement begins.
void Statement(Reading& r, std::size_t i) {
  std::string name;
  std::size_t end = ReadName(r.line, i, name);
  const bool local = !name.empty() && scan::At(r.line, end) == '$';
  if (local) {
    std::string plain = std::move(name);
    LocalSymbolName(plain, r.expressions.scope, name);
    ++end;
  }
  if (!name.empty() && scan::At(r.line, end) == ':') {
    r.program.AddLabel(r.lineNumber, name, scan::ColumnOf(i));
    if (!local) ++r.expressions.scope;  // an ordinary label closes the scope of the local symbols
    i = scan::SkipBlanks(r.line, end + 1);
    end = ReadName(r.line, i, name);
  } else if (!name.empty()) {
    const std::size_t behind = scan::SkipBlanks(r.line, end);
    if (scan::At(r.line, behind) == '=') return Assignment(r, name, i, behind + 1);
    if (local) return Unreadable(r, "unknown instruction", i);
  }
  if (scan::AtStatementEnd(r.line, i, kRules)) return;
  if (!name.empty()) {
    if (!Instruction(r, name, i, end)) OtherWord(r, name, i, end);
    return;
  }
  if (r.line[i] == '.') {
    end = ReadName(r.line, i + 1, name);
    return PseudoInstruction(r, name, i, end);
  }
  Unreadable(r, "statement expected", i);
}

void ReadLines(Reading& r, std::string_view text) {
  scan::SourceLines lines(text);
  std::string_view line;
  while (lines.Next(line)) {
    r.line = line;
    r.lineNumber = lines.number;
    r.reported = false;
    ReadLine(r);
  }
}

}  // namespace

void ReadLine(Reading& r) {
  const std::string_view line = r.line;
  if (r.macros.Defining()) {
    r.macros.Collect(line, BodyLineOf(line));
    return;
  }
  // A line in column 1 behind a backslash is text for the Zilog side,
  // which ORAX_Z8 writes as it stands: not ORAX, but read in the notation
  // it is written for where that is known.
  if (!line.empty() && line[0] == '\\') {
    if (r.foreign != nullptr) r.foreign(line.substr(1), r.lineNumber, r.program);
    else Unreadable(r, "a line for another assembler", 0);
    return;
  }
  const std::size_t i = scan::SkipBlanks(line, 0);
  if (scan::At(line, i) == '^') return;  // a marker line under a reported one
  Statement(r, i);
}


void Unreadable(Reading& r, std::string_view why, std::size_t index) {
  if (r.reported) return;
  r.reported = true;
  r.program.AddUnreadable(r.lineNumber, why, scan::ColumnOf(index));
}

// The name as written, without double quotes around it; without a dot it
// gets ".ASM", or ".asm" when its letters are all small, as ORAX_Z8 names it.
void Insert(Reading& r, std::string_view name, std::size_t index) {
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') name = name.substr(1, name.size() - 2);
  std::string fileName(name);
  if (fileName.find('.') == std::string::npos) {
    bool small = true;
    for (const char c : fileName)
      if (c >= 'A' && c <= 'Z') small = false;
    fileName += small ? ".asm" : ".ASM";
  }
  constexpr NestedFileWords kWords{"no insert files are read", "insert files nested too deep",
                                   "cannot open insert file", "insert file inserts itself"};
  const std::string_view why = ReadNestedFile(r, fileName, kMaxInsertDepth, kWords,
                                              [](Reading& reading, std::string_view text) { ReadLines(reading, text); });
  if (!why.empty()) Unreadable(r, why, index);
}

}  // namespace orax

void ReadOrax(std::string_view text, std::string_view fileName, SourceFiles* files, Program& program,
              ForeignLineReader foreign) {
  program.Clear();
  orax::Reading reading(program, files);
  reading.foreign = foreign;
  reading.open.emplace_back(fileName);
  orax::ReadLines(reading, text);
  orax::UnendedDefinition(reading);
}

}  // namespace assembler
