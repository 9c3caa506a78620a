#pragma once
// A dialect of the Zilog notation that Z8_ORAX reads: all that differs
// between the assemblers it knows, in one descriptor. Each dialect writes
// its descriptor and rows in a file of its own (dialect_*.h), and
// source_dialects.cc lists them; the translator takes the one the run
// names from that list.

#include "assembler/notations.h"
#include "shell/dialect_list.h"
#include "shell/zilog_line.h"
#include "zilog2orax/expression_rows.h"
#include "zilog2orax/line_forms.h"
#include "zilog2orax/statement_rows.h"

namespace zilog2orax {

struct SourceDialect {
  shell::DialectInfo info;  // its name for --dialect and its line of --help
  // How its expressions are read, and how they are read while RELAXED ON
  // is in force (for a dialect without RELAXED, the same).
  const ExpressionDialect& expressions;
  const ExpressionDialect& relaxedExpressions;
  // Its directive words (the instructions are the same in every dialect).
  DirectiveRows directives;
  // The forms of its lines: assignments, macro headers, labels.
  const LineForms& lineForms;
  // How the line scanner reads its lines: strings, "!", blanks inside operands.
  shell::ZilogLine::Rules lineRules;
  // How the assembler reads the dialect: the translation is checked by its
  // code with it.
  const assembler::AssemblyNotation& (*assembly)();
};

}  // namespace zilog2orax
