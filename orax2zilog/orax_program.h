#pragma once
// The ORAX_Z8 program: the shell's main routine with this translator's
// banner, options and line driver.

#include <istream>
#include <ostream>
#include <span>

#include "shell/program.h"

namespace orax2zilog {

/// Runs ORAX_Z8 over its parameters; returns the exit code. Errors also go to
/// diagnostics, when given, one line each.
int RunOraxZ8(std::span<const char* const> parameters, std::istream& in, std::ostream& console,
              std::ostream* diagnostics = nullptr, shell::Terminals terminals = {});

}  // namespace orax2zilog
