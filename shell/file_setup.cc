#include "shell/file_setup.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace shell {
namespace fs = std::filesystem;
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

// Opens the output at path: a device as it is, anything else as a
// temporary file that replaces the target at the end. An existing target
// must not be a folder or the input, and without --force it must be empty
// or begin with one of the program's own headers.
Problem CreateOutput(const std::string& path, const Dialogue& dialogue, const CommandText& command,
                     const OwnOutputs& own, OpenedFiles& files) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (fs::is_directory(status)) return SystemProblem("cannot create", EISDIR);
  if (IdentityOf(path).SameAs(IdentityOf(files.input)))
    return {"cannot create", "it is the input file", kUsageFailure};
  if (fs::exists(status) && !fs::is_regular_file(status)) {  // a device, a pipe
    errno = 0;
    files.output = std::fopen(path.c_str(), "wb");
    if (files.output == nullptr) return SystemProblem("cannot create", errno);
    files.outputIdentity = IdentityOf(files.output);
    return {};
  }
  // An empty file holds nothing to lose. The hint leaves --force out: a
  // file that this program did not write is most often a source, named
  // where an output belongs.
  if (fs::is_regular_file(status) && !command.options.force && fs::file_size(path, ec) != 0 &&
      !FileBeginsWithOneOf(path, own.headers)) {
    if (FileBeginsWithOneOf(path, own.formerHeaders))
      return {"not replaced",
              "not written by this version of " + std::string(dialogue.program) +
                  " (earlier ones wrote no version line, as a source may begin; if it is an "
                  "output of one, remove it first)",
              kUsageFailure};
    return {"not replaced",
            "not written by " + std::string(dialogue.program) +
                (!command.batch && command.names.size() > 1 ? " (several files are translated with -o DIR)" : ""),
            kUsageFailure};
  }
  errno = 0;
  files.output = files.replaced.Create(path);
  if (files.output == nullptr) return SystemProblem("cannot create", errno);
  files.outputIdentity = IdentityOf(files.replaced.Target());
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

void OpenFiles(CommandText& command, const Dialogue& dialogue, const OwnOutputs& own,
               OpenedFiles& files) {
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
      shown = kStandardOutputName;
      // ORAX_Z8 x.asm - >> x.asm would read what it writes.
      if (IdentityOf(stdout).SameAs(IdentityOf(files.input)))
        return {"cannot write", "standard output is the input file", kUsageFailure};
      files.output = stdout;
      files.outputName = shown;
      files.outputIdentity = IdentityOf(stdout);
      return {};
    }
    shown = OutputPath(name, ".OUT");
    const Problem problem = CreateOutput(shown, dialogue, command, own, files);
    if (problem) return problem;
    files.outputName = shown;
    return {};
  };
  if (!OpenNamedFile(command.pendingInputName, kInputPrompt, dialogue, files, openInput)) return;
  if (!OpenNamedFile(command.pendingOutputName, kOutputPrompt, dialogue, files, openOutput)) {
    if (files.input != stdin) std::fclose(files.input);
    files.input = nullptr;
    return;
  }
  if (!command.options.quiet) {
    dialogue.console << "Input filename:  " << files.inputName << '\n'
                     << "Output filename: " << files.outputName << '\n';
  }
}

}  // namespace shell
