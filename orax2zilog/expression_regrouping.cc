#include "orax2zilog/expression_regrouping.h"

#include "shell/text.h"

namespace orax2zilog {

ExpressionRegrouping::ExpressionRegrouping() {
  constexpr std::size_t kRoom = shell::SourceLine::kInitialRoom;
  tokens.reserve(kRoom);
  nodes.reserve(2 * kRoom);
  operands.reserve(kRoom);
  operators.reserve(kRoom);
  steps.reserve(2 * kRoom);
}

namespace {

using shell::IsDigit;

// Rewrites the expression text from start on (translated token by token,
// its operators and parentheses noted in stacks.tokens) with the
// parentheses that make the dialect's ranking group it as ORAX does: the
// text is read again by the ORAX ranks into a tree and written back by the
// dialect's. Both go over stacks kept from expression to expression, not
// by recursion, so that an
// expression of any length and depth is read and written whole.
class Regrouper {
 public:
  Regrouper(ExpressionRegrouping& stacks, const ZilogSpelling& spell, std::string_view text,
            std::size_t start)
      : spell_(spell),
        tokens_(stacks.tokens),
        nodes_(stacks.nodes),
        operands_(stacks.operands),
        operators_(stacks.operators),
        steps_(stacks.steps),
        text_(text),
        start_(start) {}

  // False when the text does not read as an expression; out is then untouched.
  bool Write(shell::TextBuffer& out) {
    if (!Read()) return false;
    Emit(out, operands_.back());
    return true;
  }

 private:
  using Token = ExpressionRegrouping::Token;
  using Kind = Token::Kind;
  using Node = ExpressionRegrouping::Node;
  using NodeKind = Node::Kind;
  using Step = ExpressionRegrouping::Step;

  const OperatorRow& RowOf(const Node& node) const { return spell_.operators[node.row]; }
  unsigned char LevelOf(const Token& token) const { return spell_.operators[token.row].level; }

  std::uint32_t Add(const Node& node) {
    nodes_.push_back(node);
    return static_cast<std::uint32_t>(nodes_.size() - 1);
  }

  // The operator on top of its stack takes its operands from theirs.
  void Reduce() {
    const Token op = operators_.back();
    operators_.pop_back();
    const std::uint32_t right = operands_.back();
    operands_.pop_back();
    if (op.kind == Kind::Unary) {
      operands_.push_back(Add({NodeKind::Unary, op.row, 0, 0, right, 0}));
      return;
    }
    const std::uint32_t left = operands_.back();
    operands_.back() = Add({NodeKind::Binary, op.row, 0, 0, left, right});
  }

  // The tokens and the terms between them, read by the ORAX ranks: a unary
  // operator binds tighter than any binary one, and the operators of one
  // level group from the left. True when they make one expression.
  bool Read() {
    nodes_.clear();
    operands_.clear();
    operators_.clear();
    std::size_t pos = start_;
    bool termNext = true;
    for (std::size_t next = 0;; ++next) {
      const bool atEnd = next == tokens_.size();
      if (termNext) {
        if (!atEnd && (tokens_[next].kind == Kind::Unary || tokens_[next].kind == Kind::Open)) {
          operators_.push_back(tokens_[next]);
          pos = tokens_[next].end;
          continue;
        }
        // A term: the text up to the next token, without the blanks around it.
        std::size_t end = atEnd ? text_.size() : tokens_[next].begin;
        std::size_t begin = pos;
        while (begin < end && text_[begin] == ' ') ++begin;
        while (end > begin && text_[end - 1] == ' ') --end;
        if (begin == end) return false;
        operands_.push_back(Add({NodeKind::Term, 0, static_cast<std::uint32_t>(begin),
                                 static_cast<std::uint32_t>(end), 0, 0}));
        termNext = false;
      }
      if (atEnd) break;
      const Token& token = tokens_[next];
      pos = token.end;
      if (token.kind == Kind::Binary) {
        while (!operators_.empty() &&
               (operators_.back().kind == Kind::Unary ||
                (operators_.back().kind == Kind::Binary &&
                 LevelOf(operators_.back()) >= LevelOf(token))))
          Reduce();
        operators_.push_back(token);
        termNext = true;
      } else if (token.kind == Kind::Close) {
        while (!operators_.empty() && operators_.back().kind != Kind::Open) Reduce();
        if (operators_.empty()) return false;
        operators_.pop_back();
        operands_.back() = Add({NodeKind::Group, 0, 0, 0, operands_.back(), 0});
      } else {
        return false;  // a "(" or a sign behind a term
      }
    }
    while (!operators_.empty()) {
      if (operators_.back().kind == Kind::Open) return false;
      Reduce();
    }
    return operands_.size() == 1;
  }

  // An operand of a binary operator of rank: in parentheses when the
  // dialect would otherwise group it with its neighbours (a right operand
  // of the same rank too, as the dialect groups from the left), and always
  // when it is a sign or ~ (which may not follow an operator, and binds
  // looser than ^).
  bool Parenthesized(std::uint32_t index, unsigned char rank, bool right) const {
    const Node& node = nodes_[index];
    if (node.kind == NodeKind::Unary) return true;
    if (node.kind != NodeKind::Binary) return false;
    const unsigned char inner = RowOf(node).rank;
    return inner > rank || (right && inner == rank);
  }
  Step OperandStep(std::uint32_t index, unsigned char rank, bool right) const {
    if (Parenthesized(index, rank, right)) return {index, "(", ")"};
    return {index, {}, {}};
  }

  // A number, $ or a character constant is a value from 0 to 0FFFFH already.
  bool Within16Bits(std::uint32_t index) const {
    const Node& node = nodes_[index];
    if (node.kind != NodeKind::Term) return false;
    const char c = text_[node.begin];
    return IsDigit(c) || c == '\'' || (c == '$' && node.end == node.begin + 1);
  }

  // (A&0FFFFH): the operand cut to 16 bits.
  Step CutStep(std::uint32_t index) const {
    if (Within16Bits(index)) return {index, {}, {}};
    if (Parenthesized(index, spell_.cutRank, false)) return {index, "((", ")&0FFFFH)"};
    return {index, "(", "&0FFFFH)"};
  }

  // ((A+8000H)&0FFFFH): a signed 16-bit value moved into the unsigned order.
  Step SignedCutStep(std::uint32_t index) const {
    if (Parenthesized(index, spell_.sumRank, false)) return {index, "(((", ")+8000H)&0FFFFH)"};
    return {index, "((", "+8000H)&0FFFFH)"};
  }

  Step LeftStep(const Node& node) const {
    const OperatorRow& row = RowOf(node);
    switch (row.form) {
      case OperandForm::AsTheyAre: return OperandStep(node.left, row.rank, false);
      case OperandForm::BothCut:
      case OperandForm::LeftCut: return CutStep(node.left);
      case OperandForm::SignedCut: break;
    }
    return SignedCutStep(node.left);
  }

  Step RightStep(const Node& node) const {
    const OperatorRow& row = RowOf(node);
    switch (row.form) {
      case OperandForm::AsTheyAre:
      case OperandForm::LeftCut: return OperandStep(node.right, row.rank, true);
      case OperandForm::BothCut: return CutStep(node.right);
      case OperandForm::SignedCut: break;
    }
    return SignedCutStep(node.right);
  }

  // Writes the tree from root: each step writes its opening text, its node
  // and its closing text; a node's parts go onto the stack behind it, the
  // last part first.
  void Emit(shell::TextBuffer& out, std::uint32_t root) {
    steps_.clear();
    steps_.push_back({root, {}, {}});
    while (!steps_.empty()) {
      const Step step = steps_.back();
      steps_.pop_back();
      out += step.open;
      if (step.node == Step::kNoNode) continue;
      const Node& node = nodes_[step.node];
      if (node.kind == NodeKind::Term) {
        out += text_.substr(node.begin, node.end - node.begin);
        out += step.close;
        continue;
      }
      if (!step.close.empty()) steps_.push_back({Step::kNoNode, step.close, {}});
      switch (node.kind) {
        case NodeKind::Group:
          steps_.push_back({node.left, "(", ")"});
          break;
        case NodeKind::Unary:
          out += RowOf(node).zilog;
          steps_.push_back(OperandStep(node.left, 0, true));
          break;
        case NodeKind::Binary:
          steps_.push_back(RightStep(node));
          steps_.push_back({Step::kNoNode, RowOf(node).zilog, {}});
          steps_.push_back(LeftStep(node));
          break;
        case NodeKind::Term: break;
      }
    }
  }

  const ZilogSpelling& spell_;
  const std::vector<Token>& tokens_;
  std::vector<Node>& nodes_;
  std::vector<std::uint32_t>& operands_;
  std::vector<Token>& operators_;
  std::vector<Step>& steps_;
  std::string_view text_;
  std::size_t start_;
};

}  // namespace

bool Regroup(ExpressionRegrouping& stacks, const ZilogSpelling& spell, shell::TextBuffer& text,
             std::size_t start) {
  shell::TextBuffer& regrouped = stacks.regrouped;
  regrouped.clear();
  regrouped.append(text.view().substr(0, start));
  if (!Regrouper(stacks, spell, text.view(), start).Write(regrouped)) return false;
  text.swap(regrouped);
  return true;
}

}  // namespace orax2zilog
