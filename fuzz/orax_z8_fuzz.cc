// ORAX_Z8 over any bytes taken as a whole source file: plainly, with /I
// (insert files held in memory, one of them inserting another), with /S
// and with /D; then for asl, plainly and with /I. The sanitizers and the
// checks find the faults.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/fuzz_run.h"

namespace {

// The insert files a fuzzed source may name: a plain one, an empty one, one
// that inserts another, and one of the bytes again (which may insert itself:
// a fatal error).
std::optional<std::string_view> ReadInsert(std::string_view name, std::string_view self) {
  if (name == "DEFS.ASM" || name == "defs.asm") return "X = 16'FF\r\nLOOP$: MOVE.8 #X,R1\r\n";
  if (name == "EMPTY.ASM") return "";
  if (name == "NEST.ASM") return ".INS DEFS\r\n";
  if (name == "SELF.ASM") return self;
  return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  fuzz::RequireWholeLines(fuzz::TranslateOrax(text, {}).output);
  shell::RunOptions inserts;
  inserts.includeInserts = true;
  const fuzz::Translation withInserts = fuzz::TranslateOrax(
      text, inserts, [text](std::string_view name) { return ReadInsert(name, text); });
  fuzz::RequireWholeLines(withInserts.output);
  shell::RunOptions st;
  st.stAssembler = true;
  fuzz::RequireWholeLines(fuzz::TranslateOrax(text, st).output);
  shell::RunOptions echo;
  echo.echoLines = true;
  fuzz::RequireWholeLines(fuzz::TranslateOrax(text, echo).output);
  shell::RunOptions asl;
  asl.dialect = "asl";
  fuzz::RequireWholeLines(fuzz::TranslateOrax(text, asl).output);
  inserts.dialect = "asl";
  fuzz::RequireWholeLines(
      fuzz::TranslateOrax(text, inserts, [text](std::string_view name) {
        return ReadInsert(name, text);
      }).output);
  return 0;
}
