#pragma once
// The keywords of the ORAX pseudo-instructions (the word behind the dot),
// each with the pseudo-instruction it names, in their documented order.
// ORAX_Z8 translates each kind with a routine of its own; the assembler's
// ORAX reader reads each kind into statements.

#include <cstdint>
#include <string_view>

#include "shell/word_table.h"

namespace orax2zilog {

enum class Pseudo : std::uint8_t {
  Data, Ascii, Asciz, Ascize, String, Block, Fill, Location, Even, Odd, Align,
  If, Else, EndIf, List, EndList, Page, Chapter, Title,
  Macro, EndMacro, ExitMacro, LocalMacro, LayoutMacro,
  Base, Start, End, Apc, Processor, ProcessorSet, Ref, Range, Layout, Text, EndText, Insert,
};
inline constexpr std::size_t kPseudoCount = static_cast<std::size_t>(Pseudo::Insert) + 1;

struct PseudoWord {
  std::string_view word;
  Pseudo pseudo;
};

inline constexpr PseudoWord kPseudoWords[] = {
    {"DATA", Pseudo::Data},         {"ASCII", Pseudo::Ascii},
    {"ASCIZ", Pseudo::Asciz},       {"ASCIZE", Pseudo::Ascize},
    {"STRING", Pseudo::String},     {"BLK", Pseudo::Block},
    {"FILL", Pseudo::Fill},         {"LOC", Pseudo::Location},
    {"EVEN", Pseudo::Even},         {"ODD", Pseudo::Odd},
    {"ALIGN", Pseudo::Align},       {"IF", Pseudo::If},
    {"ELSE", Pseudo::Else},         {"ENDIF", Pseudo::EndIf},
    {"LIST", Pseudo::List},         {"ENDLIST", Pseudo::EndList},
    {"PAGE", Pseudo::Page},         {"CHAP", Pseudo::Chapter},
    {"TITLE", Pseudo::Title},       {"MACRO", Pseudo::Macro},
    {"ENDMACRO", Pseudo::EndMacro}, {"EXITMACRO", Pseudo::ExitMacro},
    {"LOCALMACRO", Pseudo::LocalMacro}, {"LAYOUTMACRO", Pseudo::LayoutMacro},
    {"BASE", Pseudo::Base},         {"START", Pseudo::Start},
    {"END", Pseudo::End},           {"APC", Pseudo::Apc},
    {"PROC", Pseudo::Processor},    {"PROCSET", Pseudo::ProcessorSet},
    {"REF", Pseudo::Ref},           {"RANGE", Pseudo::Range},
    {"LAYOUT", Pseudo::Layout},     {"TEXT", Pseudo::Text},
    {"ENDTEXT", Pseudo::EndText},   {"INS", Pseudo::Insert},
};
static_assert(shell::HasNoDuplicateWords(kPseudoWords));
static_assert(shell::FindWord(kPseudoWords, "") == nullptr, "an empty keyword is the bare size form");

/// Whether rows hold each pseudo-instruction once, in the order of Pseudo:
/// a table of routines indexed by the kind.
template <class Row, std::size_t N>
constexpr bool OnePerPseudo(const Row (&rows)[N]) {
  if (N != kPseudoCount) return false;
  for (std::size_t i = 0; i < N; ++i)
    if (static_cast<std::size_t>(rows[i].pseudo) != i) return false;
  return true;
}
static_assert(OnePerPseudo(kPseudoWords), "the words stand in the order of the kinds");

}  // namespace orax2zilog
