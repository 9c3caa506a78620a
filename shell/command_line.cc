#include "shell/command_line.h"

#include "shell/file_names.h"
#include "shell/text.h"

namespace shell {
namespace {

struct OptionRow {
  std::string_view spelling;  // matched ignoring case
  Notation notation;
  bool RunOptions::*flag;
};

// Searched in this order; each option is taken once.
constexpr OptionRow kOptions[] = {
    {"/D", Notation::Orax, &RunOptions::echoLines},
    {"/I", Notation::Orax, &RunOptions::includeInserts},
    {"/S", Notation::Orax, &RunOptions::stAssembler},
    {"/E", Notation::Orax, &RunOptions::noEndLine},
    {"/Q", Notation::Orax, &RunOptions::quiet},
    {"-Q", Notation::Orax, &RunOptions::quiet},
    {"/D", Notation::Zilog, &RunOptions::echoLines},
    {"/N", Notation::Zilog, &RunOptions::noDataSize},
    {"/Q", Notation::Zilog, &RunOptions::quiet},
    {"-Q", Notation::Zilog, &RunOptions::quiet},
};

// Where the option stands in text as a word of its own that a blank ends,
// ignoring case; npos when it does not.
std::size_t FindOption(std::string_view text, std::string_view option) {
  for (std::size_t at = 0; at + option.size() < text.size(); ++at) {
    if (text[at + option.size()] != ' ') continue;
    std::size_t i = 0;
    while (i < option.size() && ToUpper(text[at + i]) == option[i]) ++i;
    if (i == option.size()) return at;
  }
  return std::string_view::npos;
}

// An option counts only where its characters end a word (a blank follows
// them), so that "/S" inside a path such as ../src/x.asm stays in the name.
// Options are peeled off the end of a word until none is left there.
void TakeOptions(Notation notation, std::string& text, RunOptions& options) {
  for (bool found = true; found;) {
    found = false;
    for (const OptionRow& row : kOptions) {
      if (row.notation != notation || options.*row.flag) continue;
      const std::size_t at = FindOption(text, row.spelling);
      if (at == std::string::npos) continue;
      text.erase(at, row.spelling.size());
      options.*row.flag = true;
      found = true;
    }
  }
}

bool ReadAnswer(std::istream& in, std::string& answer) {
  answer.clear();
  if (!std::getline(in, answer)) return false;
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return !answer.empty();
}

// Takes the pending name (once) or asks for one; false when the answer is empty.
bool NextName(std::string& pending, const char* prompt, std::istream& in,
              std::ostream& console, std::string& name) {
  if (!pending.empty()) {
    name = std::move(pending);
    pending.clear();
  } else {
    console << prompt << std::flush;
    if (!ReadAnswer(in, name)) return false;
  }
  return true;
}

// The last component of a path: where an extension would stand.
std::size_t LastComponentStart(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

bool HasExtension(std::string_view name) {
  return name.find('.', LastComponentStart(name)) != std::string_view::npos;
}

// The name up to the dot of its last component.
std::string_view WithoutExtension(std::string_view name) {
  return name.substr(0, name.find('.', LastComponentStart(name)));
}

}  // namespace

CommandText ScanCommandLine(Notation notation, std::span<const char* const> parameters) {
  CommandText command;
  std::string text;
  for (const char* parameter : parameters) {
    text += parameter;
    text += ' ';
  }
  text += ' ';
  RunOptions& options = command.options;
  TakeOptions(notation, text, options);
  if (options.stAssembler) options.commentChar = '!';
  if (options.noDataSize) {
    options.byteSizeSuffix.clear();
    options.wordSizeSuffix.assign(1, 'W');
  }
  const bool orax = notation == Notation::Orax;
  TrimBlanks(text, orax);
  const std::size_t blank = text.find(' ');
  if (blank != std::string::npos) {
    command.pendingInputName = text.substr(0, blank);
    command.pendingOutputName = text.substr(blank + 1);
    TrimBlanks(command.pendingOutputName, orax);
  } else {
    command.pendingInputName = text;
    if (orax) command.pendingOutputName = WithoutExtension(text);
  }
  return command;
}

OpenedFiles OpenFiles(CommandText& command, std::istream& in, std::ostream& console) {
  OpenedFiles files;
  std::string name;
  for (;;) {
    if (!NextName(command.pendingInputName, "Input filename (.INP):  ", in, console, name)) {
      files.aborted = true;
      return files;
    }
    if (!HasExtension(name)) name += ".INP";
    files.input = OpenForReading(name);
    if (files.input != nullptr) break;
    console << "Cannot open " << name << '\n';
  }
  files.inputName = ResolveName(name);  // the name of the file read
  for (;;) {
    if (!NextName(command.pendingOutputName, "Output filename (.OUT): ", in, console, name)) {
      std::fclose(files.input);
      files.input = nullptr;
      files.aborted = true;
      return files;
    }
    if (!HasExtension(name)) name += ".OUT";
    if (name != files.inputName) files.output = CreateForWriting(name, files.inputName);
    if (files.output != nullptr) break;
    console << "Cannot create " << name << '\n';
  }
  files.outputName = ResolveName(name);
  if (!command.options.quiet) {
    console << "Input filename:  " << files.inputName << '\n'
            << "Output filename: " << files.outputName << '\n';
  }
  return files;
}

}  // namespace shell
