#pragma once
// The dialects Z8_ORAX reads, in the order --help shows them, the default
// first. A dialect is known to --dialect, --help and the translator by
// being listed here.

#include <array>

#include "shell/command_line.h"
#include "zilog2orax/source_dialect.h"

namespace zilog2orax {

extern const std::array<const SourceDialect*, 2> kSourceDialects;

/// The descriptor of the dialect the run reads: the program's one choice.
const SourceDialect& SourceDialectOf(const shell::RunOptions& options);

}  // namespace zilog2orax
