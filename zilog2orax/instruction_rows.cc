/*
 * Joins the ORAX word, size suffix and tail of each row into one string; NOP, RET and CALL, which
 * have no ORAX word, still yield an empty string.
 */
#include "zilog2orax/instruction_rows.h"

namespace zilog2orax {

std::vector<std::string> OraxMnemonics(const shell::RunOptions& options) {
  std::vector<std::string> mnemonics;
  mnemonics.reserve(std::size(kInstructions));
  for (const StatementRow& row : kInstructions) {
    std::string& mnemonic = mnemonics.emplace_back(row.orax);
    if (row.size == SizeSuffix::Byte) mnemonic.append(options.byteSizeSuffix);
    if (row.size == SizeSuffix::Word) mnemonic.append(options.wordSizeSuffix);
    // The tail goes behind the suffix: DJ, then .8, then ,NE gives DJ.8,NE.
    mnemonic.append(row.oraxTail);
  }
  return mnemonics;
}

}  // namespace zilog2orax
