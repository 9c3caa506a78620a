#pragma once
// A source read by a notation's reader and assembled, for the reader tests:
// the bytes of every statement in order, and the first error as
// "line:column text", with why the reader could not read a line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/program.h"
#include "assembler/source_files.h"

namespace test_support {

struct Assembled {
  std::vector<std::uint8_t> bytes;
  std::string error;  // empty when none
};

using Reader = void (*)(std::string_view text, std::string_view fileName, assembler::SourceFiles* files,
                        assembler::Program& program);

inline Assembled ReadAndAssemble(Reader read, const assembler::NotationRules& rules, std::string_view source,
                                 assembler::SourceFiles* files = nullptr) {
  assembler::Program program;
  read(source, "main.asm", files, program);
  assembler::Assembly assembly;
  assembler::Assemble(program, rules, assembly);
  Assembled out;
  const auto statements = program.Statements();
  for (std::size_t i = 0; i < statements.size(); ++i) {
    const assembler::StatementResult& result = assembly.statements[i];
    const auto bytes = assembly.Bytes(result);
    out.bytes.insert(out.bytes.end(), bytes.begin(), bytes.end());
    if (!result.error.Failed() || !out.error.empty()) continue;
    out.error = std::to_string(statements[i].line) + ":" + std::to_string(result.error.column) + " " +
                std::string(result.error.Text());
    if (statements[i].kind == assembler::StatementKind::Unreadable)
      out.error += " (" + std::string(program.Name(statements[i])) + ")";
  }
  return out;
}

/// Files held in memory by name, for the insert files and includes.
class MemorySources final : public assembler::SourceFiles {
 public:
  explicit MemorySources(std::map<std::string, std::string, std::less<>> files) : files_(std::move(files)) {}
  std::optional<std::string> Read(std::string_view name, std::string_view, std::string& path) override {
    const auto found = files_.find(name);
    if (found == files_.end()) return std::nullopt;
    path.assign(name);
    return found->second;
  }

 private:
  std::map<std::string, std::string, std::less<>> files_;
};

}  // namespace test_support
