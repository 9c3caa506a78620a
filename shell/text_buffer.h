#pragma once
// Characters in a buffer that keeps its room from one line to the next: the
// source line itself, the word read from it and the operands cut out of it.
// Its length changes without writing the characters gained, so that loading
// a line is one copy, an edit inside it one move of the rest and one copy of
// the new text, and a word read in capitals one pass over its characters.
// The edits are named as those of std::string, and inline: a buffer is
// edited a few times on every line, mostly by a few characters. Unlike
// std::string's, an edit never takes its text from the buffer it edits,
// since the edit may move or free the characters of that text.

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <utility>

#include "shell/text.h"

namespace shell {

// Copies text to to. Most texts copied in an edit are a few characters:
// up to eight are copied with two fixed-size copies that overlap in the
// middle, which costs less than a loop or a call of memcpy.
inline void CopyChars(char* to, std::string_view text) {
  const std::size_t n = text.size();
  const char* const from = text.data();
  if (n > 8) {
    std::memcpy(to, from, n);
  } else if (n >= 4) {
    std::uint32_t front, back;
    std::memcpy(&front, from, 4);
    std::memcpy(&back, from + n - 4, 4);
    std::memcpy(to, &front, 4);
    std::memcpy(to + n - 4, &back, 4);
  } else if (n >= 2) {
    std::uint16_t front, back;
    std::memcpy(&front, from, 2);
    std::memcpy(&back, from + n - 2, 2);
    std::memcpy(to, &front, 2);
    std::memcpy(to + n - 2, &back, 2);
  } else if (n == 1) {
    to[0] = from[0];
  }
}

class TextBuffer {
 public:
  static constexpr std::size_t npos = std::string_view::npos;
  static constexpr std::size_t kDefaultRoom = 64;

  explicit TextBuffer(std::size_t room = kDefaultRoom)
      : chars_(new char[room > 0 ? room : 1]), room_(room > 0 ? room : 1) {}

  std::size_t size() const { return size_; }
  const char* data() const { return chars_.get(); }
  char* data() { return chars_.get(); }
  char operator[](std::size_t index) const { return chars_[index]; }
  char& operator[](std::size_t index) { return chars_[index]; }
  char front() const { return chars_[0]; }
  char back() const { return chars_[size_ - 1]; }
  std::string_view view() const { return {chars_.get(), size_}; }
  operator std::string_view() const { return view(); }
  bool empty() const { return size_ == 0; }
  bool starts_with(std::string_view prefix) const { return StartsWith(view(), prefix); }
  friend bool operator==(const TextBuffer& text, std::string_view other) {
    return text.view() == other;
  }

  /// text becomes the whole content.
  TextBuffer& assign(std::string_view text) {
    assert(!Overlaps(text));
    size_ = 0;  // nothing needs to be kept when the room grows
    SetSize(text.size());
    CopyChars(chars_.get(), text);
    return *this;
  }
  /// text, each small letter made a capital, becomes the whole content; one
  /// pass copies and upper-cases.
  void AssignCapitals(std::string_view text) { AssignMapped(text, kCapitals.of); }
  /// text, each character c replaced by map[c], becomes the whole content;
  /// one pass copies and maps.
  void AssignMapped(std::string_view text, std::span<const char, 256> map) {
    assert(!Overlaps(text));
    size_ = 0;
    SetSize(text.size());
    char* const to = chars_.get();
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = map[static_cast<unsigned char>(text[i])];
  }

  TextBuffer& append(std::string_view text) {
    assert(!Overlaps(text));
    const std::size_t at = size_;
    SetSize(size_ + text.size());
    CopyChars(chars_.get() + at, text);
    return *this;
  }
  TextBuffer& operator+=(std::string_view text) { return append(text); }
  TextBuffer& operator+=(char c) {
    push_back(c);
    return *this;
  }
  void push_back(char c) {
    if (size_ == room_) Grow(size_ + 1);
    chars_[size_++] = c;
  }
  void pop_back() {
    if (size_ > 0) --size_;
  }
  void clear() { size_ = 0; }

  /// Replaces count characters from index, which may not lie behind the
  /// end, by text; count is limited to the content, as std::string's is
  /// (npos: up to the end).
  TextBuffer& replace(std::size_t index, std::size_t count, std::string_view text) {
    assert(index <= size_ && !Overlaps(text));
    count = std::min(count, size_ - index);
    const std::size_t oldSize = size_;
    if (text.size() != count) {
      SetSize(oldSize - count + text.size());
      // Most edits of an operand end at its end: nothing behind them moves.
      const std::size_t behind = oldSize - index - count;
      if (behind > 0)
        std::memmove(chars_.get() + index + text.size(), chars_.get() + index + count, behind);
    }
    CopyChars(chars_.get() + index, text);
    return *this;
  }
  TextBuffer& insert(std::size_t index, std::string_view text) { return replace(index, 0, text); }
  TextBuffer& erase(std::size_t index, std::size_t count = npos) {
    return replace(index, count, {});
  }

  void swap(TextBuffer& other) noexcept {
    std::swap(chars_, other.chars_);
    std::swap(size_, other.size_);
    std::swap(room_, other.room_);
  }

 private:
  // True when text lies, in part or whole, in this buffer's room.
  bool Overlaps(std::string_view text) const {
    const std::less<const char*> before;
    return !text.empty() && before(text.data(), chars_.get() + room_) &&
           before(chars_.get(), text.data() + text.size());
  }
  void SetSize(std::size_t size) {
    if (size > room_) Grow(size);
    size_ = size;
  }
  // At least doubles the room, keeping the characters.
  void Grow(std::size_t size) {
    const std::size_t room = size > 2 * room_ ? size : 2 * room_;
    std::unique_ptr<char[]> chars(new char[room]);
    if (size_ > 0) std::memcpy(chars.get(), chars_.get(), size_);
    chars_ = std::move(chars);
    room_ = room;
  }

  std::unique_ptr<char[]> chars_;
  std::size_t size_ = 0;
  std::size_t room_;
};

}  // namespace shell
