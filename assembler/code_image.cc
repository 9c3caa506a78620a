/*
 * Stores bytes in a flat 64 KiB array and marks each stored address with one bit in an array of
 * 64-bit words. The bits tell a written 0 from an untouched address, so counting, range finding
 * and comparison all rest on them and can pass over 64 empty addresses at a time. Both the
 * single-byte and the run form of writing go through one routine, which also keeps the bounds and
 * overwrite totals in step with the bits.
 */
#include "assembler/code_image.h"

#include <bit>

namespace assembler {

ImageWrite CodeImage::Write(std::int64_t address, std::uint8_t byte) {
  return Write(address, std::span<const std::uint8_t>(&byte, 1));
}

ImageWrite CodeImage::Write(std::int64_t address, std::span<const std::uint8_t> bytes) {
  ImageWrite result;
  if (bytes.empty()) return result;
  if (address < 0 || address >= static_cast<std::int64_t>(kSize)) {
    result.passedEnd = true;
    return result;
  }
  // At least 1 here, as address is below kSize. Three bytes at FFFEh leave room for 2: two are
  // stored and passedEnd is set.
  const auto room = kSize - static_cast<std::size_t>(address);
  if (bytes.size() > room) {
    result.passedEnd = true;
    bytes = bytes.first(room);
  }
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto at = static_cast<std::uint16_t>(address + static_cast<std::int64_t>(i));
    std::uint64_t& word = written_[at >> 6];
    const std::uint64_t bit = std::uint64_t{1} << (at & 63);
    // The old bit must be read before it is set below. Writing the same value again still counts
    // as an overwrite.
    if ((word & bit) != 0) {
      if (result.overwritten++ == 0) result.firstOverwritten = at;
    }
    word |= bit;
    bytes_[at] = bytes[i];
  }
  result.stored = bytes.size();
  const auto first = static_cast<std::uint16_t>(address);
  const auto last = static_cast<std::uint16_t>(address + static_cast<std::int64_t>(bytes.size()) - 1);
  if (!lowest_ || first < *lowest_) lowest_ = first;
  if (!highest_ || last > *highest_) highest_ = last;
  // Must come before the total is raised, since a total of 0 marks the first overwrite.
  if (result.overwritten != 0 && overwrites_ == 0) firstOverwrite_ = result.firstOverwritten;
  overwrites_ += result.overwritten;
  return result;
}

std::size_t CodeImage::WrittenCount() const {
  std::size_t count = 0;
  for (std::uint64_t word : written_) count += static_cast<std::size_t>(std::popcount(word));
  return count;
}

std::vector<AddressRange> CodeImage::Ranges() const {
  std::vector<AddressRange> ranges;
  std::size_t at = 0;  // the next address to look at
  while (at < kSize) {
    // The next written address: skip whole empty words.
    std::uint64_t word = written_[at >> 6] >> (at & 63);
    if (word == 0) {
      // Goes to the start of the next word: from 70, 70 | 63 is 127, so at becomes 128.
      at = (at | 63) + 1;
      continue;
    }
    at += static_cast<std::size_t>(std::countr_zero(word));
    const std::size_t first = at;
    // The end of the run: the next address not written.
    for (;;) {
      // Inverted before the shift, so the zeros shifted in at the top do not look like gaps.
      const std::uint64_t gaps = ~written_[at >> 6] >> (at & 63);
      if (gaps != 0) {
        at += static_cast<std::size_t>(std::countr_zero(gaps));
        break;
      }
      at = (at | 63) + 1;
      // A run up to FFFFh ends here, before written_ would be read past its last word.
      if (at == kSize) break;
    }
    ranges.push_back({static_cast<std::uint16_t>(first), static_cast<std::uint16_t>(at - 1)});
  }
  return ranges;
}

void CodeImage::Clear() {
  bytes_.fill(0);
  written_.fill(0);
  lowest_.reset();
  highest_.reset();
  overwrites_ = 0;
  firstOverwrite_.reset();
}

bool operator==(const CodeImage& a, const CodeImage& b) { return !FirstDifference(a, b).has_value(); }

std::optional<ImageDifference> FirstDifference(const CodeImage& a, const CodeImage& b) {
  return FirstDifference(a, b, {0x0000, 0xFFFF});
}

std::optional<ImageDifference> FirstDifference(const CodeImage& a, const CodeImage& b, AddressRange range) {
  std::size_t at = range.first;
  const std::size_t end = static_cast<std::size_t>(range.last) + 1;
  while (at < end) {
    // Skips only from a word boundary; from inside a word, adding 64 would jump over unchecked
    // addresses of the next one.
    const std::size_t w = at >> 6;
    // A whole word of addresses that neither image wrote: nothing to compare.
    if ((at & 63) == 0 && end - at >= 64 && a.written_[w] == 0 && b.written_[w] == 0) {
      at += 64;
      continue;
    }
    const auto address = static_cast<std::uint16_t>(at);
    const bool inA = a.Written(address), inB = b.Written(address);
    if (inA || inB) {
      ImageDifference difference{ImageDifference::Kind::Bytes, address, a.At(address), b.At(address)};
      // Tested before the bytes, because a written 0 and an unwritten address both read as 0.
      if (inA != inB) {
        difference.kind = inA ? ImageDifference::Kind::OnlyInFirst : ImageDifference::Kind::OnlyInSecond;
        return difference;
      }
      if (difference.first != difference.second) return difference;
    }
    ++at;
  }
  return std::nullopt;
}

}  // namespace assembler
