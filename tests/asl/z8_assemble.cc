// z8_assemble NOTATION SOURCE BINARY: assembles SOURCE (orax, zilog or asl)
// with the project's assembler and writes its code, lowest address used to
// highest, gaps 00, to BINARY; with -L LISTING also a listing of the
// statements that made code, one a line: "FILE LINE ADDRESS BYTES". Errors
// go to standard error as FILE:LINE:COLUMN: error: MESSAGE, and the exit
// status is 1 when a line does not assemble (no BINARY is written then).
// What the checks of tests/asl use in place of an outside assembler.

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "assembler/compare_code.h"
#include "assembler/notations.h"

namespace {

const assembler::AssemblyNotation* NotationNamed(std::string_view name) {
  if (name == "orax") return &assembler::OraxNotation();
  if (name == "zilog") return &assembler::MakerNotation();
  if (name == "asl") return &assembler::AslNotation();
  return nullptr;
}

std::string FileOf(const assembler::Program& program, const assembler::Statement& statement,
                   const std::string& source) {
  const std::string_view name = program.FileName(statement.file);
  return name.empty() ? source : std::string(name);
}

int ReportErrors(const assembler::AssembledSide& side, const std::string& source) {
  int errors = 0;
  const auto statements = side.program.Statements();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const assembler::StatementResult& result = side.code.statements[i];
    if (result.skipped || !result.error.Failed()) continue;
    ++errors;
    const std::string_view why = result.error.kind == assembler::StatementError::Kind::Unreadable
                                     ? side.program.Name(statements[i])
                                     : result.error.Text();
    std::cerr << FileOf(side.program, statements[i], source) << ':' << statements[i].line << ':'
              << (result.error.column > 0 ? result.error.column : statements[i].column)
              << ": error: " << why << '\n';
  }
  if (!side.code.settled) {
    std::cerr << source << ": error: " << side.code.SettleText() << '\n';
    ++errors;
  }
  return errors;
}

void WriteListing(const assembler::AssembledSide& side, const std::string& source,
                  const std::string& path) {
  std::ofstream out(path);
  const auto statements = side.program.Statements();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const assembler::StatementResult& result = side.code.statements[i];
    if (result.skipped || result.byteCount == 0) continue;
    char address[8];
    std::snprintf(address, sizeof address, "%04llX", static_cast<unsigned long long>(result.address));
    out << FileOf(side.program, statements[i], source) << ' ' << statements[i].line << ' ' << address
        << ' ' << assembler::HexBytes(side.code.Bytes(result)) << '\n';
  }
}

bool WriteBinary(const assembler::CodeImage& image, const std::string& path) {
  std::ofstream out(path, std::ios::binary);
  if (!image.Empty())
    for (std::size_t a = *image.Lowest(); a <= *image.Highest(); ++a)
      out.put(static_cast<char>(image.At(static_cast<std::uint16_t>(a))));
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  std::string listing;
  int first = 1;
  if (argc > 2 && std::strcmp(argv[1], "-L") == 0) {
    listing = argv[2];
    first = 3;
  }
  if (argc - first != 3 || NotationNamed(argv[first]) == nullptr) {
    std::cerr << "usage: z8_assemble [-L LISTING] orax|zilog|asl SOURCE BINARY\n";
    return 2;
  }
  const std::string source = argv[first + 1];
  assembler::CheckRequest request;
  request.sourcePath = source;
  request.sourceNotation = NotationNamed(argv[first]);
  request.translationNotation = request.sourceNotation;
  request.verify = false;
  assembler::TranslationCheck check;
  assembler::CheckTranslation(request, check);
  if (!check.source.read) {
    std::cerr << source << ": error: " << check.source.whyNot << '\n';
    return 1;
  }
  if (!listing.empty()) WriteListing(check.source, source, listing);
  if (ReportErrors(check.source, source) > 0) return 1;
  return WriteBinary(check.source.code.image, argv[first + 2]) ? 0 : 1;
}
