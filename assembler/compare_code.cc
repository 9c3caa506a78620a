#include "assembler/compare_code.h"

#include <algorithm>
#include <cstdio>
#include <span>

namespace assembler {
namespace {

constexpr std::uint32_t kNoStatement = 0;

// For each address, the statement that wrote its byte last, + 1; 0 where
// none did. One table per comparison: the same size whatever the program.
class AddressOwners {
 public:
  explicit AddressOwners(const Assembly& code) : owners_(CodeImage::kSize, kNoStatement) {
    for (std::uint32_t i = 0; i < code.statements.size(); ++i) {
      const StatementResult& result = code.statements[i];
      if (result.skipped) continue;
      for (std::uint32_t k = 0; k < result.byteCount; ++k) {
        const std::int64_t address = result.address + k;
        if (address >= 0 && address < static_cast<std::int64_t>(CodeImage::kSize))
          owners_[static_cast<std::size_t>(address)] = i + 1;
      }
    }
  }
  // The statement that made the byte at address, or none.
  const Statement* At(const Program& program, std::uint16_t address) const {
    const std::uint32_t owner = owners_[address];
    return owner == kNoStatement ? nullptr : &program.Statements()[owner - 1];
  }
  // The result of that statement, or none.
  const StatementResult* ResultAt(const Assembly& code, std::uint16_t address) const {
    const std::uint32_t owner = owners_[address];
    return owner == kNoStatement ? nullptr : &code.statements[owner - 1];
  }

 private:
  std::vector<std::uint32_t> owners_;
};

LinePlace PlaceOf(const Statement* statement) {
  return statement == nullptr ? LinePlace{} : LinePlace{statement->file, statement->line};
}

std::string WhyNotAssembled(const Program& program, const Statement& statement,
                            const StatementResult& result) {
  if (result.error.kind == StatementError::Kind::Unreadable) return std::string(program.Name(statement));
  return std::string(result.error.Text());
}

std::string ValueText(const Value& value) {
  char buffer[64];
  switch (value.kind) {
    case Value::Kind::Integer:
      std::snprintf(buffer, sizeof buffer, "%lld", static_cast<long long>(value.integer));
      return buffer;
    case Value::Kind::Float:
      std::snprintf(buffer, sizeof buffer, "%Lg", value.real);
      return buffer;
    case Value::Kind::String: return '"' + value.text + '"';
    case Value::Kind::Register:
      std::snprintf(buffer, sizeof buffer, "register %lld", static_cast<long long>(value.integer));
      return buffer;
    case Value::Kind::None: break;
  }
  return "none";
}

// Integers are compared in the narrower of the two widths: 57600 in asl's
// 64 bits is 0E100H in ORAX's 16, the same register or word; where the
// wider value matters, the code that uses it differs and is reported there.
bool SameValue(const Value& a, const Value& b) {
  if (a.kind != b.kind) return false;
  const std::uint8_t bits = std::min(a.bits, b.bits);
  switch (a.kind) {
    case Value::Kind::Integer: return Wrap(a.integer, bits) == Wrap(b.integer, bits);
    case Value::Kind::Register: return a.integer == b.integer;
    case Value::Kind::Float: return a.real == b.real;
    case Value::Kind::String: return a.text == b.text;
    case Value::Kind::None: return true;
  }
  return true;
}

class Comparer {
 public:
  Comparer(const Program& source, const Assembly& sourceCode, const Program& translation,
           const Assembly& translationCode, std::optional<std::int64_t> limit,
           std::span<const int> reported)
      : source_(source), sourceCode_(sourceCode), translation_(translation),
        translationCode_(translationCode), sourceOwners_(sourceCode),
        translationOwners_(translationCode), limit_(limit.value_or(CodeImage::kSize)),
        reported_(reported) {}

  CodeComparison Run() {
    // Behind a line that did not assemble and made no bytes, the addresses
    // of that program may have moved: unless the other program has such a
    // line at the same address too (an include file missing in both, a
    // symbol neither defines), the code is compared up to there.
    const std::vector<std::int64_t> own = UnsizedFailures(source_, sourceCode_);
    const std::vector<std::int64_t> other = UnsizedFailures(translation_, translationCode_);
    const std::int64_t shifted = std::min(FirstNotIn(own, other), FirstNotIn(other, own));
    // Bytes the translation makes where the source's line did not assemble
    // are that line's, whatever it would have made; and a label behind a
    // line that did not assemble may stand elsewhere in each program for
    // that reason alone. Both are looked at only below the first such line
    // of either program.
    surelyAlignedBelow_ = std::min({limit_, own.empty() ? limit_ : own.front(), other.empty() ? limit_ : other.front()});
    if (shifted < limit_) {
      limit_ = shifted;
      out_.comparedBelow = shifted;
    }
    CompareLines();
    CountNotAssembled(translation_, translationCode_, true);
    FindAdded();
    CompareSymbols();
    return std::move(out_);
  }

 private:
  // The first of addresses (ascending) that others does not hold; past the
  // code space when there is none.
  static std::int64_t FirstNotIn(const std::vector<std::int64_t>& addresses,
                                 const std::vector<std::int64_t>& others) {
    for (const std::int64_t address : addresses)
      if (!std::binary_search(others.begin(), others.end(), address)) return address;
    return CodeImage::kSize;
  }

  // The addresses, ascending, of the statements that failed without
  // making bytes where they may have made some.
  static std::vector<std::int64_t> UnsizedFailures(const Program& program, const Assembly& code) {
    std::vector<std::int64_t> addresses;
    const std::span<const Statement> statements = program.Statements();
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const StatementResult& result = code.statements[i];
      if (result.skipped || !result.error.Failed() || result.byteCount > 0) continue;
      switch (statements[i].kind) {
        case StatementKind::Label:
        case StatementKind::Assignment:
        case StatementKind::If:
        case StatementKind::ElseIf:
        case StatementKind::Else:
        case StatementKind::EndIf:
        case StatementKind::End:
          continue;
        default:
          addresses.push_back(result.address);
      }
    }
    std::sort(addresses.begin(), addresses.end());
    return addresses;
  }

  // The statements from first up to the next line: one source line.
  std::uint32_t LineEnd(std::uint32_t first) const {
    const std::span<const Statement> statements = source_.Statements();
    std::uint32_t end = first + 1;
    while (end < statements.size() && statements[end].file == statements[first].file &&
           statements[end].line == statements[first].line)
      ++end;
    return end;
  }

  void NoteNotAssembled(const Program& program, const Statement& statement,
                        const StatementResult& result, bool inTranslation) {
    ++out_.linesNotAssembled;
    if (!out_.firstReason.empty()) return;
    out_.firstNotAssembled = {statement.file, statement.line};
    out_.firstInTranslation = inTranslation;
    out_.firstReason = WhyNotAssembled(program, statement, result);
  }

  void CountNotAssembled(const Program& program, const Assembly& code, bool inTranslation) {
    const std::span<const Statement> statements = program.Statements();
    LinePlace last;
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const StatementResult& result = code.statements[i];
      const LinePlace place{statements[i].file, statements[i].line};
      if (result.skipped || !result.error.Failed() || place == last) continue;
      last = place;
      NoteNotAssembled(program, statements[i], result, inTranslation);
    }
  }

  void CompareLines() {
    const std::span<const Statement> statements = source_.Statements();
    for (std::uint32_t first = 0; first < statements.size();) {
      const std::uint32_t end = LineEnd(first);
      CompareLine(first, end);
      first = end;
    }
  }

  // One source line: its statements' bytes against the translation's image.
  void CompareLine(std::uint32_t first, std::uint32_t end) {
    long bytes = 0;
    const Statement* failed = nullptr;
    for (std::uint32_t i = first; i < end; ++i) {
      const StatementResult& result = sourceCode_.statements[i];
      if (result.skipped) continue;
      if (result.error.Failed() && failed == nullptr) failed = &source_.Statements()[i];
      bytes += result.byteCount;
    }
    if (failed != nullptr) {
      NoteNotAssembled(source_, *failed,
                       sourceCode_.statements[static_cast<std::size_t>(failed - source_.Statements().data())],
                       false);
      return;
    }
    if (bytes == 0 || sourceCode_.statements[first].address >= limit_) return;
    ++out_.linesWithCode;
    const Statement& statement = source_.Statements()[first];
    // A line the translator reported is known to be changed: it is not
    // reported again, and the code behind it is compared only when it
    // keeps its bytes (else the addresses behind it may have moved).
    reportedLine_ = statement.file == 0 &&
                    std::binary_search(reported_.begin(), reported_.end(), statement.line);
    for (std::uint32_t i = first; i < end; ++i)
      if (!CompareStatement(i)) return;
    ++out_.linesVerified;
    out_.bytesVerified += bytes;
  }

  // True when the statement's bytes stand in the translation's image.
  bool CompareStatement(std::uint32_t index) {
    const StatementResult& result = sourceCode_.statements[index];
    if (result.skipped || result.byteCount == 0) return true;
    const std::span<const std::uint8_t> bytes = sourceCode_.Bytes(result);
    const CodeImage& image = translationCode_.image;
    for (std::uint32_t k = 0; k < bytes.size(); ++k) {
      const std::int64_t address = result.address + k;
      if (address < 0 || address >= static_cast<std::int64_t>(CodeImage::kSize)) return true;
      const auto at = static_cast<std::uint16_t>(address);
      if (image.Written(at) && image.At(at) == bytes[k]) continue;
      // A translation line that did not assemble is not compared: it is
      // counted with the lines not assembled.
      const StatementResult* there = translationOwners_.ResultAt(translationCode_, at);
      if (there != nullptr && there->error.Failed()) {
        NoteTranslationFailure(at);
        return false;
      }
      AddBytesChange(index, at, bytes);
      return false;
    }
    return true;
  }

  void NoteTranslationFailure(std::uint16_t address) {
    const Statement* statement = translationOwners_.At(translation_, address);
    if (out_.firstReason.empty() && statement != nullptr) {
      out_.firstNotAssembled = {statement->file, statement->line};
      out_.firstInTranslation = true;
      out_.firstReason = std::string(translationOwners_.ResultAt(translationCode_, address)->error.Text());
    }
  }

  // The translation's bytes over the addresses of the source statement.
  std::string TranslationBytes(std::int64_t from, std::size_t count) const {
    std::vector<std::uint8_t> bytes;
    bool any = false;
    for (std::size_t k = 0; k < count; ++k) {
      const auto at = static_cast<std::uint16_t>(from + static_cast<std::int64_t>(k));
      if (from + static_cast<std::int64_t>(k) >= static_cast<std::int64_t>(CodeImage::kSize)) break;
      any = any || translationCode_.image.Written(at);
      bytes.push_back(translationCode_.image.At(at));
    }
    return any ? HexBytes(bytes) : "none";
  }

  void AddBytesChange(std::uint32_t index, std::uint16_t address,
                      std::span<const std::uint8_t> bytes) {
    const Statement& statement = source_.Statements()[index];
    const StatementResult& result = sourceCode_.statements[index];
    if (reportedLine_) {
      limit_ = std::min(limit_, result.address);
      out_.comparedBelow = limit_;
      return;
    }
    CodeChange change;
    change.kind = CodeChange::Kind::Bytes;
    change.source = {statement.file, statement.line};
    change.translation = PlaceOf(translationOwners_.At(translation_, address));
    change.column = statement.column;
    change.address = address;
    change.sourceText = HexBytes(bytes);
    change.translationText = TranslationBytes(result.address, bytes.size());
    out_.changes.push_back(std::move(change));
    // A translation line of another size there moves the code behind it:
    // that code is not compared.
    const StatementResult* there = translationOwners_.ResultAt(translationCode_, address);
    if (there == nullptr || there->address != result.address || there->byteCount != result.byteCount) {
      limit_ = std::min(limit_, result.address + static_cast<std::int64_t>(result.byteCount));
      out_.comparedBelow = limit_;
    }
  }

  // Bytes of the translation at addresses where the source has none: one
  // change for each translation statement that makes them.
  void FindAdded() {
    const std::span<const Statement> statements = translation_.Statements();
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const StatementResult& result = translationCode_.statements[i];
      if (result.skipped || result.error.Failed() || result.byteCount == 0) continue;
      if (result.address < 0 || result.address >= std::min(limit_, surelyAlignedBelow_)) continue;
      const auto address = static_cast<std::uint16_t>(result.address);
      if (sourceCode_.image.Written(address)) continue;
      CodeChange change;
      change.kind = CodeChange::Kind::Added;
      change.source = PlaceOf(SourceInFront(address));
      change.translation = {statements[i].file, statements[i].line};
      change.address = address;
      change.sourceText = "none";
      change.translationText = HexBytes(translationCode_.Bytes(result));
      out_.changes.push_back(std::move(change));
    }
  }

  // The source statement whose bytes lie nearest in front of address.
  const Statement* SourceInFront(std::uint16_t address) const {
    for (std::int64_t at = address; at >= 0; --at)
      if (const Statement* s = sourceOwners_.At(source_, static_cast<std::uint16_t>(at))) return s;
    return nullptr;
  }

  const Symbol* TranslationSymbol(std::string_view name) const {
    if (const Symbol* symbol = translationCode_.symbols.Find(name)) return symbol;
    std::string upper(name);
    for (char& c : upper) c = (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    return translationCode_.symbols.Find(upper);
  }

  // Each label and constant of the source against the translation's symbol
  // of that name; a name the translation does not have is not compared.
  void CompareSymbols() {
    const std::span<const Statement> statements = source_.Statements();
    for (std::uint32_t i = 0; i < statements.size(); ++i) {
      const Statement& statement = statements[i];
      if (statement.kind != StatementKind::Label && statement.kind != StatementKind::Assignment) continue;
      if (statement.redefinable || sourceCode_.statements[i].skipped ||
          sourceCode_.statements[i].error.Failed() ||
          sourceCode_.statements[i].address >= std::min(limit_, surelyAlignedBelow_))
        continue;
      const std::string_view name = source_.Name(statement);
      const Symbol* own = sourceCode_.symbols.Find(name);
      const Symbol* other = TranslationSymbol(name);
      if (own == nullptr || other == nullptr || other->kind == SymbolKind::Undefined) continue;
      if (own->kind == SymbolKind::Label && own->value.integer >= std::min(limit_, surelyAlignedBelow_))
        continue;
      if (SameValue(own->value, other->value)) continue;
      CodeChange change;
      change.kind = CodeChange::Kind::Value;
      change.source = {statement.file, statement.line};
      change.translation = {0, other->line};
      change.column = statement.nameColumn;
      change.name = std::string(name);
      change.sourceText = ValueText(own->value);
      change.translationText = ValueText(other->value);
      out_.changes.push_back(std::move(change));
    }
  }

  const Program& source_;
  const Assembly& sourceCode_;
  const Program& translation_;
  const Assembly& translationCode_;
  AddressOwners sourceOwners_, translationOwners_;
  std::int64_t limit_;
  std::int64_t surelyAlignedBelow_ = CodeImage::kSize;
  std::span<const int> reported_;  // the source's lines the translator reported, ascending
  bool reportedLine_ = false;      // the line being compared is one of them
  CodeComparison out_;
};

}  // namespace

std::string HexBytes(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text.push_back(' ');
    text.push_back(kDigits[byte >> 4]);
    text.push_back(kDigits[byte & 15]);
  }
  return text;
}

std::string CodeChange::Describe() const {
  if (kind == Kind::Value)
    return name + " is " + sourceText + " in the source, " + translationText + " in the translation";
  return sourceText + " in the source, " + translationText + " in the translation";
}

std::string CodeComparison::Summary() const {
  std::string text = "code verified: " + std::to_string(linesVerified) + " of " +
                     std::to_string(linesWithCode) + " lines, " + std::to_string(bytesVerified) +
                     " bytes";
  if (!changes.empty()) text += "; " + std::to_string(changes.size()) + " changed";
  if (linesNotAssembled > 0)
    text += "; " + std::to_string(linesNotAssembled) + (linesNotAssembled == 1 ? " line" : " lines") +
            " not assembled (" +
            (firstInTranslation ? "translation" : "source") + " line " +
            std::to_string(firstNotAssembled.line) + ": " + firstReason + ")";
  if (comparedBelow) {
    char address[8];
    std::snprintf(address, sizeof address, "%04llX", static_cast<unsigned long long>(*comparedBelow));
    text += std::string("; the code from ") + address + "H on is not compared";
  }
  return text;
}

CodeComparison CompareCode(const Program& source, const Assembly& sourceCode,
                           const Program& translation, const Assembly& translationCode,
                           std::optional<std::int64_t> limit, std::span<const int> reported) {
  return Comparer(source, sourceCode, translation, translationCode, limit, reported).Run();
}

}  // namespace assembler
