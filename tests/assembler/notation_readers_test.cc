// The two readers side by side: one instruction written in ORAX and in the
// maker's notation gives the same bytes; and the project's golden cases,
// the source and its translation each assembled from its own notation,
// give the same code image.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>

#include "assembler/assemble_passes.h"
#include "assembler/notation_rules.h"
#include "assembler/read_maker.h"
#include "assembler/read_orax.h"
#include "tests/support/read_and_assemble.h"

namespace assembler {
namespace {

using Bytes = std::vector<std::uint8_t>;
namespace fs = std::filesystem;

// Both readers are compared with fixed bytes and not just with each other, so a mistake they share
// is still found.
TEST(NotationReaders, SameInstructionSameBytes) {
  // ORAX names the source first, the maker's notation the destination: MOVE R1,R2 and LD R2,R1
  // both give 28 E1, with destination 2 in the opcode and source R1 as E1. Relative jumps count
  // from the next instruction, so a two-byte jump to itself has the distance FEh, which is -2. SL
  // and NEG have no single instruction and become two.
  const struct {
    const char* orax;
    const char* zilog;
    Bytes bytes;
  } cases[] = {
      {"\tMOVE #16'FF,R5", "\tLD R5,#0FFH", {0x5C, 0xFF}},
      {"\tMOVE R1,R2", "\tLD R2,R1", {0x28, 0xE1}},
      {"\tMOVE {R1},R2", "\tLD R2,@R1", {0xE3, 0x21}},
      {"\tMOVE R2,{R1}", "\tLD @R1,R2", {0xF3, 0x12}},
      {"\tMOVE 16'31,16'30", "\tLD 30H,31H", {0xE4, 0x31, 0x30}},
      {"\tMOVE {R5}+16'10,R6", "\tLD R6,10H(R5)", {0xC7, 0x65, 0x10}},
      {"\tMOVE R6,{R5}-2", "\tLD -2(R5),R6", {0xD7, 0x65, 0xFE}},
      {"\tMOVE #16'20,RP", "\tSRP #20H", {0x31, 0x20}},
      {"\tMOVE P^{R2R3},R1", "\tLDC R1,@RR2", {0xC2, 0x12}},
      {"\tMOVE R1,P^{R2R3}", "\tLDC @RR2,R1", {0xD2, 0x12}},
      {"\tMOVE P^{R2R3+},{R1+}", "\tLDCI @R1,@RR2", {0xC3, 0x12}},
      {"\tMOVE {R1+},D^{R2R3+}", "\tLDEI @RR2,@R1", {0x93, 0x12}},
      {"\tMOVE D^{R2R3},R0", "\tLDE R0,@RR2", {0x82, 0x02}},
      {"\tADD {R2},R1", "\tADD R1,@R2", {0x03, 0x12}},
      {"\tADDC #1,16'40", "\tADC 40H,#1", {0x16, 0x40, 0x01}},
      {"\tCOMP #\"A\",R1", "\tCP R1,#'A'", {0xA6, 0xE1, 0x41}},
      {"\tSUBC #1,R3", "\tSBC R3,#1", {0x36, 0xE3, 0x01}},
      {"\tAND R3,R4", "\tAND R4,R3", {0x52, 0x43}},
      {"\tOR {R3},R4", "\tOR R4,@R3", {0x43, 0x43}},
      {"\tXOR #16'0F,R4", "\tXOR R4,#0FH", {0xB6, 0xE4, 0x0F}},
      {"\tSUB R1,R2", "\tSUB R2,R1", {0x22, 0x21}},
      {"\tTEST #16'80,R1", "\tTM R1,#80H", {0x76, 0xE1, 0x80}},
      {"\tTEST #16'80,NOT R1", "\tTCM R1,#80H", {0x66, 0xE1, 0x80}},
      {"\tCLR R1", "\tCLR R1", {0xB0, 0xE1}},
      {"\tNOT {R1}", "\tCOM @R1", {0x61, 0xE1}},
      {"\tASR R1", "\tSRA R1", {0xD0, 0xE1}},
      {"\tDA R1", "\tDA R1", {0x40, 0xE1}},
      {"\tPUSH F", "\tPUSH FLAGS", {0x70, 0xFC}},
      {"\tPOP 16'20", "\tPOP 20H", {0x50, 0x20}},
      {"\tRL R1", "\tRL R1", {0x90, 0xE1}},
      {"\tRLC R1", "\tRLC R1", {0x10, 0xE1}},
      {"\tRR R1", "\tRR R1", {0xE0, 0xE1}},
      {"\tRRC R1", "\tRRC R1", {0xC0, 0xE1}},
      {"\tSWAP R1", "\tSWAP R1", {0xF0, 0xE1}},
      {"\tINC R1", "\tINC R1", {0x1E}},
      {"\tDEC.16 R2R3", "\tDECW RR2", {0x80, 0xE2}},
      {"\tINC.16 {R4}", "\tINCW @R4", {0xA1, 0xE4}},
      {"\tCLRC", "\tRCF", {0xCF}},
      {"\tSETC", "\tSCF", {0xDF}},
      {"\tNOTC", "\tCCF", {0xEF}},
      {"\tIOFF", "\tDI", {0x8F}},
      {"\tION", "\tEI", {0x9F}},
      {"\tRETI", "\tIRET", {0xBF}},
      {"\tRET", "\tRET", {0xAF}},
      {"\tNOP", "\tNOP", {0xFF}},
      {"\tSL R5", "\tRCF\n\tRLC R5", {0xCF, 0x10, 0xE5}},
      {"\tNEG R5", "\tCOM R5\n\tINC R5", {0x60, 0xE5, 0x5E}},
      {"L: JUMP L", "L:\tJP L", {0x8D, 0x00, 0x00}},
      {"L: JUMP,ZC L", "L:\tJP NZ,L", {0xED, 0x00, 0x00}},
      {"L: JUMP,CS R^L", "L:\tJR C,L", {0x7B, 0xFE}},
      {"L: JUMP,HI R8^L", "L:\tJR UGT,L", {0xBB, 0xFE}},
      {"\tJUMP {R6R7}", "\tJP @RR6", {0x30, 0xE6}},
      {"L: CALL L", "L:\tCALL L", {0xD6, 0x00, 0x00}},
      {"\tCALL {R6R7}", "\tCALL @RR6", {0xD4, 0xE6}},
      {"L: DJ,NE R5,L", "L:\tDJNZ R5,L", {0x5A, 0xFE}},
      {"\t.8 1,\"A\"", "\tDB 1,'A'", {0x01, 0x41}},
      {"\t.16 16'1234", "\tDW 1234H", {0x12, 0x34}},
      {"\t.ASCII \"Hi\"", "\tDEFM 'Hi'", {'H', 'i'}},
      {"X = 16'10\n\t.8 X.AND.16'0F,X.SR.2", "X EQU 10H\n\tDB X&0FH,X>>2", {0x00, 0x04}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.orax);
    const test_support::Assembled orax = test_support::ReadAndAssemble(ReadOrax, kOraxRules, c.orax);
    const test_support::Assembled zilog = test_support::ReadAndAssemble(ReadMaker, kMakerRules, c.zilog);
    // The error texts are compared before the bytes, so that a failing case shows the reader's or
    // assembler's message first.
    EXPECT_EQ("", orax.error);
    EXPECT_EQ("", zilog.error);
    EXPECT_EQ(c.bytes, orax.bytes);
    EXPECT_EQ(c.bytes, zilog.bytes);
  }
}

// ---------------------------------------------------------------------------
// The golden cases: each case's source and the translation the program is
// expected to write of it.

std::optional<std::string> ReadWhole(const fs::path& path) {
  // Binary mode keeps line ends and any Ctrl-Z as they stand in the file, on every platform.
  std::ifstream in(path, std::ios::binary);
  // No value means the file could not be opened; an empty file gives an empty string.
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The files of a case folder, found as the translators find them: beside
// the naming file, letters in any case.
class FolderSources final : public SourceFiles {
 public:
  explicit FolderSources(fs::path folder) : folder_(std::move(folder)) {}
  // The search runs in the folder of the including file, taken relative to folder_. The path
  // handed back is relative in the same way, so a file included from there is again looked for
  // beside its own includer. When nothing matches, path is left as it was.
  std::optional<std::string> Read(std::string_view name, std::string_view includer, std::string& path) override {
    const fs::path beside = fs::path(includer).parent_path();
    // With an error code, a folder that cannot be opened gives a loop without entries instead of
    // an exception, and the name counts as not found.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder_ / beside, error)) {
      const std::string found = entry.path().filename().string();
      // The sizes are compared first because std::equal reads as many characters of name as found
      // has. The casts are needed since toupper is undefined for negative char values.
      if (found.size() != name.size() || !std::equal(found.begin(), found.end(), name.begin(), [](char a, char b) {
            return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
          }))
        continue;
      // The spelling on disk is passed on, not the one in the source, so the path also works where
      // file names depend on case.
      path = (beside / found).string();
      return ReadWhole(entry.path());
    }
    return std::nullopt;
  }

 private:
  fs::path folder_;
};

// The input and the expected translation a case names: the first two names
// of its command line (not options), or the input and the name the program
// gives its output (the input's name with .OUT).
bool CaseFiles(const fs::path& folder, fs::path& input, fs::path& output) {
  std::vector<std::string> names;
  // The args file holds one argument a line. Without it no names are found, and the case is passed
  // over below.
  if (const std::optional<std::string> args = ReadWhole(folder / "args")) {
    std::size_t start = 0;
    while (start < args->size()) {
      std::size_t end = args->find('\n', start);
      // The last line may lack its line end.
      if (end == std::string::npos) end = args->size();
      const std::string arg = args->substr(start, end - start);
      start = end + 1;
      if (arg.find("dialect") != std::string::npos) return false;  // another notation than the maker's
      // A slash begins an option only in an argument of up to three characters, such as /x; a
      // longer one is taken as a path.
      const bool option = arg.empty() || arg[0] == '-' || (arg[0] == '/' && arg.size() <= 3);
      if (!option) names.push_back(arg);
    }
  }
  if (names.empty() || !fs::is_regular_file(folder / "in" / names[0])) return false;
  input = folder / "in" / names[0];
  // Without a second name the extension is replaced, so PROG.SRC leads to expected/PROG.OUT.
  output = names.size() > 1 ? folder / "expected" / names[1]
                            : folder / "expected" / fs::path(names[0]).replace_extension(".OUT");
  if (!fs::is_regular_file(output)) return false;
  // An output the program left alone (a source it would not overwrite) is
  // no translation.
  const fs::path same = folder / "in" / fs::relative(output, folder / "expected");
  // An expected file that also stands among the inputs with the same content was not written by
  // the translator. If it is absent there, or differs, it is a translation.
  return !fs::is_regular_file(same) || ReadWhole(same) != ReadWhole(output);
}

// The defaults describe a file that could not be read: not clean, with no error text and an empty
// assembly.
struct Assembled {
  std::unique_ptr<Assembly> assembly = std::make_unique<Assembly>();
  bool clean = false;
  std::string firstError;  // "line:column text (why)"
};

// Reads one file with the reader of its notation, then assembles it by the rules of that same
// notation; the two choices must agree.
Assembled AssembleFile(const fs::path& file, const fs::path& folder, bool orax) {
  Assembled out;
  const std::optional<std::string> text = ReadWhole(file);
  if (!text) return out;
  FolderSources files(folder);
  Program program;
  // The name is made relative to the folder because FolderSources resolves includes against it.
  const std::string name = fs::relative(file, folder).string();
  if (orax) ReadOrax(*text, name, &files, program);
  else ReadMaker(*text, name, &files, program);
  Assemble(program, orax ? kOraxRules : kMakerRules, *out.assembly);
  out.clean = out.assembly->errors == 0;
  const auto statements = program.Statements();
  // Results stand at the same index as their statements, so the index links an error to its file
  // and line. The loop ends at the first error found.
  for (std::size_t i = 0; i < statements.size() && out.firstError.empty(); ++i) {
    const StatementError& error = out.assembly->statements[i].error;
    if (!error.Failed()) continue;
    out.firstError = std::string(program.FileName(statements[i].file)) + " " + std::to_string(statements[i].line) +
                     ":" + std::to_string(error.column) + " " + std::string(error.Text());
    // For a statement that could not be read, its name is added in brackets as the reason.
    if (statements[i].kind == StatementKind::Unreadable) out.firstError += " (" + std::string(program.Name(statements[i])) + ")";
  }
  return out;
}

// The cases whose two sides assemble but differ, each with the reason: a
// translation fault each. None differ now; a case goes here, with its
// reason, when one is found and not yet mended.
const std::set<std::string> kDifferingCases = {};

TEST(NotationReaders, GoldenTranslationsMakeTheSameImage) {
  const fs::path golden = fs::path(TESTS_SOURCE_DIR) / "golden";
  int compared = 0;
  std::string names;
  // Each program is paired with whether its source is ORAX; the translation is always in the other
  // notation, hence the negation further down.
  for (const auto& [program, oraxSource] : {std::pair{"orax_z8", true}, std::pair{"z8_orax", false}}) {
    for (const fs::directory_entry& entry : fs::directory_iterator(golden / program)) {
      fs::path input, output;
      if (!entry.is_directory() || !CaseFiles(entry.path(), input, output)) continue;
      // Each side gets its own folder as root, so includes of the translation come from beside it
      // and not from the inputs.
      const Assembled source = AssembleFile(input, input.parent_path(), oraxSource);
      const Assembled translation = AssembleFile(output, output.parent_path(), !oraxSource);
      const std::string name = std::string(program) + "/" + entry.path().filename().string();
      // The images are compared only if both sides assembled without errors. Other cases do not
      // fail the test, but are listed with the first error of each side.
      if (!source.clean || !translation.clean) {
        names += "  not both clean: " + name + ": " + source.firstError + " | " + translation.firstError + "\n";
        continue;
      }
      // Cases whose source makes no code are marked, since equal empty images say little about the
      // translation.
      names += "  compared: " + name + (source.assembly->image.Empty() ? " (no code)" : "") + "\n";
      SCOPED_TRACE(name);
      ++compared;
      const std::optional<ImageDifference> difference =
          FirstDifference(source.assembly->image, translation.assembly->image, AddressRange{0, 0xFFFF});
      // A listed case must still differ. Once it is equal the test fails, which keeps the list
      // from going stale.
      if (kDifferingCases.contains(name)) {
        EXPECT_TRUE(difference.has_value()) << "now equal: take it off the list";
        continue;
      }
      EXPECT_FALSE(difference.has_value()) << "first difference at " << (difference ? difference->address : 0);
    }
  }
  // The list is printed on success too, so that cases left out can be seen.
  std::cout << "golden cases compared: " << compared << "\n" << names;
  // Without this the test would pass even if every case had been passed over.
  EXPECT_GT(compared, 0);
}

}  // namespace
}  // namespace assembler
