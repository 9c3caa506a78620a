// The code image: bytes written one by one and as runs, the ranges and the
// lowest and highest address they make, writes past FFFFh refused, an
// address written twice counted, and where two images first differ.

#include "assembler/code_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <ostream>
#include <vector>

#include "tests/support/code_images.h"

namespace assembler {

// Readable failures.
static void PrintTo(const AddressRange& range, std::ostream* out) {
  *out << std::hex << std::uppercase << range.first << ".." << range.last << 'h';
}
// GoogleTest finds this function by argument-dependent lookup, so it must stand in the namespace
// of ImageDifference; the unnamed namespace below is not searched that way. int{...} makes the two
// bytes print as numbers, where a std::uint8_t sent to a stream would come out as a character. A
// byte 02h against 05h at 0101h reads "bytes at 101h: 2h, 5h".
static void PrintTo(const ImageDifference& difference, std::ostream* out) {
  // The numeric value of kind is the index, so these texts must keep the order of the enumerators,
  // and a new kind needs its text here or the index runs past the array.
  constexpr const char* kKinds[] = {"bytes", "only in first", "only in second"};
  *out << kKinds[static_cast<int>(difference.kind)] << " at " << std::hex << std::uppercase
       << difference.address << "h: " << int{difference.first} << "h, " << int{difference.second} << 'h';
}

namespace {

using test_support::Counting;
using test_support::ImageOf;
using test_support::Piece;

// With nothing written, the lowest and highest address are nullopt and not 0, because 0000h is an
// address that code can really begin at.
TEST(CodeImage, EmptyImage) {
  const auto image = std::make_unique<CodeImage>();
  EXPECT_TRUE(image->Empty());
  EXPECT_EQ(image->Lowest(), std::nullopt);
  EXPECT_EQ(image->Highest(), std::nullopt);
  EXPECT_EQ(image->WrittenCount(), 0u);
  EXPECT_TRUE(image->Ranges().empty());
  EXPECT_FALSE(image->Written(0x0000));
  EXPECT_FALSE(image->Written(0xFFFF));
  EXPECT_EQ(image->Overwrites(), 0u);
}

// Address 0 is the value most easily mistaken for "none". Once a byte is there, Lowest and Highest
// must both hold 0000h, and the one range is {0000h, 0000h}: ranges include both of their ends, so
// a single byte has first equal to last.
TEST(CodeImage, OneByteAtZero) {
  auto image = std::make_unique<CodeImage>();
  // The explicit std::uint8_t picks the overload for a single byte; the other tests also pass
  // whole runs as vectors.
  const ImageWrite write = image->Write(0x0000, std::uint8_t{0x12});
  EXPECT_TRUE(write.Clean());
  EXPECT_EQ(write.stored, 1u);
  EXPECT_FALSE(image->Empty());
  EXPECT_TRUE(image->Written(0x0000));
  EXPECT_FALSE(image->Written(0x0001));
  EXPECT_EQ(image->At(0x0000), 0x12);
  EXPECT_EQ(image->Lowest(), 0x0000);
  EXPECT_EQ(image->Highest(), 0x0000);
  EXPECT_EQ(image->Ranges(), (std::vector<AddressRange>{{0x0000, 0x0000}}));
}

TEST(CodeImage, Ranges) {
  struct Case {
    const char* name;
    std::vector<Piece> runs;
    std::vector<AddressRange> ranges;
    std::uint16_t lowest, highest;
    // The count needs more than 16 bits: a full image holds 10000h bytes, one more than a
    // std::uint16_t can express.
    std::size_t count;
  };
  // Ranges are joined by address, whatever the order of writing. 0040h is a multiple of 64, and
  // two rows cross it: four bytes from 003Eh end at 0041h, and 66 bytes from 003Fh end at 003Fh +
  // 65 = 0080h. In the last row four bytes are written but 0011h is hit twice, so the count is 3.
  const Case cases[] = {
      {"a run", {{0x0100, {1, 2, 3}}}, {{0x0100, 0x0102}}, 0x0100, 0x0102, 3},
      {"runs that touch are one", {{0x0100, {1, 2}}, {0x0102, {3}}}, {{0x0100, 0x0102}}, 0x0100, 0x0102, 3},
      {"touching from below", {{0x0102, {3}}, {0x0100, {1, 2}}}, {{0x0100, 0x0102}}, 0x0100, 0x0102, 3},
      {"a gap of one byte", {{0x0000, {1}}, {0x0002, {2}}}, {{0x0000, 0x0000}, {0x0002, 0x0002}}, 0x0000,
       0x0002, 2},
      {"in address order, not in writing order",
       {{0x2000, {1}}, {0x0100, {2, 3}}, {0x1000, {4}}},
       {{0x0100, 0x0101}, {0x1000, 0x1000}, {0x2000, 0x2000}},
       0x0100,
       0x2000,
       4},
      {"across a bitmap word", {{0x003E, {1, 2, 3, 4}}}, {{0x003E, 0x0041}}, 0x003E, 0x0041, 4},
      {"a bitmap word and more", {{0x003F, Counting(66)}}, {{0x003F, 0x0080}}, 0x003F, 0x0080, 66},
      {"up to FFFFh", {{0xFFFE, {1, 2}}}, {{0xFFFE, 0xFFFF}}, 0xFFFE, 0xFFFF, 2},
      {"at both ends", {{0xFFFF, {1}}, {0x0000, {2}}}, {{0x0000, 0x0000}, {0xFFFF, 0xFFFF}}, 0x0000, 0xFFFF,
       2},
      {"all of it", {{0x0000, std::vector<std::uint8_t>(0x10000, 0xFF)}}, {{0x0000, 0xFFFF}}, 0x0000,
       0xFFFF, 0x10000},
      {"written twice counts once", {{0x0010, {1, 2, 3}}, {0x0011, {4}}}, {{0x0010, 0x0012}}, 0x0010,
       0x0012, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto image = ImageOf(c.runs);
    EXPECT_EQ(image->Ranges(), c.ranges);
    EXPECT_EQ(image->Lowest(), c.lowest);
    EXPECT_EQ(image->Highest(), c.highest);
    EXPECT_EQ(image->WrittenCount(), c.count);
  }
}

// The first byte goes to the given address and the next ones to the addresses above it. An address
// not written reads as 00h, so At alone cannot tell it from a written zero; Written can.
TEST(CodeImage, RunBytesLandInOrder) {
  auto image = std::make_unique<CodeImage>();
  const std::vector<std::uint8_t> bytes = {0xE6, 0xE0, 0x12};  // LD R0,#12h
  EXPECT_TRUE(image->Write(0x000C, bytes).Clean());
  EXPECT_EQ(image->At(0x000C), 0xE6);
  EXPECT_EQ(image->At(0x000D), 0xE0);
  EXPECT_EQ(image->At(0x000E), 0x12);
  EXPECT_EQ(image->At(0x000F), 0x00);  // not written
}

// An empty run is no error and must not mark even its start address as written, or the image would
// stop being empty.
TEST(CodeImage, NothingToWrite) {
  auto image = std::make_unique<CodeImage>();
  const ImageWrite write = image->Write(0x0100, std::vector<std::uint8_t>{});
  EXPECT_TRUE(write.Clean());
  EXPECT_EQ(write.stored, 0u);
  EXPECT_TRUE(image->Empty());
}

// What fits is stored and the rest dropped: three bytes at FFFEh store 11h and 22h, while 33h
// would belong at 10000h. A run that begins below 0 stores nothing, though the second byte of the
// row at -1 would land on 0000h. passedEnd is set for that case too, not just for the upper end.
TEST(CodeImage, PastTheEnd) {
  struct Case {
    const char* name;
    Piece piece;
    bool passedEnd;
    std::size_t stored;
    std::vector<AddressRange> ranges;
  };
  const Case cases[] = {
      {"a byte at FFFFh", {0xFFFF, {0x11}}, false, 1, {{0xFFFF, 0xFFFF}}},
      {"a byte at 10000h", {0x10000, {0x11}}, true, 0, {}},
      {"far past", {0x123456, {0x11}}, true, 0, {}},
      {"below 0", {-1, {0x11, 0x22}}, true, 0, {}},
      {"a run across FFFFh", {0xFFFE, {0x11, 0x22, 0x33}}, true, 2, {{0xFFFE, 0xFFFF}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto image = std::make_unique<CodeImage>();
    const ImageWrite write = image->Write(c.piece.address, c.piece.bytes);
    EXPECT_EQ(write.passedEnd, c.passedEnd);
    EXPECT_EQ(write.stored, c.stored);
    EXPECT_EQ(image->Ranges(), c.ranges);
    // Holds because the image is new for each row and no row writes an address twice, so every
    // stored byte is a newly written address.
    EXPECT_EQ(image->WrittenCount(), c.stored);
    EXPECT_EQ(image->Overwrites(), 0u);
  }
  auto image = std::make_unique<CodeImage>();
  EXPECT_FALSE(image->Write(0xFFFF, std::uint8_t{0x11}).passedEnd);
  EXPECT_TRUE(image->Write(0x10000, std::uint8_t{0x22}).passedEnd);
  EXPECT_EQ(image->At(0xFFFF), 0x11);
  EXPECT_EQ(image->At(0x0000), 0x00);  // no wrap to 0000
  EXPECT_FALSE(image->Written(0x0000));
}

TEST(CodeImage, WrittenTwice) {
  auto image = std::make_unique<CodeImage>();
  EXPECT_TRUE(image->Write(0x0010, std::vector<std::uint8_t>{1, 2, 3}).Clean());

  // An ORG back: the later bytes win, and the write says where it began
  // to cover earlier bytes.
  const ImageWrite again = image->Write(0x000F, std::vector<std::uint8_t>{7, 8, 9});
  // Clean covers both kinds of trouble, so it is false here from the overwriting alone, with
  // passedEnd still false.
  EXPECT_FALSE(again.Clean());
  EXPECT_FALSE(again.passedEnd);
  EXPECT_EQ(again.stored, 3u);
  // The second run covers 000Fh to 0011h. 000Fh was free, 0010h and 0011h were not, so two of the
  // three stored bytes count as overwritten, and 0012h keeps its 3 from the first run.
  EXPECT_EQ(again.overwritten, 2u);
  EXPECT_EQ(again.firstOverwritten, 0x0010);
  EXPECT_EQ(image->At(0x000F), 7);
  EXPECT_EQ(image->At(0x0010), 8);
  EXPECT_EQ(image->At(0x0011), 9);
  EXPECT_EQ(image->At(0x0012), 3);
  EXPECT_EQ(image->Overwrites(), 2u);
  EXPECT_EQ(image->FirstOverwrite(), 0x0010);

  // The image keeps the first address written over; the count goes on.
  const ImageWrite third = image->Write(0x0012, std::uint8_t{4});
  // The result describes this one write, while Overwrites and FirstOverwrite describe the image
  // since it was made or cleared.
  EXPECT_EQ(third.overwritten, 1u);
  EXPECT_EQ(third.firstOverwritten, 0x0012);
  EXPECT_EQ(image->Overwrites(), 3u);
  EXPECT_EQ(image->FirstOverwrite(), 0x0010);
  EXPECT_EQ(image->WrittenCount(), 4u);

  // The same byte again is still a second write.
  EXPECT_EQ(image->Write(0x0012, std::uint8_t{4}).overwritten, 1u);
  EXPECT_EQ(image->Overwrites(), 4u);
}

TEST(CodeImage, Clear) {
  // The second piece writes 0010h again, so that Clear has an overwrite count and a first
  // overwritten address to reset besides the bytes.
  auto image = ImageOf({{0x0010, {1, 2}}, {0x0010, {3}}});
  EXPECT_EQ(image->Overwrites(), 1u);
  image->Clear();
  EXPECT_TRUE(image->Empty());
  EXPECT_EQ(image->WrittenCount(), 0u);
  EXPECT_EQ(image->At(0x0010), 0x00);
  EXPECT_EQ(image->Overwrites(), 0u);
  EXPECT_EQ(image->FirstOverwrite(), std::nullopt);
  EXPECT_EQ(*image, *std::make_unique<CodeImage>());
}

using Kind = ImageDifference::Kind;

TEST(CodeImage, FirstDifference) {
  struct Case {
    const char* name;
    std::vector<Piece> a, b;
    std::optional<ImageDifference> difference;
  };
  // The lowest differing address is reported. A written 00h differs from an address not written,
  // and the missing side is given as 0, so kind is needed to tell the two apart. In "code moved"
  // the first image has 1000h and 1001h, the second 1001h and 1002h; the answer is 1000h, only in
  // the first.
  const Case cases[] = {
      {"both empty", {}, {}, std::nullopt},
      {"the same bytes", {{0x0100, {1, 2, 3}}}, {{0x0100, {1, 2, 3}}}, std::nullopt},
      {"written in other pieces", {{0x0100, {1, 2, 3}}}, {{0x0102, {3}}, {0x0100, {1, 2}}}, std::nullopt},
      {"the same after an overwrite", {{0x0100, {1, 2, 3}}}, {{0x0100, {9, 9, 3}}, {0x0100, {1, 2}}},
       std::nullopt},
      {"a byte differs", {{0x0100, {1, 2, 3}}}, {{0x0100, {1, 5, 3}}},
       ImageDifference{Kind::Bytes, 0x0101, 2, 5}},
      {"the first of two differences", {{0x0100, {1, 2, 3}}}, {{0x0100, {1, 5, 6}}},
       ImageDifference{Kind::Bytes, 0x0101, 2, 5}},
      {"one byte more in the first", {{0x0100, {1, 2, 3}}}, {{0x0100, {1, 2}}},
       ImageDifference{Kind::OnlyInFirst, 0x0102, 3, 0}},
      {"one byte more in the second", {{0x0100, {1, 2}}}, {{0x00FF, {0}}, {0x0100, {1, 2}}},
       ImageDifference{Kind::OnlyInSecond, 0x00FF, 0, 0}},
      {"a byte 00 against none", {{0x2000, {0}}}, {}, ImageDifference{Kind::OnlyInFirst, 0x2000, 0, 0}},
      {"at FFFFh", {{0xFFF0, Counting(16)}}, {{0xFFF0, Counting(15)}, {0xFFFF, {0xAA}}},
       ImageDifference{Kind::Bytes, 0xFFFF, 16, 0xAA}},
      {"code moved", {{0x1000, {1, 2}}}, {{0x1001, {1, 2}}},
       ImageDifference{Kind::OnlyInFirst, 0x1000, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto a = ImageOf(c.a), b = ImageOf(c.b);
    EXPECT_EQ(FirstDifference(*a, *b), c.difference);
    // Equality looks at the written addresses and their bytes, not at how they came about: in "the
    // same after an overwrite" the second image has two overwrites, the first none, and they are
    // equal.
    EXPECT_EQ(*a == *b, !c.difference.has_value());
    // The other way round: the same address, the sides swapped.
    const std::optional<ImageDifference> back = FirstDifference(*b, *a);
    // This has to stop the test on failure, because the block below dereferences c.difference on
    // the strength of back alone.
    ASSERT_EQ(back.has_value(), c.difference.has_value());
    if (back) {
      EXPECT_EQ(back->address, c.difference->address);
      EXPECT_EQ(back->first, c.difference->second);
      EXPECT_EQ(back->second, c.difference->first);
      const Kind swapped = c.difference->kind == Kind::OnlyInFirst    ? Kind::OnlyInSecond
                           : c.difference->kind == Kind::OnlyInSecond ? Kind::OnlyInFirst
                                                                      : Kind::Bytes;
      EXPECT_EQ(back->kind, swapped);
    }
  }
}

// The verifier compares the bytes of one statement at a time.
TEST(CodeImage, FirstDifferenceInRange) {
  const auto a = ImageOf({{0x0100, {1, 2, 3, 4, 5, 6}}});
  const auto b = ImageOf({{0x0100, {9, 2, 3, 4, 7}}});
  struct Case {
    AddressRange range;
    std::optional<ImageDifference> difference;
  };
  // The images differ at 0100h, 0104h and 0105h, and both ends of a range belong to it. From 0101h
  // to 0105h the difference at 0100h is passed over and 0104h is found first. A range in which
  // neither image has a byte gives no difference.
  const Case cases[] = {
      {{0x0100, 0x0100}, ImageDifference{Kind::Bytes, 0x0100, 1, 9}},
      {{0x0101, 0x0103}, std::nullopt},
      {{0x0101, 0x0105}, ImageDifference{Kind::Bytes, 0x0104, 5, 7}},
      {{0x0105, 0x0105}, ImageDifference{Kind::OnlyInFirst, 0x0105, 6, 0}},
      {{0x0000, 0x00FF}, std::nullopt},
      {{0x0106, 0xFFFF}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.range.first << ".." << c.range.last);
    EXPECT_EQ(FirstDifference(*a, *b, c.range), c.difference);
  }
}

}  // namespace
}  // namespace assembler
