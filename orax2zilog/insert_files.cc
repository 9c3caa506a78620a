#include "orax2zilog/insert_files.h"

#include "shell/file_names.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;

// tab INCLUDE tab "NAME"
void WriteInclude(OraxToZilog& tr, std::string_view name) {
  tr.out.Write("\tINCLUDE\t\"");
  tr.out.Write(name);
  tr.out.Write('"');
}

// Under /I: the console line "Insert NAME " that " eof" ends when the file is
// exhausted, the directive as a comment, and the file opened for the driver.
void OpenInsertFile(OraxToZilog& tr, const std::string& name) {
  tr.errors.NewConsoleLine();
  tr.errors.WriteConsole("Insert ");
  tr.errors.WriteConsole(name);
  tr.errors.WriteConsole(" ");
  tr.out.Write(tr.options.commentChar);
  WriteInclude(tr, name);
  // Both errors are fatal: the report writes the error lines, closes the
  // files and ends the run.
  if (tr.insertOpen) {
    tr.line.ReportError(ErrorNumber::TooManyNestedIns);
    return;
  }
  std::FILE* file = shell::OpenForReading(name);
  if (file == nullptr) {
    tr.line.ReportError(ErrorNumber::CannotOpenSource);
    return;
  }
  tr.insertFile.emplace(file, name, tr.errors);
  tr.insertOpen = true;
}

}  // namespace

// The name is taken as collected (upper case, quotes kept); without a dot
// it gets the extension ".ASM".
void TranslateInsert(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  line.CollectOperand(true);
  std::string& name = line.OperandText;
  if (name.find('.') == std::string::npos) name.append(".ASM");
  if (tr.options.includeInserts)
    OpenInsertFile(tr, name);
  else
    WriteInclude(tr, name);
}

}  // namespace orax2zilog
