// Z8_ORAX over any bytes taken as a whole source file: plainly, with /N and
// with /D; then reading asl, plainly and with /N. The sanitizers and the
// checks find the faults.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_run.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const fuzz::Translation plain = fuzz::TranslateZilog(text, false, false);
  fuzz::RequireWholeLines(plain.output);
  fuzz::Require(!plain.stopped, "Z8_ORAX has no fatal errors");
  fuzz::RequireWholeLines(fuzz::TranslateZilog(text, true, false).output);
  fuzz::RequireWholeLines(fuzz::TranslateZilog(text, false, true).output);
  const fuzz::Translation asl = fuzz::TranslateZilog(text, false, false, "asl");
  fuzz::RequireWholeLines(asl.output);
  fuzz::Require(!asl.stopped, "Z8_ORAX reading asl has no fatal errors");
  fuzz::RequireWholeLines(fuzz::TranslateZilog(text, true, false, "asl").output);
  return 0;
}
