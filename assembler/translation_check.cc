#include "assembler/translation_check.h"

#include <algorithm>
#include <cstdio>

#include "assembler/intel_hex.h"

namespace assembler {
namespace {

// Reads path into bytes, at most most of them, cut behind the last line
// end; cut tells whether there was more.
bool ReadFile(const std::string& path, std::size_t most, std::string& bytes, bool& cut,
              std::string& whyNot) {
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
    if (bytes.size() + got > most) {
      cut = true;
      bytes.append(buffer, most - bytes.size());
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

// The address behind the highest statement laid out; past the code space
// when a statement would lie beyond it.
std::int64_t EndAddress(const Assembly& code) {
  std::int64_t end = 0;
  for (const StatementResult& result : code.statements) {
    if (result.skipped) continue;
    if (result.error.kind == StatementError::Kind::AddressOverflow) return CodeImage::kSize;
    end = std::max(end, result.address + static_cast<std::int64_t>(result.byteCount));
  }
  return end;
}

// The first part of a file that is read; more is read while the code of
// what was read stays below the address wanted.
constexpr std::size_t kFirstPart = std::size_t{1} << 20;

// The part to read next: as much as the code of the part read says will
// reach the address wanted, and an eighth more; at least twice as much.
std::size_t NextPart(std::size_t part, std::int64_t end, std::int64_t wanted) {
  std::size_t next = part * 4;
  if (end > 0)
    next = std::max(part * 2, static_cast<std::size_t>(static_cast<double>(part) * static_cast<double>(wanted) /
                                                       static_cast<double>(end) * 1.125));
  return std::min(next, kLargestCheckedText);
}

// Reads and assembles the file at path, as far as its code reaches the
// address wanted (the whole file when wanted is past the code space): a
// part at first, then as much as the code of that part says is needed, at
// most kLargestCheckedText. Memory and time then follow the code, which
// ends at 64 KiB, not the length of the file.
void AssembleSide(const std::string& path, const AssemblyNotation& notation, SourceFiles& files,
                  std::int64_t wanted, ForeignLineReader foreign, AssembledSide& side) {
  side.read = false;
  side.whyNot.clear();
  for (std::size_t part = wanted > static_cast<std::int64_t>(CodeImage::kSize) ? kLargestCheckedText
                                                                              : kFirstPart;;) {
    side.program.Clear();
    if (!ReadFile(path, part, side.text, side.cut, side.whyNot)) return;
    const std::unique_ptr<SourceReader> reader = notation.makeReader();
    reader->Read(side.text, path, files, side.program, foreign);
    Assemble(side.program, *notation.rules, side.code, reader->Functions());
    const std::int64_t end = EndAddress(side.code);
    if (!side.cut || part == kLargestCheckedText || end >= wanted) break;
    part = NextPart(part, end, wanted);
  }
  side.cutLine = side.cut ? static_cast<long>(std::count(side.text.begin(), side.text.end(), '\n')) : 0;
  side.read = true;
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
    out.hexFailure = std::to_string(source.code.errors) +
                     (source.code.errors == 1 ? " line of the source does not assemble"
                                              : " lines of the source do not assemble");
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
  // For --hex the whole source, else as far as its code reaches 64 KiB.
  const std::int64_t wanted = request.hex ? CodeImage::kSize + 1 : CodeImage::kSize;
  // A line the source passes to the translation's notation as it stands is
  // read in that notation.
  AssembleSide(request.sourcePath, *request.sourceNotation, files, wanted,
               request.translationNotation->lineReader, out.source);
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
  // The translation as far as the code of the source read reaches.
  const std::int64_t sourceEnd = out.source.cut ? EndAddress(out.source.code) : CodeImage::kSize + 1;
  AssembleSide(request.translationPath, *request.translationNotation, translatedFiles,
               std::min<std::int64_t>(sourceEnd, CodeImage::kSize), nullptr, out.translation);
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
  if (out.source.cut || out.translation.cut) {
    char address[8];
    std::snprintf(address, sizeof address, "%04llX",
                  static_cast<unsigned long long>(std::min<std::int64_t>(*limit, CodeImage::kSize - 1)));
    out.summary += "; the source read up to line " + std::to_string(out.source.cutLine) +
                   (out.translation.cut ? ", the translation up to line " + std::to_string(out.translation.cutLine) : "") +
                   ", the code up to " + address + "H compared";
  }
}

}  // namespace assembler
