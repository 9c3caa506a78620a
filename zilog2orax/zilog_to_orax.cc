#include "zilog2orax/zilog_to_orax.h"

#include "zilog2orax/statement_to_orax.h"

namespace zilog2orax {
namespace {

// Room for an ordinary line and what its edits add, so that ordinary lines do
// not reallocate; a longer line makes the buffers grow once.
constexpr std::size_t kBufferSize = 2 * shell::SourceLine::kInitialRoom;

}  // namespace

ZilogToOrax::ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      oraxMnemonics(OraxMnemonics(runOptions)) {
  for (std::string* buffer : {&firstOperand, &secondOperand, &result, &scratch})
    buffer->reserve(kBufferSize);
  line.OperandText.reserve(kBufferSize);
}

}  // namespace zilog2orax
