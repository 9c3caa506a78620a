/*
 * Runs the translation check for one source and its translation and hands the outcome back in the
 * shell's form. The request's paths, notations and options go into a CheckRequest,
 * CheckTranslation fills the result, and its summary and hex texts are moved out. Each change at
 * the source itself becomes a finding; changes in included files are counted and the count is
 * added to the summary.
 */
#include "assembler/program_check.h"

namespace assembler {

shell::CodeCheckResult RunCodeCheck(const shell::CodeCheckRequest& request,
                                    const AssemblyNotation& source,
                                    const AssemblyNotation& translation) {
  CheckRequest check;
  check.sourcePath = request.inputPath;
  check.translationPath = request.outputPath;
  check.sourceNotation = &source;
  check.translationNotation = &translation;
  check.includePath = request.options.includeFolders;
  check.verify = request.verify;
  check.reportedLines.assign(request.reportedLines.begin(), request.reportedLines.end());
  for (const std::string_view header : request.outputHeaders) check.outputHeaders.emplace_back(header);
  check.hex = !request.options.hexFile.empty();
  TranslationCheck done;
  CheckTranslation(check, done);

  shell::CodeCheckResult result;
  result.summary = std::move(done.summary);
  result.hexText = std::move(done.hexText);
  result.hexFailure = std::move(done.hexFailure);
  long inIncludes = 0;
  for (const CodeChange& change : done.comparison.changes) {
    // A change inside an included file is counted: its lines are not the
    // source's to quote.
    if (change.source.file != 0) {
      ++inIncludes;
      continue;
    }
    shell::CodeCheckFinding finding;
    finding.inputLine = change.source.line;
    if (change.source.line > 0)
      finding.inputText = std::string(LineOfText(done.source.text, change.source.line));
    // A change without a column of its own is put at column 1.
    finding.column = change.column > 0 ? change.column : 1;
    // 0 when the changed statement stands in a file the translation includes: its line number
    // would point into the wrong text.
    finding.outputLine = change.translation.file == 0 ? change.translation.line : 0;
    finding.detail = change.Describe();
    result.findings.push_back(std::move(finding));
  }
  if (inIncludes > 0)
    result.summary += "; " + std::to_string(inIncludes) + " changes in included files";
  return result;
}

}  // namespace assembler
