#pragma once
// The Z8_ORAX program: the shell's main routine with this translator's
// banner, options and line driver.

#include <istream>
#include <ostream>
#include <span>

#include "shell/program.h"

namespace zilog2orax {

/// Runs Z8_ORAX over its parameters; returns the exit code. Errors also go to
/// diagnostics, when given, one line each.
int RunZ8Orax(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics = nullptr, shell::Terminals terminals = {});

}  // namespace zilog2orax
