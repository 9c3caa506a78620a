#include "zilog2orax/zilog_to_orax.h"

namespace zilog2orax {
namespace {

// Room for a full text and what one insertion can push beyond it before the
// text is cut back, so that no line reallocates.
constexpr std::size_t kBufferSize = 2 * shell::SourceLine::kMaxText;

}  // namespace

ZilogToOrax::ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions), errors(errorReport), out(output), line(errorReport) {
  rawLine.reserve(shell::LineReader::kMaxLine + 1);
  firstWord.reserve(shell::SourceLine::kMaxIdentifier + 1);
  for (std::string* buffer : {&firstOperand, &secondOperand, &mnemonic, &result, &scratch})
    buffer->reserve(kBufferSize);
  line.OperandText.reserve(kBufferSize);
}

}  // namespace zilog2orax
