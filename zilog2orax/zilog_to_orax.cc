#include "zilog2orax/zilog_to_orax.h"

#include "zilog2orax/line_driver.h"
#include "zilog2orax/statement_to_orax.h"

namespace zilog2orax {

ZilogToOrax::ZilogToOrax(const shell::RunOptions& runOptions, shell::ErrorReport& errorReport,
                         shell::LineWriter& output)
    : options(runOptions),
      errors(errorReport),
      out(output),
      line(errorReport),
      expressionTables{&ExpressionDialectOf(runOptions.dialect, false),
                       &ExpressionDialectOf(runOptions.dialect, true)},
      oraxMnemonics(OraxMnemonics(runOptions)),
      findDirective(DirectiveFinder(runOptions.dialect)),
      lineForms(LineFormsOf(runOptions.dialect)) {
  if (runOptions.dialect == "asl") line.ReadAslLines();
}

}  // namespace zilog2orax
