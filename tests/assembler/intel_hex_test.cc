// The Intel HEX writer and reader: the exact text of small images, records
// cut at the record length and at gaps, the start address, images read back
// as they were written, and the text the reader refuses.

#include "assembler/intel_hex.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/code_images.h"

namespace assembler {
namespace {

using test_support::Counting;
using test_support::ImageOf;
using test_support::Piece;

// Lines joined with CR LF, each ended with one.
std::string Dos(std::initializer_list<std::string_view> lines) {
  // The line end follows the last line too, so a case compared with this text also checks that the
  // end record is terminated.
  std::string text;
  for (std::string_view line : lines) {
    text += line;
    text += "\r\n";
  }
  return text;
}

// With aligned set, records are cut at addresses that are multiples of the length, so the first
// may be short: 18 bytes from 0FF8h at 16 a record give 8 and then 10. Without it they are counted
// from the start of the run and give 16 and then 2.
HexOptions Length(std::size_t recordLength, bool aligned = true) {
  HexOptions options;
  options.recordLength = recordLength;
  options.aligned = aligned;
  return options;
}

// The start goes either into the address field of the end record, as 000C does in :00000C01F3, or
// into a type 03 record of its own just before the end record. The record length stays at its
// default.
HexOptions Start(std::uint16_t address, HexStart where) {
  HexOptions options;
  options.start = address;
  options.startRecord = where;
  return options;
}

// The checksum of every record byte added up, checksum included, is 0.
// Worked once by hand, for 12h at 0000 (:0100000012ED): count 01, address
// 00 00, type 00, data 12 sum to 13h; 100h - 13h = EDh.
struct TextCase {
  const char* name;
  // Pieces stand in the order the case lists them, which need not be address order; the expected
  // text is by address in either case.
  std::vector<Piece> runs;
  HexOptions options;
  std::string text;
};

TEST(IntelHex, ExactText) {
  // An empty option list stands for the defaults, which the cases show to be 16 bytes a record,
  // aligned. Eight bytes from 000C are therefore cut after 000F, into two records of four. The
  // cases at FFFFh check that a run may end on the last address without wrapping to 0000.
  const TextCase cases[] = {
      {"empty image", {}, {}, Dos({":00000001FF"})},
      {"one byte at 0000", {{0x0000, {0x12}}}, {}, Dos({":0100000012ED", ":00000001FF"})},
      {"one byte at FFFFh", {{0xFFFF, {0xFF}}}, {}, Dos({":01FFFF00FF02", ":00000001FF"})},
      {"a run up to FFFFh", {{0xFFFD, {1, 2, 3}}}, {}, Dos({":03FFFD00010203FB", ":00000001FF"})},
      {"across a 16-byte boundary",
       {{0x000C, {0xE6, 0xE0, 0x12, 0x8D, 0x00, 0x0C, 0xFF, 0x8B}}},
       {},
       Dos({":04000C00E6E0128D8B", ":04001000000CFF8B56", ":00000001FF"})},
      {"across a 16-byte boundary, not aligned",
       {{0x000C, {0xE6, 0xE0, 0x12, 0x8D, 0x00, 0x0C, 0xFF, 0x8B}}},
       Length(16, false),
       Dos({":08000C00E6E0128D000CFF8BF1", ":00000001FF"})},
      {"two ranges with a gap",
       {{0x0100, {1, 2}}, {0x0103, {3}}},
       {},
       Dos({":020100000102FA", ":0101030003F8", ":00000001FF"})},
      {"ranges written out of order",
       {{0x0103, {3}}, {0x0100, {1, 2}}},
       {},
       Dos({":020100000102FA", ":0101030003F8", ":00000001FF"})},
      {"20 bytes, 16 a record",
       {{0x0000, Counting(20)}},
       {},
       Dos({":100000000102030405060708090A0B0C0D0E0F1068", ":0400100011121314A2", ":00000001FF"})},
      {"20 bytes, 8 a record",
       {{0x0000, Counting(20)}},
       Length(8),
       Dos({":080000000102030405060708D4", ":08000800090A0B0C0D0E0F108C", ":0400100011121314A2",
            ":00000001FF"})},
      {"20 bytes, 32 a record",
       {{0x0000, Counting(20)}},
       Length(32),
       Dos({":140000000102030405060708090A0B0C0D0E0F10111213141A", ":00000001FF"})},
      {"18 bytes from 0FF8h",
       {{0x0FF8, Counting(18)}},
       {},
       Dos({":080FF8000102030405060708CD", ":0A100000090A0B0C0D0E0F1011125F", ":00000001FF"})},
      {"18 bytes from 0FF8h, not aligned",
       {{0x0FF8, Counting(18)}},
       Length(16, false),
       Dos({":100FF8000102030405060708090A0B0C0D0E0F1061", ":021008001112C3", ":00000001FF"})},
      {"a record length of 0 is 1",
       {{0x0100, {1, 2}}},
       Length(0),
       Dos({":0101000001FD", ":0101010002FB", ":00000001FF"})},
      {"start in the end record", {}, Start(0x000C, HexStart::InEndRecord), Dos({":00000C01F3"})},
      {"start in a segment record",
       {{0x0000, {0x12}}},
       Start(0x000C, HexStart::SegmentRecord),
       Dos({":0100000012ED", ":040000030000000CED", ":00000001FF"})},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The whole text is compared at once, so record order, cuts, checksums, letter case of the
    // digits and line ends all count.
    EXPECT_EQ(IntelHexText(*ImageOf(c.runs), c.options), c.text);
  }
}

TEST(IntelHex, Record) {
  // A single record comes back without a line end. For the second one, 02 + BE + EF + 00 + AB + CD
  // is 327h; the low byte is 27h, and 100h - 27h = D9h.
  EXPECT_EQ(HexRecord(kHexEnd, 0, {}), ":00000001FF");
  const std::vector<std::uint8_t> data = {0xAB, 0xCD};
  EXPECT_EQ(HexRecord(kHexData, 0xBEEF, data), ":02BEEF00ABCDD9");
}

// The records of the largest length, through the line callback: no line
// ends, every checksum right.
TEST(IntelHex, LinesThroughCallback) {
  // A record's count is one byte, so 255 is the most it can hold. 600 bytes need two full records
  // and one of 90.
  const auto image = ImageOf({{0x0000, std::vector<std::uint8_t>(600, 0xA5)}});
  std::vector<std::string> lines;
  // Each view is copied into a string, so the lines stay valid after the callback has returned.
  WriteIntelHex(*image, Length(255), [&lines](std::string_view line) { lines.emplace_back(line); });
  // 0..254 and 255..509 (aligned at multiples of 255), then 510..599, end.
  ASSERT_EQ(lines.size(), 4u);
  // Nine characters cover the colon, count, address and type. The third record starts at 510,
  // which is 01FEh, and holds 90 bytes, which is 5Ah.
  EXPECT_EQ(lines[0].substr(0, 9), ":FF000000");
  EXPECT_EQ(lines[1].substr(0, 9), ":FF00FF00");
  EXPECT_EQ(lines[2].substr(0, 9), ":5A01FE00");
  EXPECT_EQ(lines[3], ":00000001FF");
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos);
    unsigned sum = 0;
    // The walk starts behind the colon and takes two digits at a time; the bound keeps a full pair
    // inside the line.
    for (std::size_t i = 1; i + 1 < line.size(); i += 2) sum += std::stoul(line.substr(i, 2), nullptr, 16);
    EXPECT_EQ(sum % 256, 0u);
  }
}

// The text written from an image is read into a second one, and the two must agree in every
// address. This catches gaps that are filled or lost, which matching bytes alone would not show.
TEST(IntelHex, RoundTrip) {
  struct Case {
    const char* name;
    std::vector<Piece> runs;
    HexOptions options;
  };
  std::vector<std::uint8_t> everything(0x10000);
  // The high byte of the address is added because i * 7 alone repeats every 256 bytes. With it
  // 0000 holds 0 and 0100 holds 1, so a record placed a whole page off is noticed.
  for (std::size_t i = 0; i < everything.size(); ++i)
    everything[i] = static_cast<std::uint8_t>(i * 7 + (i >> 8));
  const Case cases[] = {
      {"empty image", {}, {}},
      {"one byte", {{0x0000, {0x12}}}, {}},
      {"ranges and gaps",
       {{0x000C, Counting(40)}, {0x0100, {1}}, {0x0102, Counting(3)}, {0xFFF0, Counting(16)}},
       {}},
      {"ranges, 7 a record, not aligned", {{0x000C, Counting(40)}, {0x0100, {1}}, {0xFFF0, Counting(16)}},
       Length(7, false)},
      {"all of the code space", {{0x0000, everything}}, Length(255)},
      {"with a start", {{0x0800, Counting(5)}}, Start(0x0800, HexStart::SegmentRecord)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = ImageOf(c.runs);
    const std::string text = IntelHexText(*image, c.options);
    auto back = std::make_unique<CodeImage>();
    const HexRead read = ReadIntelHex(text, *back);
    EXPECT_TRUE(read.Ok()) << "line " << read.error.line;
    EXPECT_EQ(FirstDifference(*image, *back), std::nullopt);
    // A fresh image without overwrites shows that the writer gave no address twice.
    EXPECT_EQ(back->Overwrites(), 0u);
    // Each line is a data record, the one end record, or the start record if a start was set. Five
    // bytes at 0800 with a start make 1 + 1 + 1 = 3 lines.
    EXPECT_EQ(read.dataRecords + 1 + (c.options.start ? 1 : 0),
              static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')));
    if (c.options.start) {
      EXPECT_EQ(read.start, std::optional<std::uint32_t>(*c.options.start));
    }
  }
}

// The address field of the end record and a start record are reported apart: the first as
// endAddress, the second as start, which stays empty without such a record.
TEST(IntelHex, ReadsStartAddresses) {
  auto image = std::make_unique<CodeImage>();
  HexRead read = ReadIntelHex(Dos({":00000C01F3"}), *image);
  EXPECT_TRUE(read.Ok());
  EXPECT_EQ(read.start, std::nullopt);
  EXPECT_EQ(read.endAddress, 0x000C);

  // The start is segment times 16 plus offset: FFF0h + 0010h = 10000h. That no longer fits 16
  // bits, so start is wider than endAddress.
  read = ReadIntelHex(Dos({":040000030FFF0010DB", ":00000001FF"}), *image);  // CS 0FFFh, IP 0010h
  EXPECT_TRUE(read.Ok());
  EXPECT_EQ(read.start, 0x10000u);
  EXPECT_EQ(read.endAddress, 0x0000);
  // Neither text holds a data record, so the image used for both must still be empty.
  EXPECT_TRUE(image->Empty());
}

// What a user's editor or another tool may leave in a hex file.
TEST(IntelHex, ReadsLooseText) {
  struct Case {
    const char* name;
    std::string text;
  };
  // Every text carries the same byte, 12h at 0000, so one pair of checks serves them all. Extended
  // address records are accepted here because their value 0 moves nothing.
  const Case cases[] = {
      {"line feeds alone", ":0100000012ED\n:00000001FF\n"},
      {"carriage returns alone", ":0100000012ED\r:00000001FF\r"},
      {"no last line end", ":0100000012ED\r\n:00000001FF"},
      {"lower-case digits", ":0100000012ed\r\n:00000001ff\r\n"},
      {"blank lines and blanks", "\r\n  :0100000012ED \t\r\n\r\n:00000001FF\r\n\r\n"},
      {"a Ctrl-Z behind", ":0100000012ED\r\n:00000001FF\r\n\x1A garbage"},
      {"extended addresses of 0", ":020000020000FC\r\n:020000040000FA\r\n:0100000012ED\r\n:00000001FF\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = std::make_unique<CodeImage>();
    const HexRead read = ReadIntelHex(c.text, *image);
    EXPECT_TRUE(read.Ok()) << "line " << read.error.line << " kind " << int(read.error.kind);
    // Ranges include both ends, so a single byte is a range from 0000 to 0000.
    EXPECT_EQ(image->Ranges(), (std::vector<AddressRange>{{0x0000, 0x0000}}));
    EXPECT_EQ(image->At(0x0000), 0x12);
  }
}

TEST(IntelHex, ReaderErrors) {
  using Kind = HexReadError::Kind;
  struct Case {
    const char* name;
    std::string text;
    Kind kind;
    // Lines count from 1. For a missing end record it is the last line read, so a text without
    // lines gives 0.
    long line;
  };
  // Records meant to fail for type, content or address have a right checksum, so that only the
  // intended fault is left. Those of wrong length do not: :020000001234 sums to 48h and must still
  // be reported as WrongLength, so length is judged before the checksum.
  const Case cases[] = {
      {"checksum one off", Dos({":0100000012EE", ":00000001FF"}), Kind::BadChecksum, 1},
      {"a data byte changed", Dos({":0100000000ED", ":00000001FF"}), Kind::BadChecksum, 1},
      {"end record checksum", Dos({":0100000012ED", ":00000001FE"}), Kind::BadChecksum, 2},
      {"no colon", Dos({"0100000012ED", ":00000001FF"}), Kind::NoColon, 1},
      {"a letter that is no digit", Dos({":01000000G2ED", ":00000001FF"}), Kind::BadDigit, 1},
      {"an odd number of digits", Dos({":0100000012E", ":00000001FF"}), Kind::BadDigit, 1},
      {"a blank inside", Dos({":01000000 12ED", ":00000001FF"}), Kind::BadDigit, 1},
      {"fewer bytes than counted", Dos({":020000001234", ":00000001FF"}), Kind::WrongLength, 1},
      {"more bytes than counted", Dos({":01000000123456", ":00000001FF"}), Kind::WrongLength, 1},
      {"too short for a record", Dos({":0000", ":00000001FF"}), Kind::WrongLength, 1},
      {"a colon alone", Dos({":", ":00000001FF"}), Kind::WrongLength, 1},
      {"an unknown type", Dos({":00000006FA", ":00000001FF"}), Kind::UnknownType, 1},
      {"an end record with data", Dos({":0100000100FE"}), Kind::BadRecord, 1},
      {"a start record too short", Dos({":03000003000000FA", ":00000001FF"}), Kind::BadRecord, 1},
      {"data past FFFFh", Dos({":02FFFF001234BA", ":00000001FF"}), Kind::PastEnd, 1},
      {"an extended segment", Dos({":020000021000EC", ":00000001FF"}), Kind::PastEnd, 1},
      {"an extended linear address", Dos({":020000040001F9", ":00000001FF"}), Kind::PastEnd, 1},
      {"a record behind the end", Dos({":00000001FF", ":0100000012ED"}), Kind::AfterEnd, 2},
      {"no end record", Dos({":0100000012ED"}), Kind::NoEnd, 1},
      {"no text", "", Kind::NoEnd, 0},
      {"the end behind a Ctrl-Z", ":0100000012ED\r\n\x1A:00000001FF\r\n", Kind::NoEnd, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = std::make_unique<CodeImage>();
    const HexRead read = ReadIntelHex(c.text, *image);
    EXPECT_EQ(read.error.kind, c.kind);
    EXPECT_EQ(read.error.line, c.line);
  }
}

// Records that give an address twice: the later byte wins, the image counts it.
TEST(IntelHex, ReaderCountsOverlaps) {
  auto image = std::make_unique<CodeImage>();
  // The first record puts 01 and 02 at 0100 and 0101, the second puts 09 at 0101. Only that one
  // byte counts as overwritten, and the read still succeeds.
  const HexRead read = ReadIntelHex(Dos({":020100000102FA", ":0101010009F4", ":00000001FF"}), *image);
  EXPECT_TRUE(read.Ok());
  EXPECT_EQ(read.dataRecords, 2u);
  EXPECT_EQ(image->At(0x0101), 0x09);
  EXPECT_EQ(image->Overwrites(), 1u);
  EXPECT_EQ(image->FirstOverwrite(), 0x0101);
}

}  // namespace
}  // namespace assembler
