#pragma once
// Characters in a buffer that keeps its room from one line to the next: the
// source line itself and the word read from it. Its length changes without
// writing the characters gained, so that loading a line is one copy, an edit
// inside it one move of the rest and one copy of the new text, and a word
// read in capitals one pass over its characters.

#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>

#include "shell/text.h"

namespace shell {

class TextBuffer {
 public:
  explicit TextBuffer(std::size_t room) : chars_(new char[room]), room_(room) {}

  std::size_t size() const { return size_; }
  const char* data() const { return chars_.get(); }
  char* data() { return chars_.get(); }
  char operator[](std::size_t index) const { return chars_[index]; }
  char& operator[](std::size_t index) { return chars_[index]; }
  std::string_view view() const { return {chars_.get(), size_}; }
  operator std::string_view() const { return view(); }
  bool empty() const { return size_ == 0; }
  void clear() { size_ = 0; }
  friend bool operator==(const TextBuffer& text, std::string_view other) {
    return text.view() == other;
  }

  /// text becomes the whole content; it must not lie in this buffer.
  void Assign(std::string_view text) {
    SetSize(text.size());
    if (!text.empty()) std::memcpy(chars_.get(), text.data(), text.size());
  }
  /// text, then c, become the whole content; text must not lie in this buffer.
  void Assign(std::string_view text, char c) {
    SetSize(text.size() + 1);
    if (!text.empty()) std::memcpy(chars_.get(), text.data(), text.size());
    chars_[text.size()] = c;
  }
  /// text, each small letter made a capital, becomes the whole content; one
  /// pass copies and upper-cases.
  void AssignCapitals(std::string_view text) {
    SetSize(text.size());
    char* const to = chars_.get();
    for (std::size_t i = 0; i < text.size(); ++i) to[i] = ToUpper(text[i]);
  }

  /// Replaces count characters from index by text, which must not lie in
  /// this buffer; index + count may not pass the end.
  void Replace(std::size_t index, std::size_t count, std::string_view text) {
    const std::size_t oldSize = size_;
    const std::size_t newSize = oldSize - count + text.size();
    if (text.size() != count) {
      SetSize(newSize);
      std::memmove(chars_.get() + index + text.size(), chars_.get() + index + count,
                   oldSize - index - count);
    }
    if (!text.empty()) std::memcpy(chars_.get() + index, text.data(), text.size());
  }

  void swap(TextBuffer& other) noexcept {
    std::swap(chars_, other.chars_);
    std::swap(size_, other.size_);
    std::swap(room_, other.room_);
  }

 private:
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
