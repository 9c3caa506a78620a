#pragma once
// Code images for the assembler's tests, made from runs of bytes.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "assembler/code_image.h"

namespace test_support {

/// One write: a run of bytes at an address.
struct Piece {
  std::int64_t address;
  std::vector<std::uint8_t> bytes;
};

/// An image of the runs, written in order. Images are 72 KiB each: the
/// tests keep them on the heap.
inline std::unique_ptr<assembler::CodeImage> ImageOf(const std::vector<Piece>& runs) {
  auto image = std::make_unique<assembler::CodeImage>();
  for (const Piece& piece : runs) image->Write(piece.address, piece.bytes);
  return image;
}

/// count bytes counting up from 1.
inline std::vector<std::uint8_t> Counting(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i + 1);
  return bytes;
}

}  // namespace test_support
