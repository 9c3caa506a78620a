#include "zilog2orax/zilog_to_orax.h"

#include "zilog2orax/source_dialects.h"
#include "zilog2orax/statement_to_orax.h"

namespace zilog2orax {

ZilogToOrax::ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      dialect(shell::DialectNamed(kSourceDialects, runOptions.dialect)),
      expressionTables{&dialect.expressions, &dialect.relaxedExpressions},
      oraxMnemonics(OraxMnemonics(runOptions)) {
  line.Follow(dialect.lineRules);
}

}  // namespace zilog2orax
