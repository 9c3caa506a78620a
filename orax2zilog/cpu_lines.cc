#include "orax2zilog/cpu_lines.h"

#include <cstdint>

#include "orax2zilog/number_literal.h"
#include "shell/control_registers.h"
#include "shell/text.h"
#include "shell/word_table.h"

namespace orax2zilog {
namespace {

// The index of a control register's Zilog name in shell::kControlRegisters
// (its bit in OraxToZilog::controlRegistersUsed), or -1.
int ControlRegisterIndex(std::string_view name) {
  const shell::ControlRegister* row = shell::ControlRegisterNamed(name);
  return row == nullptr ? -1 : static_cast<int>(row - shell::kControlRegisters);
}

// .PROC at scanPos.
bool IsProcessorStatement(const shell::OraxLine& line) {
  if (line.CharAt(line.scanPos) != '.') return false;
  constexpr std::string_view kWord = "PROC";
  for (std::size_t i = 0; i < kWord.size(); ++i)
    if (shell::ToUpper(line.CharAt(line.scanPos + 1 + static_cast<int>(i))) != kWord[i])
      return false;
  return !shell::SourceLine::IsIdentifierCharInAnyCase(
      line.CharAt(line.scanPos + 1 + static_cast<int>(kWord.size())));
}

// The instructions only the CMOS processors have.
struct CmosInstructionRow {
  std::string_view word;
};
constexpr CmosInstructionRow kCmosInstructions[] = {{"HALT"}, {"STOP"}};

// A register address as a Zilog number: two hexadecimal digits, a 0 in
// front of a letter, and the dialect's suffix (0F0H).
void WriteAddress(OraxToZilog& tr, unsigned char address) {
  constexpr std::string_view kHexDigits = "0123456789ABCDEF";
  const char digits[] = {'0', kHexDigits[address >> 4], kHexDigits[address & 15],
                         tr.dialect.spelling.hexSuffix};
  const std::string_view text(digits, sizeof digits);
  tr.out.Write(address >= 0xA0 ? text : text.substr(1));
}

}  // namespace

void WriteCpuLine(OraxToZilog& tr, std::string_view cpu, bool cmos, std::string_view assumption) {
  tr.out.WritePieces({"\t", tr.directives.cpuWord, "\t", cpu});
  if (!assumption.empty()) {
    tr.out.EndLine();
    tr.out.Write(assumption);
  }
  tr.cpuPending = false;
  tr.cmosCpu = cmos;
}

void WriteCpuBeforeFirstStatement(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  if (line.CharAt(1) != '\\' && (line.AtEndOfStatement() || IsProcessorStatement(line))) return;
  WriteCpuLine(tr, tr.directives.defaultCpu, false, tr.directives.afterCpu);
  tr.out.EndLine();
}

bool WriteProcessorCpuLine(OraxToZilog& tr, std::string_view name) {
  for (const ProcessorRow& row : tr.dialect.processors)
    if (row.orax == name) {
      WriteCpuLine(tr, row.cpu, row.cmos, row.assumption);
      return true;
    }
  return false;
}

void SelectCmosProcessor(OraxToZilog& tr, std::string_view mnemonic) {
  const ZilogDirectives& directives = tr.directives;
  if (directives.cmosCpu.empty() || tr.cmosCpu ||
      shell::FindWord(kCmosInstructions, mnemonic) == nullptr)
    return;
  if (!tr.out.AtLineStart()) tr.out.EndLine();
  // The assumption about the register pointer stays as it is: a cpu line
  // does not change it.
  WriteCpuLine(tr, directives.cmosCpu, true, {});
  tr.out.EndLine();
}

void NoteControlRegister(OraxToZilog& tr, std::string_view name) {
  if (const int index = ControlRegisterIndex(name); index >= 0)
    tr.controlRegistersUsed |= 1u << index;
}

void NoteEveryControlRegister(OraxToZilog& tr) {
  if (tr.directives.controlRegistersDefined) tr.controlRegistersUsed = ~std::uint32_t{0};
}

bool CheckControlRegisterDefinition(OraxToZilog& tr, std::string_view name,
                                    std::string_view value) {
  if (!tr.directives.controlRegistersDefined) return false;
  const shell::ControlRegister* row = shell::ControlRegisterNamed(name);
  if (row == nullptr) return false;
  const NumberLiteral literal = ParseNumberLiteral(value, tr.defaultRadix);
  if (value.empty() || literal.errorPosition != 0 || literal.value != row->address)
    tr.line.ReportErrorAt(shell::ErrorNumber::ReservedInZilog, tr.line.identStart);
  return true;
}

// Every control register the program used (every one when it has insert
// files translated by themselves), defined only when nothing (the program,
// an insert file) defined it before; at the end nothing can define it later.
void WriteControlRegisterDefinitions(OraxToZilog& tr) {
  const ZilogDirectives& directives = tr.directives;
  if (!directives.controlRegistersDefined || tr.options.noEndLine || tr.controlRegistersUsed == 0)
    return;
  if (!tr.out.AtLineStart()) tr.out.EndLine();
  int index = 0;
  for (const shell::ControlRegister& row : shell::kControlRegisters) {
    if ((tr.controlRegistersUsed >> index++ & 1u) == 0) continue;
    tr.out.WritePieces({"\t", directives.ifNotDefined, "\t", row.zilog});
    tr.out.EndLine();
    tr.out.WritePieces({row.zilog, "\tEQU\t"});
    WriteAddress(tr, row.address);
    tr.out.EndLine();
    tr.out.Write('\t');
    tr.out.Write(directives.endCondition);
    tr.out.EndLine();
  }
}

}  // namespace orax2zilog
