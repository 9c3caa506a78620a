/*
 * Sets up the state of one translation run, binding the caller's objects by reference and choosing
 * the dialect's tables.
 */
#include "zilog2orax/zilog_to_orax.h"

#include "zilog2orax/source_dialect.h"
#include "zilog2orax/instruction_rows.h"

namespace zilog2orax {

// Members initialize in declaration order, so dialect must stay declared before expressionTables,
// which takes addresses inside it.
ZilogToOrax::ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output, const SourceDialect& readDialect)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      dialect(readDialect),
      expressionTables{&dialect.expressions, &dialect.relaxedExpressions},
      oraxMnemonics(OraxMnemonics(runOptions)) {
  line.Follow(dialect.lineRules);
}

}  // namespace zilog2orax
