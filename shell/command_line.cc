#include "shell/command_line.h"

#include <optional>

#include "shell/text.h"

namespace shell {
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
  bool value = true;  // what the option sets the flag to
};

constexpr DashOption kDashOptions[] = {
    {"-q", For::Both, &RunOptions::quiet},
    {"-Q", For::Both, &RunOptions::quiet},
    {"-f", For::Both, &RunOptions::force},
    {"--force", For::Both, &RunOptions::force},
    {"--no-backup", For::Both, &RunOptions::noBackup},
    {"--strict", For::Zilog, &RunOptions::strict},
    {"--verify", For::Both, &RunOptions::noVerify, false},
    {"--no-verify", For::Both, &RunOptions::noVerify},
    {"-h", For::Both, nullptr},
    {"--help", For::Both, nullptr},
    {"--version", For::Both, nullptr},
};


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
// inside a path such as ../src/x.asm stays in the name. A path can end like
// that too (build/s), so the user is told how the name was read.
void PeelOptions(Notation notation, std::string& name, CommandText& command) {
  const std::string written = name;
  std::string peeled;
  while (name.size() > 2 && name[name.size() - 2] == '/') {
    const char letter = ToUpper(name.back());
    const SlashOption* row = FindSlashOption(notation, letter);
    if (row == nullptr || peeled.find(letter) != std::string::npos) break;
    command.options.*row->flag = true;
    peeled.insert(peeled.begin(), letter);
    name.resize(name.size() - 2);
  }
  if (peeled.empty()) return;
  std::string options;
  for (const char letter : peeled) options.append(options.empty() ? "/" : " /").append(1, letter);
  command.notes.push_back(written + " is read as the name " + name + " with the option" +
                          (peeled.size() > 1 ? "s " : " ") + options + "; to name the path " +
                          written + ", write -- in front of the file names");
}

std::string UnknownOption(std::string_view option) {
  return "unknown option " + std::string(option);
}

// Takes one argument that begins with a dash; false when it is unknown.
bool TakeDashOption(Notation notation, std::string_view argument, RunOptions& options) {
  for (const DashOption& row : kDashOptions) {
    if (row.spelling != argument || !Serves(row.who, notation)) continue;
    if (row.flag != nullptr) options.*row.flag = row.value;
    return true;
  }
  return false;
}

// The options that take a value: the next argument, or behind "=" in the
// long spellings (--dialect=asl). Each sets what it names, or says why the
// value cannot be used.
struct ValueOption {
  std::string_view spelling;
  For who;
  std::string_view what;  // the value, as the message about a missing one names it
  bool (*take)(std::string_view value, std::span<const DialectInfo> dialects, CommandText& command);
  bool namesDialect = false;  // the message about a missing value lists the dialects
};

bool TakeOutputFolder(std::string_view value, std::span<const DialectInfo>, CommandText& command) {
  command.outputFolder = value;
  command.batch = true;
  return true;
}

bool TakeHexFile(std::string_view value, std::span<const DialectInfo>, CommandText& command) {
  command.options.hexFile = value;
  return true;
}

bool TakeIncludeFolder(std::string_view value, std::span<const DialectInfo>,
                       CommandText& command) {
  command.options.includeFolders.emplace_back(value);
  return true;
}

// The dialect of a --dialect argument, in any letter case.
bool TakeDialect(std::string_view value, std::span<const DialectInfo> dialects,
                 CommandText& command) {
  if (const DialectInfo* info = FindDialectInfo(dialects, value)) {
    command.options.dialect = info->name;
    return true;
  }
  command.usageError = "unknown dialect \"" + std::string(value) + "\" (dialects: ";
  AppendDialectNames(dialects, command.usageError);
  command.usageError += ")";
  return false;
}

constexpr ValueOption kValueOptions[] = {
    {"-o", For::Both, "the name of a folder", TakeOutputFolder},
    {"--output-dir", For::Both, "the name of a folder", TakeOutputFolder},
    {"-I", For::Both, "the name of a folder", TakeIncludeFolder},
    {"--include-dir", For::Both, "the name of a folder", TakeIncludeFolder},
    {"--hex", For::Both, "the name of a file", TakeHexFile},
    {"--dialect", For::Both, "a dialect name", TakeDialect, true},
};

// The row of a value option and where its value stands: behind "=" in the
// argument (inline), or in the next argument.
const ValueOption* FindValueOption(Notation notation, std::string_view argument,
                                   std::optional<std::string_view>& inlineValue) {
  for (const ValueOption& row : kValueOptions) {
    if (!Serves(row.who, notation) || !argument.starts_with(row.spelling)) continue;
    const std::string_view rest = argument.substr(row.spelling.size());
    if (rest.empty()) return &row;
    if (row.spelling.starts_with("--") && rest.front() == '=') {
      inlineValue = rest.substr(1);
      return &row;
    }
  }
  return nullptr;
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
  const std::size_t dot = inputName.rfind('.');
  const std::string_view stem =
      inputName.substr(0, dot != std::string_view::npos && dot >= start ? dot : inputName.size());
  if (stem.size() == start) return {};
  return std::string(stem) + ".OUT";
}

namespace {

// The scan of the parameters, one argument after the other.
struct Scan {
  Notation notation;
  std::span<const DialectInfo> dialects;
  std::span<const char* const> parameters;
  std::size_t next = 0;    // the argument behind the one being taken
  bool namesOnly = false;  // behind "--" every argument is a name
  CommandText command;

  bool Fail(std::string message) {
    command.usageError = std::move(message);
    return false;
  }
};

// Each kind of argument: what it looks like, and how it is taken (false
// when it is wrong, with the message in the scan).
struct ArgumentKind {
  bool (*is)(const Scan& scan, std::string_view argument);
  bool (*take)(Scan& scan, std::string_view argument);
};

bool IsName(const Scan& scan, std::string_view argument) {
  return scan.namesOnly || argument == kStandardStream;
}
bool TakeName(Scan& scan, std::string_view argument) {
  scan.command.names.emplace_back(argument);
  return true;
}

bool IsEndOfOptions(const Scan&, std::string_view argument) { return argument == "--"; }
bool TakeEndOfOptions(Scan& scan, std::string_view) {
  scan.namesOnly = true;
  return true;
}

bool IsValueOption(const Scan& scan, std::string_view argument) {
  std::optional<std::string_view> inlineValue;
  return FindValueOption(scan.notation, argument, inlineValue) != nullptr;
}
bool TakeValueOption(Scan& scan, std::string_view argument) {
  std::optional<std::string_view> inlineValue;
  const ValueOption& row = *FindValueOption(scan.notation, argument, inlineValue);
  std::string_view value;
  if (inlineValue) {
    value = *inlineValue;
  } else if (scan.next < scan.parameters.size()) {
    value = scan.parameters[scan.next++];
  }
  if (value.empty()) {
    std::string message = std::string(row.spelling) + " needs " + std::string(row.what);
    if (row.namesDialect) {
      message += " (";
      AppendDialectNames(scan.dialects, message);
      message += ")";
    }
    return scan.Fail(std::move(message));
  }
  return row.take(value, scan.dialects, scan.command);
}

bool IsDashOption(const Scan&, std::string_view argument) { return argument.starts_with('-'); }
bool TakeDashArgument(Scan& scan, std::string_view argument) {
  return TakeDashOption(scan.notation, argument, scan.command.options) ||
         scan.Fail(UnknownOption(argument));
}

bool IsSlashGroup(const Scan&, std::string_view argument) { return IsOptionGroup(argument); }
bool TakeSlashGroup(Scan& scan, std::string_view argument) {
  for (std::size_t at = 0; at < argument.size(); at += 2) {
    if (argument[at + 1] == '?') continue;  // help, taken by the main routine
    const SlashOption* row = FindSlashOption(scan.notation, argument[at + 1]);
    if (row == nullptr) return scan.Fail(UnknownOption(argument.substr(at, 2)));
    scan.command.options.*row->flag = true;
  }
  return true;
}

bool IsAnything(const Scan&, std::string_view) { return true; }
bool TakeNameWithOptions(Scan& scan, std::string_view argument) {
  if (argument.empty()) return true;  // an empty argument names nothing
  std::string name(argument);
  PeelOptions(scan.notation, name, scan.command);
  scan.command.names.push_back(std::move(name));
  return true;
}

// In this order: the first kind an argument is of takes it.
constexpr ArgumentKind kArgumentKinds[] = {
    {IsName, TakeName},
    {IsEndOfOptions, TakeEndOfOptions},
    {IsValueOption, TakeValueOption},
    {IsDashOption, TakeDashArgument},
    {IsSlashGroup, TakeSlashGroup},
    {IsAnything, TakeNameWithOptions},
};

}  // namespace

CommandText ScanCommandLine(Notation notation, std::span<const DialectInfo> dialects,
                            std::span<const char* const> parameters) {
  Scan scan{notation, dialects, parameters, 0, false, {}};
  while (scan.next < parameters.size()) {
    const std::string_view argument = parameters[scan.next++];
    for (const ArgumentKind& kind : kArgumentKinds) {
      if (!kind.is(scan, argument)) continue;
      if (!kind.take(scan, argument)) return scan.command;
      break;
    }
  }
  CommandText command = std::move(scan.command);
  RunOptions& options = command.options;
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

}  // namespace shell
