#pragma once
// The 64 KiB code space of one program as the passes fill it: a byte and a
// written bit for every address. Bytes go in one by one or as a run at an
// address; what would lie past FFFFh is refused and said, for the caller
// to report that the code passes 64 KiB. An address written twice (an ORG
// back) takes the later byte and is counted, for the caller to warn. The
// image answers which ranges were written, in address order, and where
// two images first differ, for the hex writer and the verifier.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace assembler {

/// Addresses first..last, both written; last is never below first.
struct AddressRange {
  std::uint16_t first = 0;
  std::uint16_t last = 0;

  std::size_t Size() const { return static_cast<std::size_t>(last) - first + 1; }
  friend bool operator==(const AddressRange&, const AddressRange&) = default;
};

/// What one write did.
struct ImageWrite {
  /// Bytes stored: all given, or those in front of 10000h.
  std::size_t stored = 0;
  /// Of those, the ones that went where a byte had been written before, and
  /// the first such address.
  std::size_t overwritten = 0;
  std::optional<std::uint16_t> firstOverwritten;
  /// Some bytes would lie outside 0..FFFFh and were dropped.
  bool passedEnd = false;

  bool Clean() const { return overwritten == 0 && !passedEnd; }
};

/// Where two images first differ.
struct ImageDifference {
  enum class Kind : std::uint8_t {
    Bytes,         // written in both, with other bytes
    OnlyInFirst,   // written in the first image only
    OnlyInSecond,  // written in the second image only
  };
  Kind kind = Kind::Bytes;
  std::uint16_t address = 0;
  /// The bytes at address in each image (0 where not written).
  std::uint8_t first = 0, second = 0;

  friend bool operator==(const ImageDifference&, const ImageDifference&) = default;
};

class CodeImage {
 public:
  /// The addresses of the code space.
  static constexpr std::size_t kSize = 0x10000;

  /// An image with nothing written.
  CodeImage() = default;

  /// Writes byte at address. An address outside 0..FFFFh is refused
  /// (passedEnd) and nothing is written.
  ImageWrite Write(std::int64_t address, std::uint8_t byte);
  /// Writes bytes from address on. The bytes that fit in front of 10000h
  /// are written, the rest are refused (passedEnd); an address below 0
  /// refuses the whole run.
  ImageWrite Write(std::int64_t address, std::span<const std::uint8_t> bytes);

  /// Whether a byte was written at address.
  bool Written(std::uint16_t address) const { return (written_[address >> 6] >> (address & 63) & 1u) != 0; }
  /// The byte at address; 0 where nothing was written.
  std::uint8_t At(std::uint16_t address) const { return bytes_[address]; }

  /// True when nothing was written.
  bool Empty() const { return !lowest_.has_value(); }
  /// The lowest and the highest address written; none while Empty().
  std::optional<std::uint16_t> Lowest() const { return lowest_; }
  std::optional<std::uint16_t> Highest() const { return highest_; }
  /// The addresses written, counted once each.
  std::size_t WrittenCount() const;
  /// The ranges written, in address order; ranges that touch are one.
  std::vector<AddressRange> Ranges() const;

  /// The bytes written over an earlier byte since the image was made or
  /// cleared, and the first address that happened at.
  std::size_t Overwrites() const { return overwrites_; }
  std::optional<std::uint16_t> FirstOverwrite() const { return firstOverwrite_; }

  /// Forgets everything written.
  void Clear();

  /// The same addresses written, with the same bytes; what was overwritten
  /// along the way does not count.
  friend bool operator==(const CodeImage& a, const CodeImage& b);

 private:
  friend std::optional<ImageDifference> FirstDifference(const CodeImage& a, const CodeImage& b,
                                                        AddressRange range);
  static constexpr std::size_t kWords = kSize / 64;

  std::array<std::uint8_t, kSize> bytes_{};
  std::array<std::uint64_t, kWords> written_{};  // bit n of word w: address 64w+n
  std::optional<std::uint16_t> lowest_, highest_;
  std::size_t overwrites_ = 0;
  std::optional<std::uint16_t> firstOverwrite_;
};

/// The lowest address where a and b differ, in the written bits or the
/// written bytes; none when they are equal.
std::optional<ImageDifference> FirstDifference(const CodeImage& a, const CodeImage& b);
/// The same over the addresses of range only, such as the bytes of one
/// statement.
std::optional<ImageDifference> FirstDifference(const CodeImage& a, const CodeImage& b, AddressRange range);

}  // namespace assembler
