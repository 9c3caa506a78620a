#include "shell/command_line.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "shell/file_names.h"
#include "shell/text.h"

namespace shell {
namespace fs = std::filesystem;
namespace {

enum class For { Orax, Zilog, Both };

bool Serves(For who, Notation notation) {
  return who == For::Both || (who == For::Orax) == (notation == Notation::Orax);
}

// The DOS options: a slash and a letter, in any case, standing alone, joined
// (/I/S) or at the end of a name (PROG/S).
struct SlashOption {
  char letter;  // upper case
  For who;
  bool RunOptions::*flag;
};

constexpr SlashOption kSlashOptions[] = {
    {'D', For::Both, &RunOptions::echoLines},
    {'I', For::Orax, &RunOptions::includeInserts},
    {'S', For::Orax, &RunOptions::stAssembler},
    {'E', For::Orax, &RunOptions::noEndLine},
    {'N', For::Zilog, &RunOptions::noDataSize},
    {'Q', For::Both, &RunOptions::quiet},
};

// The options that begin with a dash. Those without a flag are taken by the
// main routine before the scan (help and version) or take the next argument.
struct DashOption {
  std::string_view spelling;
  For who;
  bool RunOptions::*flag;
};

constexpr DashOption kDashOptions[] = {
    {"-q", For::Both, &RunOptions::quiet},
    {"-Q", For::Both, &RunOptions::quiet},
    {"-f", For::Both, &RunOptions::force},
    {"--force", For::Both, &RunOptions::force},
    {"--strict", For::Zilog, &RunOptions::strict},
    {"-h", For::Both, nullptr},
    {"--help", For::Both, nullptr},
    {"--version", For::Both, nullptr},
};

constexpr std::string_view kOutputFolderOptions[] = {"-o", "--output-dir"};
constexpr std::string_view kDialectOption = "--dialect";

// The dialect of a --dialect argument, any case; false when there is none of
// that name.
bool TakeDialect(std::string_view name, RunOptions& options) {
  for (const DialectName& row : kDialectNames) {
    bool same = row.name.size() == name.size();
    for (std::size_t i = 0; same && i < name.size(); ++i)
      same = ToUpper(row.name[i]) == ToUpper(name[i]);
    if (!same) continue;
    options.dialect = row.dialect;
    return true;
  }
  return false;
}

std::string UnknownDialect(std::string_view name) {
  std::string message = "unknown dialect \"" + std::string(name) + "\" (dialects:";
  for (const DialectName& row : kDialectNames) message.append(" ").append(row.name);
  return message + ")";
}

const SlashOption* FindSlashOption(Notation notation, char letter) {
  for (const SlashOption& row : kSlashOptions)
    if (row.letter == ToUpper(letter) && Serves(row.who, notation)) return &row;
  return nullptr;
}

// An argument made of slash-letter pairs only (/I, /i/E) is a group of
// options; any other argument that begins with a slash is a path.
bool IsOptionGroup(std::string_view argument) {
  if (argument.size() < 2 || argument.size() % 2 != 0) return false;
  for (std::size_t at = 0; at < argument.size(); at += 2)
    if (argument[at] != '/' || argument[at + 1] == '/') return false;
  return true;
}

// Options glued to the end of a name are peeled off it, each once, as long
// as the name ends with one: PROG/I/S is PROG with /I and /S, while /S
// inside a path such as ../src/x.asm stays in the name.
void PeelOptions(Notation notation, std::string& name, RunOptions& options) {
  std::string peeled;
  while (name.size() > 2 && name[name.size() - 2] == '/') {
    const char letter = ToUpper(name.back());
    const SlashOption* row = FindSlashOption(notation, letter);
    if (row == nullptr || peeled.find(letter) != std::string::npos) break;
    options.*row->flag = true;
    peeled += letter;
    name.resize(name.size() - 2);
  }
}

std::string UnknownOption(std::string_view option) {
  return "unknown option " + std::string(option);
}

// Takes one argument that begins with a dash; false when it is unknown.
bool TakeDashOption(Notation notation, std::string_view argument, RunOptions& options) {
  for (const DashOption& row : kDashOptions) {
    if (row.spelling != argument || !Serves(row.who, notation)) continue;
    if (row.flag != nullptr) options.*row.flag = true;
    return true;
  }
  return false;
}

bool IsOutputFolderOption(std::string_view argument) {
  for (std::string_view spelling : kOutputFolderOptions)
    if (argument == spelling) return true;
  return false;
}

// The last component of a path: where an extension would stand.
std::size_t LastComponentStart(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  return slash == std::string_view::npos ? 0 : slash + 1;
}

// The names of the single form: input and output, or one of them made.
void SetPendingNames(Notation notation, CommandText& command) {
  const std::size_t most = 2;
  if (command.names.size() > most) {
    std::string extra;
    for (std::size_t i = most; i < command.names.size(); ++i)
      extra.append(extra.empty() ? "" : " ").append(command.names[i]);
    command.usageError = "too many file names (" + extra +
                         "); -o DIR translates several files into the folder DIR";
    return;
  }
  if (!command.names.empty()) command.pendingInputName = command.names[0];
  if (command.names.size() > 1) {
    command.pendingOutputName = command.names[1];
  } else if (command.pendingInputName == kStandardStream) {
    command.pendingOutputName = kStandardStream;  // a filter: standard input to standard output
  } else if (notation == Notation::Orax && !command.pendingInputName.empty()) {
    command.pendingOutputName = MadeOutputName(command.pendingInputName);
  }
}

// The names of standard output as a file.
constexpr std::string_view kStandardOutputFiles[] = {"/dev/stdout", "/dev/fd/1",
                                                     "/proc/self/fd/1"};

}  // namespace

bool NamesStandardOutput(std::string_view name) {
  if (name == kStandardStream) return true;
  for (std::string_view file : kStandardOutputFiles)
    if (name == file) return true;
  return false;
}

std::string MadeOutputName(std::string_view inputName) {
  const std::size_t start = LastComponentStart(inputName);
  const std::string_view stem = inputName.substr(0, inputName.find('.', start));
  if (stem.size() == start) return {};
  return std::string(stem) + ".OUT";
}

CommandText ScanCommandLine(Notation notation, std::span<const char* const> parameters) {
  CommandText command;
  RunOptions& options = command.options;
  bool namesOnly = false;  // behind "--" every argument is a name
  for (std::size_t i = 0; i < parameters.size(); ++i) {
    std::string argument = parameters[i];
    if (namesOnly || argument == kStandardStream) {
      command.names.push_back(argument);
    } else if (argument == "--") {
      namesOnly = true;
    } else if (IsOutputFolderOption(argument)) {
      if (i + 1 == parameters.size() || std::string_view(parameters[i + 1]).empty()) {
        command.usageError = argument + " needs the name of a folder";
        return command;
      }
      command.outputFolder = parameters[++i];
      command.batch = true;
    } else if (argument == kDialectOption || argument.starts_with("--dialect=")) {
      std::string_view name;
      if (argument.size() > kDialectOption.size()) {
        name = std::string_view(argument).substr(kDialectOption.size() + 1);
      } else if (i + 1 < parameters.size()) {
        name = parameters[++i];
      }
      if (name.empty()) {
        command.usageError = "--dialect needs a dialect name (zilog or asl)";
        return command;
      }
      if (!TakeDialect(name, options)) {
        command.usageError = UnknownDialect(name);
        return command;
      }
    } else if (argument.starts_with('-')) {
      if (!TakeDashOption(notation, argument, options)) {
        command.usageError = UnknownOption(argument);
        return command;
      }
    } else if (IsOptionGroup(argument)) {
      for (std::size_t at = 0; at < argument.size(); at += 2) {
        if (argument[at + 1] == '?') continue;  // help, taken by the main routine
        const SlashOption* row = FindSlashOption(notation, argument[at + 1]);
        if (row == nullptr) {
          command.usageError = UnknownOption(argument.substr(at, 2));
          return command;
        }
        options.*row->flag = true;
      }
    } else if (!argument.empty()) {
      PeelOptions(notation, argument, options);
      command.names.push_back(argument);
    }
  }
  if (options.stAssembler) options.commentChar = '!';
  if (options.noDataSize) {
    options.byteSizeSuffix.clear();
    options.wordSizeSuffix.assign(1, 'W');
  }
  if (!command.batch) {
    SetPendingNames(notation, command);
  } else if (command.names.empty()) {
    command.usageError = "no input file names for the folder " + command.outputFolder;
  } else {
    for (const std::string& name : command.names)
      if (name == kStandardStream)
        command.usageError = "- (standard input) cannot be translated into a folder";
  }
  return command;
}

namespace {

bool ReadAnswer(std::istream& in, std::string& answer) {
  answer.clear();
  if (!std::getline(in, answer)) return false;
  if (!answer.empty() && answer.back() == '\r') answer.pop_back();
  return !answer.empty();
}

// Why a name cannot be used: what failed, why, and the exit code.
struct Problem {
  std::string_view verb;  // "cannot open", "cannot create", "not replaced"
  std::string reason;
  int exitCode = 0;
  explicit operator bool() const { return exitCode != 0; }
};

Problem SystemProblem(std::string_view verb, int errorCode) {
  return {verb, std::strerror(errorCode != 0 ? errorCode : EIO), kFileFailure};
}

void ShowUsageProblem(const Dialogue& dialogue, const Problem& problem) {
  dialogue.errors << dialogue.program << ": error: " << problem.reason << '\n';
}

// The pending name (once), or at a terminal the answer to the prompt.
// False when there is none: the answer was empty, or nobody can be asked.
bool NextName(std::string& pending, const char* prompt, const char* missing,
              const Dialogue& dialogue, std::string& name, Problem& problem) {
  problem = {};
  if (!pending.empty()) {
    name = std::move(pending);
    pending.clear();
    return true;
  }
  if (!dialogue.askForNames) {
    problem = {{}, missing, kUsageFailure};
    return false;
  }
  dialogue.console << prompt << std::flush;
  return ReadAnswer(dialogue.in, name);
}

// Opens the input at path; the problem when that fails.
Problem OpenInput(const std::string& path, std::FILE*& file) {
  std::error_code ec;
  if (fs::is_directory(path, ec)) return SystemProblem("cannot open", EISDIR);
  errno = 0;
  file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return SystemProblem("cannot open", errno);
  return {};
}

// Creates the output at path unless it is a folder, the input, or a file
// that these programs did not write (without --force).
Problem CreateOutput(const std::string& path, const OpenedFiles& files, bool force,
                     std::FILE*& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return SystemProblem("cannot create", EISDIR);
  if (fs::exists(status) && files.input != stdin &&
      fs::equivalent(path, files.inputName, ec))
    return {"cannot create", "it is the input file", kUsageFailure};
  // An empty file holds nothing to lose.
  if (fs::is_regular_file(status) && !force && fs::file_size(path, ec) != 0 &&
      !WrittenByTranslator(path))
    return {"not replaced", "not written by ORAX_Z8 or Z8_ORAX (-f replaces it)", kUsageFailure};
  errno = 0;
  file = std::fopen(path.c_str(), "wb");
  if (file == nullptr) return SystemProblem("cannot create", errno);
  return {};
}

// Shows the problem: at a terminal on the console before the next prompt,
// otherwise on the error stream, where it ends the set-up.
void Show(const Dialogue& dialogue, std::string_view consoleText, const std::string& name,
          const Problem& problem) {
  if (dialogue.askForNames)
    dialogue.console << consoleText << name << ": " << problem.reason << '\n';
  else
    dialogue.errors << name << ": error: " << problem.verb << ": " << problem.reason << '\n';
}

struct Prompt {
  const char* text;         // asks for the name at a terminal
  const char* missing;      // the problem when nobody can be asked
  std::string_view cannot;  // in front of the name that failed, at a terminal
};

constexpr Prompt kInputPrompt{"Input filename (.INP):  ", "no input file name given",
                              "Cannot open "};
constexpr Prompt kOutputPrompt{"Output filename (.OUT): ", "no output file name given",
                               "Cannot create "};

// Takes names until open(name, shownName) opens one: the pending name, then
// at a terminal the answers to the prompt. False when none opened; then
// files tells whether the user gave up or why the set-up failed.
template <typename Open>
bool OpenNamedFile(std::string& pending, const Prompt& prompt, const Dialogue& dialogue,
                   OpenedFiles& files, Open open) {
  std::string name, shown;
  for (;;) {
    Problem problem;
    if (!NextName(pending, prompt.text, prompt.missing, dialogue, name, problem)) {
      if (problem) ShowUsageProblem(dialogue, problem);
      files.aborted = !problem;
      files.failure = problem.exitCode;
      return false;
    }
    problem = open(name, shown);
    if (!problem) return true;
    Show(dialogue, prompt.cannot, shown, problem);
    if (!dialogue.askForNames) {
      files.failure = problem.exitCode;
      return false;
    }
  }
}

}  // namespace

OpenedFiles OpenFiles(CommandText& command, const Dialogue& dialogue) {
  OpenedFiles files;
  const auto openInput = [&files](const std::string& name, std::string& shown) -> Problem {
    if (name == kStandardStream) {
      files.input = stdin;
      shown = files.inputName = kStandardInputName;
      return {};
    }
    shown = files.inputName = InputPath(name, ".INP");
    return OpenInput(files.inputName, files.input);
  };
  const auto openOutput = [&](const std::string& name, std::string& shown) -> Problem {
    if (NamesStandardOutput(name)) {
      files.output = stdout;
      shown = files.outputName = kStandardOutputName;
      return {};
    }
    shown = OutputPath(name, ".OUT");
    const Problem problem = CreateOutput(shown, files, command.options.force, files.output);
    if (problem) return problem;
    files.outputName = shown;
    std::error_code ec;
    if (fs::is_regular_file(shown, ec)) files.outputPath = shown;
    return {};
  };
  if (!OpenNamedFile(command.pendingInputName, kInputPrompt, dialogue, files, openInput))
    return files;
  if (!OpenNamedFile(command.pendingOutputName, kOutputPrompt, dialogue, files, openOutput)) {
    if (files.input != stdin) std::fclose(files.input);
    files.input = nullptr;
    return files;
  }
  if (!command.options.quiet) {
    dialogue.console << "Input filename:  " << files.inputName << '\n'
                     << "Output filename: " << files.outputName << '\n';
  }
  return files;
}

}  // namespace shell
