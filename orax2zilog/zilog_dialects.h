#pragma once
// The dialects ORAX_Z8 writes, the default first: --dialect takes their
// names, and the run's descriptor is looked up here once.

#include <array>

#include "orax2zilog/zilog_dialect.h"
#include "shell/command_line.h"

namespace orax2zilog {

extern const std::array<const ZilogDialect*, 2> kZilogDialects;

/// The descriptor of the dialect the run writes: the program's one choice.
const ZilogDialect& ZilogDialectOf(const shell::RunOptions& options);

}  // namespace orax2zilog
