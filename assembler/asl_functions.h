#pragma once
// asl's built-in functions, as the passes call them: INT and the float
// functions (SQRT, SIN, ..., LN, LOG, LD, ALOG, ALD), ABS and SGN, the bit
// functions (BITCNT, FIRSTBIT, LASTBIT, BITPOS), the string functions
// (STRLEN, SUBSTR, STRSTR, CHARFROMSTR, UPSTRING, LOWSTRING) and TOUPPER,
// TOLOWER, EXPRTYPE. Names are compared with letters in any case; the
// functions a source defines with FUNCTION are read in place by the reader.

#include <optional>
#include <span>
#include <string_view>

#include "assembler/evaluate.h"

namespace assembler {

class AslFunctionCalls final : public FunctionCalls {
 public:
  std::optional<ApplyResult> Call(std::string_view name, std::span<const Value> arguments,
                                  const Arithmetic& arithmetic) const override;
};

/// Whether name is one of the built-ins.
bool IsAslBuiltIn(std::string_view name);

}  // namespace assembler
