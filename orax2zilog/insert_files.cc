#include "orax2zilog/insert_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <system_error>

#include "orax2zilog/cpu_lines.h"
#include "shell/file_names.h"
#include "shell/text.h"

namespace orax2zilog {
namespace {

using shell::ErrorNumber;
namespace fs = std::filesystem;

// tab INCLUDE tab "NAME"; a dialect that separates folders with "/" gets
// them so.
void WriteInclude(OraxToZilog& tr, std::string_view name) {
  tr.out.Write("\tINCLUDE\t\"");
  if (tr.directives.slashInPaths) {
    for (std::size_t slash; (slash = name.find('\\')) != std::string_view::npos;) {
      tr.out.WritePieces({name.substr(0, slash), "/"});
      name.remove_prefix(slash + 1);
    }
  }
  tr.out.Write(name);
  tr.out.Write('"');
}

// The folder of the file that names the insert file: the innermost open
// insert file, or the main input; empty for standard input.
fs::path IncluderFolder(const OraxToZilog& tr) {
  const std::string& includer =
      tr.insertFiles.empty() ? tr.mainSourceName : tr.insertFiles.back().reader.Name();
  std::error_code ec;
  if (includer.empty() || !fs::is_regular_file(includer, ec)) return {};
  return fs::path(includer).parent_path();
}

// A name from the root (/LIB/IO.ASM, or \LIB\IO.ASM as DOS writes it) is
// looked up there only.
bool FromTheRoot(std::string_view name) {
  return !name.empty() && (name.front() == '/' || name.front() == '\\');
}

// Where an insert file is: beside the file that names it, then in the
// current folder, then in each -I folder in the order given; each name is
// looked up ignoring case. The first place that holds it, or nothing.
std::optional<std::string> FindInsertFile(const OraxToZilog& tr, std::string_view name) {
  const auto existing = [](const fs::path& candidate) -> std::optional<std::string> {
    const std::string path = shell::ResolveName(candidate.string());
    std::error_code ec;
    if (fs::exists(fs::status(path, ec))) return path;
    return std::nullopt;
  };
  const fs::path written{std::string(name)};
  if (FromTheRoot(name)) return existing(written);
  if (const fs::path folder = IncluderFolder(tr); !folder.empty())
    if (auto path = existing(folder / written)) return path;
  if (auto path = existing(written)) return path;
  for (const std::string& folder : tr.options.includeFolders)
    if (auto path = existing(fs::path(folder) / written)) return path;
  return std::nullopt;
}

// The places FindInsertFile looked in, for the report when none holds the file.
std::string PlacesLookedIn(const OraxToZilog& tr, std::string_view name) {
  std::string places = "no " + std::string(name);
  if (FromTheRoot(name)) return places;
  places += " in ";
  const fs::path folder = IncluderFolder(tr);
  const auto add = [&places](std::string_view where) {
    if (!places.ends_with(" in ")) places += ", ";
    places += where;
  };
  if (!folder.empty()) add(folder.string() + "/");
  add("the current folder");
  for (const std::string& include : tr.options.includeFolders) add(include + "/");
  return places;
}

// Only a regular file other than the output can be read as an insert file:
// a directory, a device or a pipe could block the run or never end.
std::optional<ErrorNumber> ProblemWithInsert(const std::string& path,
                                             const shell::FileIdentity& output) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  if (ec || !fs::exists(status)) return ErrorNumber::CannotOpenSource;
  if (fs::is_directory(status)) return ErrorNumber::SourceIsADirectory;
  if (!fs::is_regular_file(status)) return ErrorNumber::SourceIsNotARegularFile;
  if (shell::IdentityOf(path).SameAs(output)) return ErrorNumber::SourceIsTheOutput;
  return std::nullopt;
}

// True when the insert file at path is the main input or one of the insert
// files open: reading it would insert it again and again.
bool InsertsItself(const OraxToZilog& tr, const std::string& path) {
  const shell::FileIdentity identity = shell::IdentityOf(path);
  if (identity.SameAs(shell::IdentityOf(tr.mainSourceName))) return true;
  for (const OraxToZilog::InsertFile& open : tr.insertFiles)
    if (identity.SameAs(shell::IdentityOf(open.reader.Name()))) return true;
  return false;
}

// True when the insert file of that name is one of the insert files held in
// memory that are open: they are told apart by name.
bool InsertsItselfInMemory(const OraxToZilog& tr, std::string_view name) {
  for (const OraxToZilog::InsertFile& open : tr.insertFiles)
    if (open.name == name) return true;
  return false;
}

// Under /I: the console line "Insert NAME " that " eof" ends when the file is
// exhausted, the directive as a comment, and the file opened for the driver.
void OpenInsertFile(OraxToZilog& tr, const std::string& name) {
  if (!tr.options.quiet) {
    tr.errors.NewConsoleLine();
    tr.errors.WriteConsole("Insert ");
    tr.errors.WriteConsole(name);
    tr.errors.WriteConsole(" ");
  }
  tr.out.Write(tr.options.commentChar);
  WriteInclude(tr, name);
  // These errors are fatal: the report writes the error lines and the run stops.
  if (tr.insertFiles.size() >= OraxToZilog::kMaxInsertDepth)
    return tr.line.ReportErrorWith(ErrorNumber::TooManyNestedIns,
                                   name + ": " + std::to_string(OraxToZilog::kMaxInsertDepth) +
                                       " insert files are open already");
  if (tr.readInsert) {  // insert files held in memory
    const std::optional<std::string_view> text = tr.readInsert(name);
    if (!text) return tr.line.ReportErrorWith(ErrorNumber::CannotOpenSource, name);
    if (InsertsItselfInMemory(tr, name))
      return tr.line.ReportErrorWith(ErrorNumber::InsertInsertsItself, name);
    tr.insertFiles.emplace_back(*text, name);
    tr.insertOpen = true;
    return;
  }
  const std::optional<std::string> path = FindInsertFile(tr, name);
  if (!path) return tr.line.ReportErrorWith(ErrorNumber::CannotOpenSource, PlacesLookedIn(tr, name));
  if (const std::optional<ErrorNumber> problem = ProblemWithInsert(*path, tr.outputIdentity))
    return tr.line.ReportErrorWith(*problem, *path);
  if (InsertsItself(tr, *path)) return tr.line.ReportErrorWith(ErrorNumber::InsertInsertsItself, *path);
  errno = 0;
  std::FILE* file = std::fopen(path->c_str(), "rb");
  if (file == nullptr)
    return tr.line.ReportErrorWith(ErrorNumber::CannotOpenSource,
                                   *path + ": " + std::strerror(errno != 0 ? errno : EIO));
  tr.insertFiles.emplace_back(file, *path, tr.errors, name);
  tr.insertOpen = true;
}

bool AllLettersSmall(std::string_view text) {
  const auto small = [](char c) { return c >= 'a' && c <= 'z'; };
  return std::any_of(text.begin(), text.end(), small) &&
         std::none_of(text.begin(), text.end(), shell::IsLetter);
}

}  // namespace

shell::LineReader& InnermostInsertFile(OraxToZilog& tr) { return tr.insertFiles.back().reader; }

void CloseInnermostInsert(OraxToZilog& tr) {
  if (tr.insertFiles.empty()) return;
  OraxToZilog::InsertFile& innermost = tr.insertFiles.back();
  if (!innermost.reader.Close()) tr.errors.console << "Cannot close insert\n";
  // Reports at the end of the input name the file of the last line read.
  if (tr.errors.sourceName.data() == innermost.reader.Name().data()) {
    tr.closedInsertName = innermost.reader.Name();
    tr.errors.sourceName = tr.closedInsertName;
  }
  tr.insertFiles.pop_back();
  tr.insertOpen = !tr.insertFiles.empty();
}

// The console line of each insert file ends with " eof"; when other lines
// came between (errors, a nested insert file), the name comes first again.
void EndExhaustedInsertFiles(OraxToZilog& tr) {
  while (tr.insertOpen && tr.insertFiles.back().reader.AtEnd()) {
    if (!tr.options.quiet) {
      if (tr.errors.consoleAtLineStart) tr.errors.console << tr.insertFiles.back().name;
      tr.errors.console << " eof\n";
      tr.errors.consoleAtLineStart = true;
    }
    CloseInnermostInsert(tr);
  }
}

// The name is taken as written, its letter case and path kept, without the
// double quotes around it; without a dot it gets the extension ".ASM", or
// ".asm" when its letters are all small.
void TranslateInsert(OraxToZilog& tr) {
  shell::OraxLine& line = tr.line;
  const int before = line.scanPos;
  line.CollectOperand(true);
  std::string name(line.Text().substr(static_cast<std::size_t>(before - 1),
                                      static_cast<std::size_t>(line.scanPos - before)));
  shell::TrimBlanks(name, true);
  if (name.size() >= 2 && name.front() == '"' && name.back() == '"') {
    name.pop_back();
    name.erase(0, 1);
  }
  // A double quote left in the name opens a string that is not closed on
  // the line: the name would be a guess.
  if (const std::size_t quote = line.Text().find('"', static_cast<std::size_t>(before - 1));
      name.find('"') != std::string::npos && quote != std::string_view::npos)
    line.ReportErrorAt(ErrorNumber::MissingSecondQuote, static_cast<int>(quote) + 1);
  if (name.find('.') == std::string::npos) {
    name.append(AllLettersSmall(name) ? ".asm" : ".ASM");
  }
  if (tr.options.includeInserts) return OpenInsertFile(tr, name);
  WriteInclude(tr, name);
  // An insert file translated by itself may use any control register: a
  // dialect that defines them defines them all at the end of the main file.
  NoteEveryControlRegister(tr);
}

}  // namespace orax2zilog
