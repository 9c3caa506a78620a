#pragma once
// Small in-place edits of the operand and expression texts of the Zilog
// reader, with 1-based positions as in the line.

#include <cstddef>
#include <string_view>

#include "shell/text_buffer.h"
#include "shell/zilog_line.h"

namespace zilog2orax {

using shell::TextBuffer;

inline int Length(const TextBuffer& text) { return static_cast<int>(text.size()); }

/// The character at pos; '\0' (no character) behind the end.
inline char CharAt(const TextBuffer& text, int pos) {
  // One unsigned comparison tests both ends: below 1 the index wraps around.
  const auto index = static_cast<std::size_t>(static_cast<unsigned>(pos) - 1u);
  return index < text.size() ? text[index] : '\0';
}

/// The text from pos to its end.
inline std::string_view Rest(const TextBuffer& text, int pos) {
  return text.view().substr(static_cast<std::size_t>(pos - 1));
}

inline void SetCharAt(TextBuffer& text, int pos, char c) {
  text[static_cast<std::size_t>(pos - 1)] = c;
}

/// Inserts piece in front of pos (pos = length + 1 appends).
inline void InsertAt(TextBuffer& text, int pos, std::string_view piece) {
  text.insert(static_cast<std::size_t>(pos - 1), piece);
}

inline void DeleteAt(TextBuffer& text, int pos, int count) {
  text.erase(static_cast<std::size_t>(pos - 1), static_cast<std::size_t>(count));
}

// Edits of the line that move its cursors along: scanPos, identStart and
// identEnd keep standing on the same characters when the edit lies in front
// of them.

/// Inserts text in front of pos; a cursor at pos or behind it moves with
/// the text behind the insertion.
inline void InsertInLine(shell::ZilogLine& line, int pos, std::string_view text) {
  line.Insert(pos, text);
  const int size = static_cast<int>(text.size());
  for (int* cursor : {&line.scanPos, &line.identStart, &line.identEnd})
    if (*cursor >= pos) *cursor += size;
}

/// Deletes count characters from pos; a cursor behind them moves back with
/// the text, one inside them goes to pos.
inline void DeleteInLine(shell::ZilogLine& line, int pos, int count) {
  line.Delete(pos, count);
  for (int* cursor : {&line.scanPos, &line.identStart, &line.identEnd})
    if (*cursor > pos) *cursor -= *cursor - pos < count ? *cursor - pos : count;
}

}  // namespace zilog2orax
