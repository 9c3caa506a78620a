#pragma once
// The buffers of the expression reader: the translated text, built aside,
// and the stacks of what waits for the end of a term. An ordinary
// expression allocates nothing.
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "shell/source_line.h"
#include "shell/text.h"

namespace zilog2orax {
// A part of the expression reader, which only expression_to_orax.cc
// includes: its names are that unit's own.
namespace {

// The translated expression, built aside: on the stack for any ordinary
// expression, on the heap for a very long one.
class Output {
 public:
  void Append(std::string_view piece) {
    if (size_ + piece.size() > room_) Grow(size_ + piece.size());
    Copy(piece);
  }
  // Three pieces, with one test of the room.
  void Append(std::string_view first, std::string_view second, std::string_view third) {
    const std::size_t size = size_ + first.size() + second.size() + third.size();
    if (size > room_) Grow(size);
    Copy(first);
    Copy(second);
    Copy(third);
  }
  std::string_view View() const { return {data_, size_}; }
  std::size_t Size() const { return size_; }
  // Puts piece in front of the character at pos.
  void Insert(std::size_t pos, std::string_view piece) {
    if (size_ + piece.size() > room_) Grow(size_ + piece.size());
    std::memmove(data_ + pos + piece.size(), data_ + pos, size_ - pos);
    std::memcpy(data_ + pos, piece.data(), piece.size());
    size_ += piece.size();
  }

 private:
  // The room has been made.
  void Copy(std::string_view piece) {
    shell::CopyChars(data_ + size_, piece);
    size_ += piece.size();
  }
  void Grow(std::size_t needed) {
    std::size_t room = 2 * room_;
    while (room < needed) room *= 2;
    std::unique_ptr<char[]> heap(new char[room]);
    std::memcpy(heap.get(), data_, size_);
    heap_ = std::move(heap);
    data_ = heap_.get();
    room_ = room;
  }
  char local_[512];
  std::unique_ptr<char[]> heap_;
  char* data_ = local_;
  std::size_t size_ = 0;
  std::size_t room_ = sizeof local_;
};

// The deepest nesting of an expression: parentheses open, or signs in a row.
constexpr int kMaxNesting = shell::SourceLine::kMaxNesting;

// A stack of trivial entries: N of them in place, more on the heap, so that
// an ordinary expression allocates nothing and a deeply nested one (up to
// the nesting limit) once or twice.
template <class T, std::size_t N>
class Stack {
 public:
  Stack() = default;
  Stack(const Stack&) = delete;  // its entries may stand in itself
  Stack& operator=(const Stack&) = delete;
  bool Empty() const { return size_ == 0; }
  T& Top() { return data_[size_ - 1]; }
  void Push(const T& entry) {
    if (size_ == room_) Grow();
    data_[size_++] = entry;
  }
  T Pop() { return data_[--size_]; }

 private:
  void Grow() {
    std::unique_ptr<T[]> heap(new T[2 * room_]);
    std::memcpy(heap.get(), data_, size_ * sizeof(T));
    heap_ = std::move(heap);
    data_ = heap_.get();
    room_ *= 2;
  }
  T local_[N];
  std::unique_ptr<T[]> heap_;
  T* data_ = local_;
  std::size_t size_ = 0;
  std::size_t room_ = N;
};

}  // namespace
}  // namespace zilog2orax
