#include "assembler/translation_check.h"

#include <algorithm>
#include <cstdio>

#include "assembler/intel_hex.h"

namespace assembler {
namespace {

// Reads path into bytes, at most kLargestCheckedText of them, cut behind
// the last line end; cut tells whether there was more.
bool ReadFile(const std::string& path, std::string& bytes, bool& cut, std::string& whyNot) {
  bytes.clear();
  cut = false;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) {
    whyNot = "cannot read " + path;
    return false;
  }
  char buffer[1 << 14];
  std::size_t got;
  while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
    if (bytes.size() + got > kLargestCheckedText) {
      cut = true;
      bytes.append(buffer, kLargestCheckedText - bytes.size());
      const std::size_t end = bytes.rfind('\n');
      bytes.resize(end == std::string::npos ? 0 : end + 1);
      break;
    }
    bytes.append(buffer, got);
  }
  const bool ok = std::ferror(file) == 0;
  std::fclose(file);
  if (!ok) whyNot = "cannot read " + path;
  return ok;
}

void AssembleSide(const std::string& path, const AssemblyNotation& notation,
                  SourceFiles& files, AssembledSide& side) {
  side.read = false;
  side.whyNot.clear();
  side.program.Clear();
  if (!ReadFile(path, side.text, side.cut, side.whyNot)) return;
  side.cutLine = side.cut ? static_cast<long>(std::count(side.text.begin(), side.text.end(), '\n')) : 0;
  const std::unique_ptr<SourceReader> reader = notation.makeReader();
  reader->Read(side.text, path, files, side.program);
  Assemble(side.program, *notation.rules, side.code, reader->Functions());
  side.read = true;
}

// The location counter behind the last statement laid out.
std::int64_t EndAddress(const Assembly& code) {
  std::int64_t end = 0;
  for (const StatementResult& result : code.statements)
    if (!result.skipped) end = result.address + result.byteCount;
  return end;
}

void MakeHex(TranslationCheck& out) {
  const AssembledSide& source = out.source;
  if (!source.read) {
    out.hexFailure = source.whyNot;
    return;
  }
  if (source.cut) {
    out.hexFailure = "the source is longer than the " + std::to_string(kLargestCheckedText >> 20) +
                     " MiB that are assembled";
    return;
  }
  if (source.code.errors > 0) {
    out.hexFailure = std::to_string(source.code.errors) + " lines of the source do not assemble";
    return;
  }
  HexOptions options;
  if (source.code.start) options.start = static_cast<std::uint16_t>(*source.code.start);
  out.hexText = IntelHexText(source.code.image, options);
}

// The include files of a translation: only those the translator wrote.
class TranslatedFiles final : public SourceFiles {
 public:
  TranslatedFiles(FileSystemSources& files, const std::vector<std::string>& headers)
      : files_(files), headers_(headers) {}
  std::optional<std::string> Read(std::string_view name, std::string_view includer,
                                  std::string& path) override {
    std::optional<std::string> bytes = files_.Read(name, includer, path);
    if (!bytes || headers_.empty()) return bytes;
    for (const std::string& header : headers_)
      if (bytes->starts_with(header)) return bytes;
    return std::nullopt;
  }

 private:
  FileSystemSources& files_;
  const std::vector<std::string>& headers_;
};

}  // namespace

std::string_view LineOfText(std::string_view text, long line) {
  std::size_t at = 0;
  for (long n = 1; n < line; ++n) {
    const std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) return {};
    at = end + 1;
  }
  std::size_t end = text.find('\n', at);
  if (end == std::string_view::npos) end = text.size();
  if (end > at && text[end - 1] == '\r') --end;
  return text.substr(at, end - at);
}

void CheckTranslation(const CheckRequest& request, TranslationCheck& out) {
  out.compared = false;
  out.summary.clear();
  out.hexText.clear();
  out.hexFailure.clear();
  out.comparison = {};
  FileSystemSources files(request.includePath, request.sourceNotation->dosFileNames);
  AssembleSide(request.sourcePath, *request.sourceNotation, files, out.source);
  if (request.hex) MakeHex(out);
  if (!request.verify) return;
  if (request.translationPath.empty()) {
    out.summary = "code not verified: the translation goes to a stream, not into a file";
    return;
  }
  if (!out.source.read) {
    out.summary = "code not verified: " + out.source.whyNot;
    return;
  }
  FileSystemSources translationFiles(request.includePath, request.translationNotation->dosFileNames);
  TranslatedFiles translatedFiles(translationFiles, request.outputHeaders);
  AssembleSide(request.translationPath, *request.translationNotation, translatedFiles,
               out.translation);
  if (!out.translation.read) {
    out.summary = "code not verified: " + out.translation.whyNot;
    return;
  }
  std::optional<std::int64_t> limit;
  for (const AssembledSide* side : {&out.source, &out.translation})
    if (side->cut) limit = std::min(limit.value_or(INT64_MAX), EndAddress(side->code));
  out.comparison = CompareCode(out.source.program, out.source.code, out.translation.program,
                               out.translation.code, limit, request.reportedLines);
  out.compared = true;
  out.summary = out.comparison.Summary();
  if (out.source.cut || out.translation.cut)
    out.summary += "; the first " + std::to_string(kLargestCheckedText >> 20) +
                   " MiB of each file read, the code up to address " + std::to_string(*limit) +
                   " compared";
}

}  // namespace assembler
