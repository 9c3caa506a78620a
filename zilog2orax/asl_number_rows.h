#pragma once
// The radix marks of asl's numbers, which the translator's reading of asl
// and the assembler's asl reader share.

#include "zilog2orax/expression_rows.h"

namespace zilog2orax::dialect_asl {

// 0FFH, 101B, 17O, 17Q; no D and no X: 99D and 1FX are no numbers in asl.
inline constexpr RadixMarkRow kSuffixes[] = {
    {'H', 16, "16'"}, {'B', 2, "2'"}, {'O', 8, "8'"}, {'Q', 8, "8'"},
};
// RELAXED ON: 0x1F and 0b101 (0o17 and 0d99 are no numbers in asl).
inline constexpr RadixMarkRow kRelaxedPrefixes[] = {
    {'X', 16, "16'"},
    {'B', 2, "2'"},
};

}  // namespace zilog2orax::dialect_asl
