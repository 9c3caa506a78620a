#pragma once
// The dialects ORAX_Z8 writes, the default first: --dialect takes their
// names, and the run's descriptor is looked up here once.

#include <array>

#include "orax2zilog/zilog_dialect.h"

namespace orax2zilog {

extern const std::array<const ZilogDialect*, 2> kZilogDialects;

}  // namespace orax2zilog
