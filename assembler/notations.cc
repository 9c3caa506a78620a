#include "assembler/notations.h"

#include "assembler/read_asl.h"
#include "assembler/read_maker.h"
#include "assembler/read_orax.h"

namespace assembler {
namespace {

// A reader of a notation whose reading is one function.
template <auto kRead>
class FunctionReader final : public SourceReader {
 public:
  void Read(std::string_view text, std::string_view path, SourceFiles& files,
            Program& program) override {
    kRead(text, path, &files, program);
  }
};

class AslSourceReader final : public SourceReader {
 public:
  void Read(std::string_view text, std::string_view path, SourceFiles& files,
            Program& program) override {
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

constexpr AssemblyNotation kOrax{"ORAX", &kOraxRules, Make<FunctionReader<ReadOrax>>, true};
constexpr AssemblyNotation kMaker{"Zilog", &kMakerRules, Make<FunctionReader<ReadMaker>>, true};
constexpr AssemblyNotation kAsl{"asl", &kAslRules, Make<AslSourceReader>, false};

}  // namespace

const AssemblyNotation& OraxNotation() { return kOrax; }
const AssemblyNotation& MakerNotation() { return kMaker; }
const AssemblyNotation& AslNotation() { return kAsl; }

}  // namespace assembler
