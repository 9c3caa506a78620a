#pragma once
// The regrouping of a translated expression for a dialect that ranks the
// operators otherwise than ORAX: its operators and parentheses are noted as
// the reader writes them; the text is then read again by the ORAX ranks
// into a tree and written back with the parentheses that make the dialect's
// ranking group it as ORAX does.

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "orax2zilog/zilog_spelling.h"
#include "shell/source_line.h"
#include "shell/text_buffer.h"

namespace orax2zilog {

/// The tokens of an expression being regrouped, the tree they are read
/// into and the stacks it is read and written with (no recursion, so that
/// any length of expression is read), kept from expression to expression so
/// that no expression allocates.
struct ExpressionRegrouping {
  ExpressionRegrouping();

  struct Token {
    enum class Kind : unsigned char { Open, Close, Unary, Binary } kind;
    unsigned char row;    // the operator row of Unary and Binary
    std::uint32_t begin;  // the token in the translated text
    std::uint32_t end;
  };
  struct Node {
    enum class Kind : unsigned char { Term, Group, Unary, Binary } kind;
    unsigned char row;          // the operator row of Unary and Binary
    std::uint32_t begin, end;   // a term's text
    std::uint32_t left, right;  // a group's inside, a unary's operand, a binary's operands
  };
  // A piece of the regrouped text still to be written: open, then the node
  // (none for a piece of text only), then close.
  struct Step {
    static constexpr std::uint32_t kNoNode = 0xFFFFFFFF;
    std::uint32_t node;
    std::string_view open;
    std::string_view close;
  };

  std::vector<Token> tokens;
  shell::TextBuffer regrouped{shell::SourceLine::kInitialRoom};
  std::vector<Node> nodes;
  std::vector<std::uint32_t> operands;  // nodes waiting for their operator
  std::vector<Token> operators;         // operators and "(" waiting for operands
  std::vector<Step> steps;
};

/// The translated text from start on (its tokens noted in stacks.tokens),
/// regrouped for the spelling; false when it does not read as an
/// expression, and the text is then as it was.
bool Regroup(ExpressionRegrouping& stacks, const ZilogSpelling& spell, shell::TextBuffer& text,
             std::size_t start);

}  // namespace orax2zilog
