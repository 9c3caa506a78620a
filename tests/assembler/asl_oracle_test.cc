// Every snippet of the asl oracle (../shared/asl-oracle: 3000 sources and
// what the Macro Assembler AS made of them), read by the asl reader and
// assembled with kAslRules. An `ok` row must assemble to its bytes (the
// image from `start` to the highest address, gaps 00); an `error` row must
// give an error. A row that selects a processor other than a Z8 may give
// an error instead of that family's bytes, and a row whose bytes asl's
// own warning says carry no meaning need only assemble. The snippets that do not agree
// yet are listed in asl_oracle_pending.tsv with the reason; a listed
// snippet that agrees fails too, so that the list only shrinks. With
// ASL_ORACLE_PENDING_OUT=path the test writes the list it would accept,
// the reasons of the listed snippets kept.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/notation_rules.h"
#include "assembler/read_asl.h"
#include "assembler/source_files.h"

namespace assembler {
namespace {

namespace fs = std::filesystem;

const fs::path kOracle = fs::path(TESTS_SOURCE_DIR) / ".." / ".." / "shared" / "asl-oracle";
const fs::path kPending = fs::path(TESTS_SOURCE_DIR) / "assembler" / "asl_oracle_pending.tsv";

// The processors of other families some rows select (06, 19).
constexpr std::string_view kForeignProcessors[] = {"z88c00", "ez8", "z8f0113", "z80", "8051"};

struct Row {
  std::string file, status, start, bytes, message, note;
};

// asl warns that a `!` address outside the assumed working-register block
// "might not be addressable" and writes a register number that does not
// follow from the address: such a row says only that the line assembles.
bool BytesWithoutMeaning(const Row& row) {
  return row.message.rfind("warning: page might not be addressable", 0) == 0;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::string field;
  std::istringstream in(line);
  while (std::getline(in, field, '\t')) fields.push_back(field);
  return fields;
}

std::vector<Row> Results(const fs::path& group) {
  std::vector<Row> rows;
  std::ifstream in(group / "results.tsv");
  std::string line;
  std::getline(in, line);  // the header
  while (std::getline(in, line)) {
    const std::vector<std::string> f = Fields(line);
    if (f.size() >= 9) rows.push_back({f[0], f[1], f[2], f[3], f[7], f[8]});
  }
  return rows;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

bool SelectsForeignProcessor(const std::string& source) {
  std::istringstream in(Lower(source));
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    std::string word, name;
    words >> word >> name;
    if (word != "cpu") continue;
    for (const std::string_view foreign : kForeignProcessors)
      if (name == foreign) return true;
  }
  return false;
}

// The code image from start to the highest address, gaps 00, in hex.
std::string ImageHex(const CodeImage& image, std::string_view start) {
  if (image.Empty()) return "-";
  const auto first = static_cast<std::uint16_t>(std::stoul(std::string(start == "-" ? "0" : start), nullptr, 16));
  std::string hex;
  char digits[3];
  for (std::uint32_t a = std::min<std::uint32_t>(first, *image.Lowest()); a <= *image.Highest(); ++a) {
    std::snprintf(digits, sizeof digits, "%02X", image.At(static_cast<std::uint16_t>(a)));
    hex += digits;
  }
  return hex;
}

// What went wrong first, for the report.
std::string FirstError(const Program& program, const Assembly& out) {
  for (std::size_t i = 0; i < out.statements.size(); ++i) {
    const StatementError& error = out.statements[i].error;
    if (!error.Failed()) continue;
    const Statement& statement = program.Statements()[i];
    std::string text = "line " + std::to_string(statement.line) + ": " + std::string(error.Text());
    if (error.kind == StatementError::Kind::Unreadable) text += " (" + std::string(program.Name(statement)) + ")";
    return text;
  }
  return out.settled ? "" : std::string(out.SettleText());
}

std::map<std::string, std::string> PendingList() {
  std::map<std::string, std::string> pending;
  std::ifstream in(kPending);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    const std::vector<std::string> f = Fields(line);
    pending[f[0]] = f.size() > 1 ? f[1] : "";
  }
  return pending;
}

TEST(AslOracle, EverySnippetAgreesOrIsPending) {
  if (!fs::is_directory(kOracle)) GTEST_SKIP() << "no asl oracle at " << kOracle;
  const std::map<std::string, std::string> pending = PendingList();
  std::vector<fs::path> groups;
  for (const fs::directory_entry& entry : fs::directory_iterator(kOracle))
    if (entry.is_directory() && fs::exists(entry.path() / "results.tsv")) groups.push_back(entry.path());
  std::sort(groups.begin(), groups.end());
  AslReader reader;
  Program program;
  auto out = std::make_unique<Assembly>();
  std::size_t agreeing = 0, total = 0;
  std::ostringstream summary, disagreeing;
  for (const fs::path& group : groups) {
    const std::string name = group.filename().string();
    std::size_t groupAgreeing = 0, groupTotal = 0;
    FileSystemSources files;
    for (const Row& row : Results(group)) {
      const fs::path path = group / row.file;
      const std::string source = ReadAll(path);
      reader.Read(source, path.string(), &files, program);
      Assemble(program, kAslRules, *out, &reader.Functions());
      const bool failed = out->errors != 0 || !out->settled;
      const std::string image = ImageHex(out->image, row.start);
      std::string why;
      if (row.status == "ok") {
        if (failed && !SelectsForeignProcessor(source)) why = "error: " + FirstError(program, *out);
        else if (!failed && image != row.bytes && !BytesWithoutMeaning(row)) why = "bytes " + image + " for " + row.bytes;
      } else if (!failed) {
        why = "no error, bytes " + image;
      }
      const std::string key = name + "/" + row.file;
      const bool listed = pending.count(key) != 0;
      ++total;
      ++groupTotal;
      if (why.empty()) {
        ++agreeing;
        ++groupAgreeing;
        if (listed) ADD_FAILURE() << key << " (" << row.note << ") agrees now: take it off " << kPending.filename();
      } else {
        // A listed snippet keeps its reason; a new one gets what it tests and gives.
        disagreeing << key << '\t' << (listed ? pending.at(key) : row.note + ": " + why) << '\n';
        if (!listed) ADD_FAILURE() << key << " (" << row.note << "): " << why;
      }
    }
    summary << "  " << name << ": " << groupAgreeing << "/" << groupTotal << '\n';
  }
  std::cout << "asl oracle: " << agreeing << "/" << total << " snippets agree\n" << summary.str();
  if (const char* write = std::getenv("ASL_ORACLE_PENDING_OUT")) {
    std::ofstream list(write);
    list << "# asl-oracle snippets the asl reader does not agree with yet: group/file, why (then what it gives)\n"
         << disagreeing.str();
  }
}

}  // namespace
}  // namespace assembler
