#pragma once
// The words a Zilog-notation assembler reads as a statement when they stand
// in column 1: the Z8 instruction mnemonics and the directive words. A label
// with one of these names needs its colon, or it is read as that statement.

#include <cstddef>
#include <string_view>

#include "shell/word_table.h"

namespace shell {

struct ZilogKeyword {
  std::string_view word;
};

constexpr ZilogKeyword kZilogKeywords[] = {
    // instructions
    {"ADC"}, {"ADD"}, {"AND"}, {"CALL"}, {"CCF"}, {"CLR"}, {"COM"}, {"CP"}, {"DA"}, {"DEC"},
    {"DECW"}, {"DI"}, {"DJNZ"}, {"EI"}, {"HALT"}, {"INC"}, {"INCW"}, {"IRET"}, {"JP"}, {"JR"},
    {"LD"}, {"LDC"}, {"LDCI"}, {"LDE"}, {"LDEI"}, {"LDRX"}, {"LDXR"}, {"NOP"}, {"OR"}, {"POP"},
    {"PUSH"}, {"RCF"}, {"RET"}, {"RL"}, {"RLC"}, {"RR"}, {"RRC"}, {"SBC"}, {"SCF"}, {"SRA"},
    {"SRP"}, {"STOP"}, {"SUB"}, {"SWAP"}, {"TCM"}, {"TM"}, {"WDH"}, {"WDT"}, {"XOR"},
    // directives
    {"ALIGN"}, {"ASEG"}, {"COND"}, {"DB"}, {"DEFB"}, {"DEFL"}, {"DEFM"}, {"DEFS"}, {"DEFW"},
    {"DL"}, {"DS"}, {"DW"}, {"EJECT"}, {"ELSE"}, {"END"}, {"ENDC"}, {"ENDIF"}, {"ENDM"},
    {"EQU"}, {"HEADING"}, {"IF"}, {"INCLUDE"}, {"LIST"}, {"MACLIST"}, {"MACRO"}, {"ORG"},
    {"RADIX"}, {"SET"},
};
static_assert(HasNoDuplicateWords(kZilogKeywords));

/// True when word, in any case, is a Zilog mnemonic or directive word.
inline bool IsZilogKeyword(std::string_view word) {
  return FindWordIgnoringCase<kZilogKeywords>(word) != nullptr;
}

/// True when every word of a table is in the keyword list: the list must
/// grow with the words the Zilog reader knows.
template <class Row, std::size_t N>
constexpr bool AreZilogKeywords(const Row (&table)[N]) {
  for (const Row& row : table)
    if (FindWord(kZilogKeywords, row.word) == nullptr) return false;
  return true;
}

}  // namespace shell
