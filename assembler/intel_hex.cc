/*
 * Turns a code image into Intel HEX text and reads such text back. Writing cuts the image's ranges
 * into chunks and hands every chunk to a callback as a finished record; the one-text form is the
 * same path with a callback that collects. Reading splits the text into lines and has a record
 * parser check digits, length and checksum, in that order, before the image or the result changes.
 * The end-of-file record sets a flag shared by parser and line loop, which decides how later lines
 * are judged.
 */
#include "assembler/intel_hex.h"

#include <algorithm>
#include <array>

namespace assembler {
namespace {

constexpr char kDigits[] = "0123456789ABCDEF";

void AppendByte(std::string& text, std::uint8_t byte) {
  text += kDigits[byte >> 4];
  text += kDigits[byte & 0x0F];
}

// The value of a hex digit in either case; -1 for any other character.
int DigitValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// The longest record: count, address, type, 255 data bytes, checksum.
constexpr std::size_t kLongestRecord = 1 + 2 + 1 + 255 + 1;

// Reads one record, the text behind its colon, into image.
HexReadError::Kind ReadRecord(std::string_view digits, CodeImage& image, HexRead& read, bool& ended) {
  using Kind = HexReadError::Kind;
  if (digits.size() % 2 != 0) return Kind::BadDigit;
  std::array<std::uint8_t, kLongestRecord> bytes{};
  const std::size_t count = digits.size() / 2;
  // Runs over all digits even when the line is too long for the array, so a bad character far out
  // is still reported as BadDigit. Each byte takes two passes: "3A" gives 03h, then 3Ah.
  for (std::size_t i = 0; i < digits.size(); ++i) {
    const int value = DigitValue(digits[i]);
    if (value < 0) return Kind::BadDigit;
    if (i / 2 < bytes.size()) bytes[i / 2] = static_cast<std::uint8_t>(bytes[i / 2] << 4 | value);
  }
  // The largest count byte gives 255 + 5 = 260, the array's size, so a longer line is refused
  // here, before the sum below could index past the end.
  if (count < 5 || count != std::size_t{bytes[0]} + 5) return Kind::WrongLength;
  // The sum wraps at 8 bits and takes in the checksum byte, which brings a good record to 0.
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) sum = static_cast<std::uint8_t>(sum + bytes[i]);
  if (sum != 0) return Kind::BadChecksum;

  const std::size_t length = bytes[0];
  const auto address = static_cast<std::uint16_t>(bytes[1] << 8 | bytes[2]);
  const std::uint8_t type = bytes[3];
  const std::span<const std::uint8_t> data(bytes.data() + 4, length);
  // Two data bytes, high byte first; it checks no bounds, so the length test must come before a
  // call.
  auto word = [&](std::size_t at) { return static_cast<std::uint32_t>(data[at] << 8 | data[at + 1]); };
  switch (type) {
    case kHexData:
      // Counted before the write, so a record that runs past the end is in the count too.
      ++read.dataRecords;
      if (image.Write(address, data).passedEnd) return Kind::PastEnd;
      return Kind::None;
    case kHexEnd:
      if (length != 0) return Kind::BadRecord;
      read.endAddress = address;
      ended = true;
      return Kind::None;
    case kHexExtendedSegment:
    case kHexExtendedLinear:
      if (length != 2) return Kind::BadRecord;
      return word(0) == 0 ? Kind::None : Kind::PastEnd;
    case kHexStartSegment:
      if (length != 4) return Kind::BadRecord;
      // Segment 1000h with offset 0010h gives 10010h, more than 16 bits hold.
      read.start = word(0) * 16 + word(2);
      return Kind::None;
    case kHexStartLinear:
      if (length != 4) return Kind::BadRecord;
      read.start = word(0) << 16 | word(2);
      return Kind::None;
    default: return Kind::UnknownType;
  }
}

}  // namespace

std::string HexRecord(std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data) {
  // Bytes beyond 255 are dropped, as the count field is one byte.
  const auto length = static_cast<std::uint8_t>(std::min<std::size_t>(data.size(), 255));
  const auto high = static_cast<std::uint8_t>(address >> 8);
  const auto low = static_cast<std::uint8_t>(address & 0xFF);
  std::string text;
  text.reserve(1 + 2 * (5 + std::size_t{length}));
  text += ':';
  std::uint8_t sum = 0;
  for (std::uint8_t byte : {length, high, low, type}) {
    AppendByte(text, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  for (std::uint8_t byte : data.first(length)) {
    AppendByte(text, byte);
    sum = static_cast<std::uint8_t>(sum + byte);
  }
  // The two's complement of the sum: 01h gives FFh, and a sum of 0 gives 100h, which the cast cuts
  // to 00h.
  AppendByte(text, static_cast<std::uint8_t>(0x100 - sum));
  return text;
}

void WriteIntelHex(const CodeImage& image, const HexOptions& options,
                   const std::function<void(std::string_view)>& line) {
  // At least 1, or the division below would be by zero and the loop would not advance; at most
  // what the buffer holds.
  const std::size_t most = std::clamp<std::size_t>(options.recordLength, 1, 255);
  std::array<std::uint8_t, 255> data{};
  for (const AddressRange& range : image.Ranges()) {
    // One past the last address, in a wider type: for FFFFh it is 10000h, which would wrap to 0 in
    // 16 bits.
    const std::size_t end = static_cast<std::size_t>(range.last) + 1;
    for (std::size_t at = range.first; at < end;) {
      // With 16-byte records and at = 13h, aligned gives (1 + 1) * 16 = 20h, a first record of 13
      // bytes; unaligned gives 23h.
      const std::size_t next = options.aligned ? (at / most + 1) * most : at + most;
      const std::size_t stop = std::min(next, end);
      for (std::size_t i = at; i < stop; ++i) data[i - at] = image.At(static_cast<std::uint16_t>(i));
      line(HexRecord(kHexData, static_cast<std::uint16_t>(at), std::span(data).first(stop - at)));
      at = stop;
    }
  }
  std::uint16_t endAddress = 0;
  if (options.start) {
    if (options.startRecord == HexStart::SegmentRecord) {
      const std::array<std::uint8_t, 4> csIp = {0x00, 0x00, static_cast<std::uint8_t>(*options.start >> 8),
                                                static_cast<std::uint8_t>(*options.start & 0xFF)};
      line(HexRecord(kHexStartSegment, 0, csIp));
    } else {
      endAddress = *options.start;
    }
  }
  line(HexRecord(kHexEnd, endAddress, {}));
}

std::string IntelHexText(const CodeImage& image, const HexOptions& options) {
  std::string text;
  WriteIntelHex(image, options, [&text](std::string_view record) {
    text += record;
    text += "\r\n";
  });
  return text;
}

HexRead ReadIntelHex(std::string_view text, CodeImage& image) {
  using Kind = HexReadError::Kind;
  HexRead read;
  text = text.substr(0, text.find('\x1A'));
  bool ended = false;
  long lineNumber = 0;
  while (!text.empty()) {
    // The next line, up to CR, CR LF or LF.
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    if (lineEnd == std::string_view::npos) {
      text = {};
    } else {
      // CR LF must go as one line end, or the line numbers in errors would count an empty line
      // between the two.
      const std::size_t skip = text.compare(lineEnd, 2, "\r\n") == 0 ? 2 : 1;
      text.remove_prefix(lineEnd + skip);
    }
    ++lineNumber;
    line = TrimBlanks(line);
    if (line.empty()) continue;
    Kind kind = Kind::None;
    // Tested first, so any text behind the end record is AfterEnd, with or without a colon; blank
    // lines there have already been skipped.
    if (ended)
      kind = Kind::AfterEnd;
    else if (line.front() != ':')
      kind = Kind::NoColon;
    else
      kind = ReadRecord(line.substr(1), image, read, ended);
    if (kind != Kind::None) {
      read.error = {kind, lineNumber};
      return read;
    }
  }
  if (!ended) read.error = {Kind::NoEnd, lineNumber};
  return read;
}

}  // namespace assembler
