#pragma once
// The dialects Z8_ORAX reads, in the order --help shows them, the default
// first. A dialect is known to --dialect, --help and the translator by
// being listed here.

#include <array>

#include "zilog2orax/source_dialect.h"

namespace zilog2orax {

extern const std::array<const SourceDialect*, 2> kSourceDialects;

}  // namespace zilog2orax
