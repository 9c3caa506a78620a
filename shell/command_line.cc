#include "shell/command_line.h"

#include "shell/file_names.h"
#include "shell/text.h"

namespace shell {
namespace {

struct OptionRow {
  char letter;
  Notation notation;
  bool RunOptions::*flag;
};

// Searched in this order; each option is taken once.
constexpr OptionRow kOptions[] = {
    {'D', Notation::Orax, &RunOptions::echoLines},
    {'I', Notation::Orax, &RunOptions::includeInserts},
    {'S', Notation::Orax, &RunOptions::stAssembler},
    {'D', Notation::Zilog, &RunOptions::echoLines},
    {'N', Notation::Zilog, &RunOptions::noDataSize},
};

// An option counts only where its two characters end a word (a blank follows
// them), so that "/S" inside a path such as ../src/x.asm stays in the name.
// Options are peeled off the end of a word until none is left there.
void TakeOptions(Notation notation, std::string& text, RunOptions& options) {
  for (bool found = true; found;) {
    found = false;
    for (const OptionRow& row : kOptions) {
      if (row.notation != notation || options.*row.flag) continue;
      const char option[] = {'/', row.letter, ' ', '\0'};
      const std::size_t at = text.find(option);
      if (at == std::string::npos) continue;
      text.erase(at, 2);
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
  UpperCase(name);
  return true;
}

}  // namespace

CommandText ScanCommandLine(Notation notation, std::span<const char* const> parameters) {
  CommandText command;
  std::string text;
  for (const char* parameter : parameters) {
    text += parameter;
    text += ' ';
  }
  UpperCase(text);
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
    if (orax) command.pendingOutputName = text.substr(0, text.find('.'));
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
    if (name.find('.') == std::string::npos) name += ".INP";
    files.input = OpenForReading(name);
    if (files.input != nullptr) break;
    console << "Cannot open " << name << '\n';
  }
  files.inputName = name;
  for (;;) {
    if (!NextName(command.pendingOutputName, "Output filename (.OUT): ", in, console, name)) {
      std::fclose(files.input);
      files.input = nullptr;
      files.aborted = true;
      return files;
    }
    if (name.find('.') == std::string::npos) name += ".OUT";
    if (name != files.inputName) files.output = CreateForWriting(name, files.inputName);
    if (files.output != nullptr) break;
    console << "Cannot create " << name << '\n';
  }
  files.outputName = name;
  console << "Input filename:  " << files.inputName << '\n'
          << "Output filename: " << files.outputName << '\n';
  return files;
}

}  // namespace shell
