#pragma once
// The names the parts of the expression reader use, which only
// expression_to_orax.cc includes: they are that unit's own.

#include "shell/error_report.h"
#include "shell/text.h"
#include "zilog2orax/expression_rows.h"

namespace zilog2orax {
namespace {

using shell::ErrorNumber;
using shell::IsDigit;
using shell::ToUpper;
using enum Place;
using E = ErrorNumber;

}  // namespace
}  // namespace zilog2orax
