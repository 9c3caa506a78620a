#pragma once
// Intel HEX text for a code image: data records (type 00) for the ranges
// written, in address order, none crossing a gap; an optional start
// address; the end-of-file record (type 01). Upper-case digits. The writer
// hands out the records without a line end, for the caller's writer to end
// (the programs write CR LF), or as one text with CR LF line ends. The
// reader takes such text back into an image, checking every record's
// checksum: for the tests, and for checks of a hex file.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "assembler/code_image.h"

namespace assembler {

/// Record types.
inline constexpr std::uint8_t kHexData = 0x00;
inline constexpr std::uint8_t kHexEnd = 0x01;
inline constexpr std::uint8_t kHexExtendedSegment = 0x02;
inline constexpr std::uint8_t kHexStartSegment = 0x03;
inline constexpr std::uint8_t kHexExtendedLinear = 0x04;
inline constexpr std::uint8_t kHexStartLinear = 0x05;

/// Where a start address goes. The format for a 16-bit address space has
/// data and end-of-file records only: there the end-of-file record's address
/// field carries the start address. The start segment address record
/// (type 03) of the 8086 format gives it as CS 0000, IP address.
enum class HexStart : std::uint8_t {
  InEndRecord,    // :00aaaa01cc
  SegmentRecord,  // :040000030000aaaacc in front of :00000001FF
};

struct HexOptions {
  /// Data bytes per record, 1..255; a value outside is taken as the nearest.
  std::size_t recordLength = 16;
  /// Whether records begin at multiples of recordLength (a range that
  /// begins or ends between them gets a shorter record there), so that
  /// records of images laid out alike line up; otherwise each range is cut
  /// into records from its first address on.
  bool aligned = true;
  /// The program's start address; none writes none, and the end-of-file
  /// record is :00000001FF.
  std::optional<std::uint16_t> start;
  HexStart startRecord = HexStart::InEndRecord;
};

/// One record's text, colon to checksum, no line end. data: at most 255 bytes.
std::string HexRecord(std::uint8_t type, std::uint16_t address, std::span<const std::uint8_t> data);

/// Calls line with each record of image, in order, without a line end.
void WriteIntelHex(const CodeImage& image, const HexOptions& options,
                   const std::function<void(std::string_view)>& line);

/// The records of image, each ended with CR LF.
std::string IntelHexText(const CodeImage& image, const HexOptions& options = {});

/// What the reader did not take, and where.
struct HexReadError {
  enum class Kind : std::uint8_t {
    None,
    NoColon,      // a line that does not begin with ':'
    BadDigit,     // a character that is no hex digit, or an odd number of digits
    WrongLength,  // the byte count disagrees with the bytes on the line
    BadChecksum,  // the bytes of the record do not sum to 0
    UnknownType,  // a record type above 05
    BadRecord,    // a record of a known type with the wrong byte count
    PastEnd,      // data past FFFFh, or an extended address that is not 0
    AfterEnd,     // a record behind the end-of-file record
    NoEnd,        // no end-of-file record
  };
  Kind kind = Kind::None;
  /// The line, 1-based; for NoEnd the number of lines read.
  long line = 0;
};

/// What the reader found besides the data.
struct HexRead {
  HexReadError error;
  /// From a start segment (CS*16+IP) or start linear address record.
  std::optional<std::uint32_t> start;
  /// The end-of-file record's address field.
  std::uint16_t endAddress = 0;
  /// The data records read.
  std::size_t dataRecords = 0;

  bool Ok() const { return error.kind == HexReadError::Kind::None; }
};

/// Reads Intel HEX text into image, on top of what it holds (the image
/// counts a byte given twice as an overwrite). Lines end with CR LF, CR or
/// LF; blanks around a record and blank lines are skipped; a Ctrl-Z ends
/// the text. Digits in either case. Stops at the first error, with what was
/// read up to it in image.
HexRead ReadIntelHex(std::string_view text, CodeImage& image);

}  // namespace assembler
