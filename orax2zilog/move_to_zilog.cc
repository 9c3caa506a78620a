#include "orax2zilog/move_to_zilog.h"

#include <string_view>

#include "orax2zilog/operand_to_zilog.h"
#include "orax2zilog/orax_instruction_rows.h"

namespace orax2zilog {
namespace {

using shell::Operand;
using shell::TextBuffer;

bool IsMemoryOperand(std::string_view text) {
  for (const MemorySpaceRow& space : kMemorySpaces)
    if (text.starts_with(space.word)) return true;
  return false;
}

// An indexed operand is {index}+offset or {index}-offset: a "}" followed by
// "+" or "-" and at least one more character.
bool IsIndexed(std::string_view text) {
  const std::size_t brace = text.find('}');
  return brace != std::string_view::npos && text.size() - brace > 2 &&
         (text[brace + 1] == '+' || text[brace + 1] == '-');
}

// Splits an indexed operand: the offset (without a leading "+") goes to
// offset, the operand keeps the index (without a leading "{").
void SplitIndexed(Operand& operand, Operand& offset) {
  const std::size_t brace = operand.view().find('}');
  const std::size_t offsetStart = operand[brace + 1] == '+' ? brace + 2 : brace + 1;
  offset.assign(operand.view().substr(offsetStart));
  offset.column = operand.ColumnOf(offsetStart);
  operand.erase(brace);
  if (operand.starts_with("{")) operand.erase(0, 1);
}

// MOVE P^{pair},reg / MOVE reg,P^{pair}  ->  LDC, LDCI with {pair+};  D^ the same with LDE, LDEI
void TranslateMemoryTransfer(OraxToZilog& tr, Operand& source, Operand& destination) {
  const bool sourceIsMemory = IsMemoryOperand(source);
  Operand& memory = sourceIsMemory ? source : destination;
  Operand& registerOperand = sourceIsMemory ? destination : source;
  const MemorySpaceRow& space = kMemorySpaces[memory[0] == 'P' ? 0 : 1];
  memory.erase(0, 2);
  std::string_view mnemonic = space.transfer;
  if (const std::size_t mark = memory.view().find("+}"); mark != TextBuffer::npos) {
    memory.erase(mark, 1);
    mnemonic = space.incrementing;
    if (const std::size_t other = registerOperand.view().find("+}"); other != TextBuffer::npos)
      registerOperand.erase(other, 1);
  }
  OperandToZilog(tr, registerOperand);
  PairAddressToZilog(tr, memory);  // a form it does not know is written as it is
  WriteInstruction(tr, mnemonic, {destination, source});
}

// MOVE {index}+offset,dst  ->  LD dst,offset(index);  with /S  LDRX dst,index,offset
void TranslateIndexedSource(OraxToZilog& tr, Operand& source, Operand& destination) {
  Operand& offset = tr.splitOperand;
  SplitIndexed(source, offset);
  OperandToZilog(tr, offset);
  OperandToZilog(tr, source);
  OperandToZilog(tr, destination);
  if (tr.options.stAssembler)
    tr.out.WritePieces({"\tLDRX\t", destination, ",", source, ",", offset});
  else
    tr.out.WritePieces({"\tLD\t", destination, ",", offset, "(", source, ")"});
}

// MOVE src,{index}+offset  ->  LD offset(index),src;  with /S  LDXR offset,index,src
void TranslateIndexedDestination(OraxToZilog& tr, Operand& source, Operand& destination) {
  Operand& offset = tr.splitOperand;
  SplitIndexed(destination, offset);
  OperandToZilog(tr, source);
  OperandToZilog(tr, destination);
  OperandToZilog(tr, offset);
  if (tr.options.stAssembler)
    tr.out.WritePieces({"\tLDXR\t", offset, ",", destination, ",", source});
  else
    tr.out.WritePieces({"\tLD\t", offset, "(", destination, "),", source});
}

}  // namespace

void MoveToZilog(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  Operand& source = tr.firstOperand;
  source.assign(line.OperandText);
  line.RequireComma();
  line.CollectOperand(false);
  Operand& destination = line.OperandText;
  const bool toRegisterPointer = std::string_view(destination) == kRegisterPointer;

  if (toRegisterPointer && source.size() >= 2 && source[0] == '#') {  // MOVE #n,RP  ->  SRP #n
    ImmediateToZilog(tr, source);
    tr.out.Write('\t');
    tr.out.Write(kSetRegisterPointer);
    tr.out.Write("\t#");
    tr.out.Write(source);
  } else if (toRegisterPointer) {  // MOVE src,RP  ->  LD RP,src
    OperandToZilog(tr, source);
    WriteInstruction(tr, "LD", {"RP", source});
  } else if (IsMemoryOperand(source) || IsMemoryOperand(destination)) {
    TranslateMemoryTransfer(tr, source, destination);
  } else if (IsIndexed(source)) {
    TranslateIndexedSource(tr, source, destination);
  } else if (IsIndexed(destination)) {
    TranslateIndexedDestination(tr, source, destination);
  } else {  // MOVE src,dst  ->  LD dst,src
    OperandToZilog(tr, source);
    OperandToZilog(tr, destination);
    WriteInstruction(tr, "LD", {destination, source});
  }
}

}  // namespace orax2zilog
