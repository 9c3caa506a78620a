// The three readers and the passes over any bytes as a source: ORAX, the
// maker's notation and asl each read the bytes and assemble what they
// read. The files the source may name are held in memory: a few lines of
// each notation, one that names itself, a binary one, and the fuzzed bytes
// again. The sanitizers and the checks find the faults: no crash, no hang,
// one result per statement, every statement's bytes within the assembly's,
// the labels settled or said not to.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "assembler/assemble_passes.h"
#include "assembler/notations.h"
#include "assembler/source_files.h"

namespace {

using namespace assembler;

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// A name's stem, the part in front of its first dot, without its folders.
std::string_view Stem(std::string_view name) {
  const std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  return name.substr(0, name.find('.'));
}

bool SameStem(std::string_view name, std::string_view stem) {
  const std::string_view a = Stem(name);
  if (a.size() != stem.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (Upper(a[i]) != Upper(stem[i])) return false;
  return true;
}

// The files by stem, whatever extension a reader puts behind a name; each
// notation takes the other notations' lines for errors.
class Files final : public SourceFiles {
 public:
  explicit Files(std::string_view input) : input_(input) {}
  std::optional<std::string> Read(std::string_view name, std::string_view, std::string& path) override {
    for (const auto& [stem, text] : kFiles)
      if (SameStem(name, stem)) {
        path.assign(stem).append(".inc");
        return std::string(text);
      }
    if (!SameStem(name, "fuzz")) return std::nullopt;
    path = "fuzz.inc";
    return std::string(input_);
  }

 private:
  struct File {
    std::string_view stem, text;
  };
  static constexpr File kFiles[] = {
      {"defs", "X\tEQU\t5\nY:\tEQU\t6\nZ\t=\t7\n\tDB\t1,2\n\t.8\t1,2\n"},
      {"self", "\tINCLUDE\tself.inc\n\tinclude\tself\n\t.INS\tself.inc\n"},
      {"macro", "m\tmacro\tp\n\tdb\tp\n\tendm\n\tm\t1\n"},
      {"data", "\x01\x02\x80\xFF\r\n\x1A"},
  };
  std::string_view input_;
};

void Check(const Program& program, const Assembly& out) {
  if (out.statements.size() != program.Statements().size()) std::abort();
  for (const StatementResult& result : out.statements)
    if (std::size_t{result.byteBegin} + result.byteCount > out.bytes.size()) std::abort();
  if (!out.settled && out.SettleText().empty()) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  Files files(text);
  static Assembly out;  // holds the 64 KiB image: made once for the run
  for (const AssemblyNotation* notation : {&OraxNotation(), &MakerNotation(), &AslNotation()}) {
    Program program;
    const auto reader = notation->makeReader();
    // ORAX's backslash lines go to the maker's reader, as the check does it.
    const ForeignLineReader foreign = notation == &OraxNotation() ? MakerNotation().lineReader : nullptr;
    reader->Read(text, "fuzz.src", files, program, foreign);
    Assemble(program, *notation->rules, out, reader->Functions());
    Check(program, out);
  }
  return 0;
}
