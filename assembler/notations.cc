#include "assembler/notations.h"

#include "assembler/read_asl.h"
#include "assembler/read_maker.h"
#include "assembler/read_orax.h"

namespace assembler {
namespace {

// ORAX's reader: the lines behind a backslash in the other notation.
class OraxSourceReader final : public SourceReader {
 public:
  void Read(std::string_view text, std::string_view path, SourceFiles& files, Program& program,
            ForeignLineReader foreign) override {
    ReadOrax(text, path, &files, program, foreign);
  }
};

// The maker's reader: its sources pass no lines to another notation.
class MakerSourceReader final : public SourceReader {
 public:
  void Read(std::string_view text, std::string_view path, SourceFiles& files, Program& program,
            ForeignLineReader) override {
    ReadMaker(text, path, &files, program);
  }
};

class AslSourceReader final : public SourceReader {
 public:
  void Read(std::string_view text, std::string_view path, SourceFiles& files, Program& program,
            ForeignLineReader) override {
    reader_.Read(text, path, &files, program);
  }
  const FunctionCalls* Functions() const override { return &reader_.Functions(); }

 private:
  AslReader reader_;
};

template <typename Reader>
std::unique_ptr<SourceReader> Make() {
  return std::make_unique<Reader>();
}

// asl's reader keeps the state of a whole source (macros, RADIX, CPU): it
// reads no line alone, and a backslash line for asl stays a line not read.
constexpr AssemblyNotation kOrax{"ORAX", &kOraxRules, Make<OraxSourceReader>, true, nullptr};
constexpr AssemblyNotation kMaker{"Zilog", &kMakerRules, Make<MakerSourceReader>, true, ReadMakerLine};
constexpr AssemblyNotation kAsl{"asl", &kAslRules, Make<AslSourceReader>, false, nullptr};

}  // namespace

const AssemblyNotation& OraxNotation() { return kOrax; }
const AssemblyNotation& MakerNotation() { return kMaker; }
const AssemblyNotation& AslNotation() { return kAsl; }

}  // namespace assembler
