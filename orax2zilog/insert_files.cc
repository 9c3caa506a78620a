#include "orax2zilog/insert_files.h"

#include <algorithm>

#include "shell/file_names.h"
#include "shell/text.h"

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

bool AllLettersSmall(std::string_view text) {
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  return std::any_of(text.begin(), text.end(), small) &&
         std::none_of(text.begin(), text.end(), shell::IsLetter);
}

}  // namespace

// The name is taken as written, its letter case and path kept, without the
// double quotes around it; without a dot it gets the extension ".ASM", or
// ".asm" when its letters are all small.
void TranslateInsert(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const int before = line.scanPos;
  line.CollectOperand(true);
  std::string& name = line.OperandText;
  name.assign(line.Text().substr(static_cast<std::size_t>(before - 1),
                                 static_cast<std::size_t>(line.scanPos - before)));
  shell::TrimBlanks(name, true);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    name.pop_back();
    name.erase(0, 1);
  }
  if (name.find('.') == std::string::npos) {
    name.append(AllLettersSmall(name) ? ".asm" : ".ASM");
  }
  if (tr.options.includeInserts)
    OpenInsertFile(tr, name);
  else
    WriteInclude(tr, name);
}

}  // namespace orax2zilog
