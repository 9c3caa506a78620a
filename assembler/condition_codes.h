#pragma once
// The condition codes of JP, JR and CALL as the maker's notation names
// them, with the four bits the instruction carries. Several names stand for
// one code (Z and EQ, C and ULT, ...).

#include <cstdint>
#include <optional>
#include <string_view>

namespace assembler {

struct ConditionRow {
  std::string_view word;  // in capitals
  std::uint8_t code;
};

inline constexpr ConditionRow kConditionCodes[] = {
    {"F", 0x0},   {"LT", 0x1},  {"LE", 0x2},  {"ULE", 0x3}, {"OV", 0x4},  {"MI", 0x5},
    {"Z", 0x6},   {"EQ", 0x6},  {"C", 0x7},   {"ULT", 0x7}, {"T", 0x8},   {"GE", 0x9},
    {"GT", 0xA},  {"UGT", 0xB}, {"NOV", 0xC}, {"PL", 0xD},  {"NZ", 0xE},  {"NE", 0xE},
    {"NC", 0xF},  {"UGE", 0xF},
};

/// The code of a condition name written in capitals; none for another word.
constexpr std::optional<std::uint8_t> ConditionCode(std::string_view word) {
  for (const ConditionRow& row : kConditionCodes)
    if (row.word == word) return row.code;
  return std::nullopt;
}

constexpr bool ConditionNamesOnce() {
  for (std::size_t i = 0; i < std::size(kConditionCodes); ++i)
    for (std::size_t j = i + 1; j < std::size(kConditionCodes); ++j)
      if (kConditionCodes[i].word == kConditionCodes[j].word) return false;
  return true;
}
static_assert(ConditionNamesOnce());

}  // namespace assembler
