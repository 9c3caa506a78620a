#include "zilog2orax/function_calls.h"

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/source_line.h"
#include "shell/text.h"
#include "zilog2orax/name_scan.h"

namespace zilog2orax {
namespace {

using shell::ErrorNumber;

// The longest text a statement may grow to by its expansions: beyond it a
// call is reported instead (a function that doubles its argument, nested,
// would grow without bound).
constexpr std::size_t kMaxExpansion = 4096;

// A name of a function or a parameter: a letter or "_", then letters,
// digits and "_".
constexpr bool IsNameStart(char c) { return shell::IsLetter(shell::ToUpper(c)) || c == '_'; }
constexpr std::array<bool, 256> kNameChars = shell::CharacterSet(
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_");
static_assert(!kNameChars['\0']);
constexpr bool IsNameChar(char c) { return kNameChars[static_cast<unsigned char>(c)]; }

// The position behind the string or character constant that the quote at
// pos opens; a backslash takes the character behind it into the string.
std::size_t QuotedEnd(std::string_view text, std::size_t pos) {
  const char quote = text[pos];
  for (std::size_t i = pos + 1; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
    } else if (text[i] == quote) {
      return i + 1;
    }
  }
  return text.size();
}

constexpr bool IsQuote(char c) { return c == '\'' || c == '"'; }

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && shell::IsBlankOrTab(text.front())) text.remove_prefix(1);
  while (!text.empty() && shell::IsBlankOrTab(text.back())) text.remove_suffix(1);
  return text;
}

// The parts of text separated by the commas outside parentheses and quotes.
void SplitAtCommas(std::string_view text, std::vector<std::string_view>& parts) {
  parts.clear();
  int depth = 0;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size();) {
    const char c = text[i];
    if (IsQuote(c)) {
      i = QuotedEnd(text, i);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (c == ',' && depth == 0) {
      parts.push_back(text.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  parts.push_back(text.substr(start));
}

// The position of the ")" that closes the "(" at open, or npos.
std::size_t ClosingParenthesis(std::string_view text, std::size_t open) {
  int depth = 0;
  for (std::size_t i = open; i < text.size();) {
    const char c = text[i];
    if (IsQuote(c)) {
      i = QuotedEnd(text, i);
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')' && --depth == 0) return i;
    ++i;
  }
  return std::string_view::npos;
}

// The next name in text outside its strings from i on, i then behind it;
// empty at the end of the text. A number, whose radix letters make it one
// token, and a name behind "." or "$", a part of a longer one, are passed.
std::string_view NextName(std::string_view text, std::size_t& i) {
  while (i < text.size()) {
    const char c = text[i];
    if (IsQuote(c)) {
      i = QuotedEnd(text, i);
      continue;
    }
    if (!IsNameChar(c)) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    i = NameRunEnd(text, i, kNameChars);
    const bool namePart = start > 0 && (text[start - 1] == '.' || text[start - 1] == '$');
    if (IsNameStart(c) && !namePart) return text.substr(start, i - start);
  }
  return {};
}

// The position of name in text, which holds it.
std::size_t PositionIn(std::string_view text, std::string_view name) {
  return static_cast<std::size_t>(name.data() - text.data());
}

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  std::size_t i = 0;
  while (i < a.size() && shell::ToUpper(a[i]) == shell::ToUpper(b[i])) ++i;
  return i == a.size();
}

FunctionDefinition* FindFunction(std::vector<FunctionDefinition>& functions,
                                 std::string_view name) {
  for (FunctionDefinition& function : functions)
    if (SameNameIgnoringCase(name, function.name)) return &function;
  return nullptr;
}

// The end of the statement that begins at from (0-based): its comment or the
// end of the text.
std::size_t StatementEnd(std::string_view text, std::size_t from) {
  for (std::size_t i = from; i < text.size();) {
    if (IsQuote(text[i])) {
      i = QuotedEnd(text, i);
    } else if (text[i] == ';') {
      return i;
    } else {
      ++i;
    }
  }
  return text.size();
}

class Expander {
 public:
  // statement: the text the outermost calls stand in.
  Expander(std::vector<FunctionDefinition>& functions, std::string_view statement)
      : functions_(functions), statement_(statement) {}

  // Appends text to out with every call expanded; false on a problem,
  // which is then in problem().
  bool Expand(std::string_view text, std::string& out, bool& expanded);
  ErrorNumber problem() const { return problem_; }
  // The position in the statement of the call that failed: the outermost
  // one, or for calls nested too deep the first call beyond the limit that
  // stands in the statement as written.
  std::size_t problemAt() const { return problemAt_; }

 private:
  bool ExpandCall(const FunctionDefinition& function, std::string_view arguments,
                  std::string& out);
  bool ExpandCallInside(const FunctionDefinition& function, std::string_view arguments,
                        std::string& out);
  void Substitute(const FunctionDefinition& function,
                  const std::vector<std::string>& arguments, std::string& out) const;
  bool Fail(ErrorNumber number) {
    problem_ = number;
    return false;
  }

  // Notes the call at start in text as the one that failed.
  void PlaceProblem(std::string_view text, std::size_t start);

  std::vector<FunctionDefinition>& functions_;
  std::string_view statement_;
  std::vector<const FunctionDefinition*> active_;  // the functions being expanded
  // The calls being expanded, each in the arguments or the body of the one
  // before: at most the nesting limit, so that the expansion recurses no deeper.
  int depth_ = 0;
  ErrorNumber problem_{};
  std::size_t problemAt_ = 0;
  bool placed_ = false;  // problemAt_ stays as it is
};

void Expander::PlaceProblem(std::string_view text, std::size_t start) {
  if (placed_) return;
  const std::less_equal<const char*> notAfter;
  const char* const end = statement_.data() + statement_.size();
  const bool inStatement =
      notAfter(statement_.data(), text.data()) && notAfter(text.data() + text.size(), end);
  if (!inStatement) return;  // a body: the call in front of it is placed
  problemAt_ = static_cast<std::size_t>(text.data() - statement_.data()) + start;
  placed_ = problem_ == ErrorNumber::NestingTooDeep;
}

bool Expander::Expand(std::string_view text, std::string& out, bool& expanded) {
  std::size_t copied = 0;
  for (std::size_t i = 0;;) {
    const std::string_view name = NextName(text, i);
    if (name.empty()) break;
    FunctionDefinition* function = FindFunction(functions_, name);
    if (function == nullptr) continue;
    const std::size_t start = PositionIn(text, name);
    std::size_t open = i;
    while (open < text.size() && shell::IsBlankOrTab(text[open])) ++open;
    if (open >= text.size() || text[open] != '(') continue;
    const std::size_t close = ClosingParenthesis(text, open);
    if (close == std::string_view::npos) continue;  // left to the expression reader
    out.append(text.substr(copied, start - copied));
    if (!ExpandCall(*function, text.substr(open + 1, close - open - 1), out)) {
      PlaceProblem(text, start);
      return false;
    }
    if (out.size() > kMaxExpansion) {
      Fail(ErrorNumber::FunctionExpansionTooLong);
      PlaceProblem(text, start);
      return false;
    }
    expanded = true;
    i = copied = close + 1;
  }
  out.append(text.substr(copied));
  return true;
}

bool Expander::ExpandCall(const FunctionDefinition& function, std::string_view argumentText,
                          std::string& out) {
  if (depth_ == shell::SourceLine::kMaxNesting) return Fail(ErrorNumber::NestingTooDeep);
  ++depth_;
  const bool done = ExpandCallInside(function, argumentText, out);
  --depth_;
  return done;
}

bool Expander::ExpandCallInside(const FunctionDefinition& function, std::string_view argumentText,
                                std::string& out) {
  for (const FunctionDefinition* active : active_)
    if (active == &function) return Fail(ErrorNumber::RecursiveFunction);
  std::vector<std::string_view> parts;
  if (!Trimmed(argumentText).empty()) SplitAtCommas(argumentText, parts);
  if (parts.size() != function.parameters.size())
    return Fail(ErrorNumber::WrongNumberOfArguments);
  // The arguments are expanded first, as the values they stand for.
  std::vector<std::string> arguments(parts.size());
  for (std::size_t k = 0; k < parts.size(); ++k) {
    bool expanded = false;
    if (!Expand(Trimmed(parts[k]), arguments[k], expanded)) return false;
    if (arguments[k].empty() || arguments[k].size() > kMaxExpansion)
      return Fail(arguments[k].empty() ? ErrorNumber::WrongNumberOfArguments
                                       : ErrorNumber::FunctionExpansionTooLong);
  }
  std::string body;
  Substitute(function, arguments, body);
  if (body.size() > kMaxExpansion) return Fail(ErrorNumber::FunctionExpansionTooLong);
  // The calls in the body are expanded with this function in force, so that
  // one that calls itself, directly or through others, is found.
  active_.push_back(&function);
  out += '(';
  bool expanded = false;
  const bool done = Expand(body, out, expanded);
  out += ')';
  active_.pop_back();
  return done;
}

// The body with each parameter, a whole name in any case, replaced by its
// argument in parentheses.
void Expander::Substitute(const FunctionDefinition& function,
                          const std::vector<std::string>& arguments, std::string& out) const {
  const std::string_view body = function.body;
  std::size_t copied = 0;
  for (std::size_t i = 0;;) {
    const std::string_view name = NextName(body, i);
    if (name.empty()) break;
    const std::size_t start = PositionIn(body, name);
    for (std::size_t k = 0; k < function.parameters.size(); ++k) {
      if (!SameNameIgnoringCase(name, function.parameters[k])) continue;
      out.append(body.substr(copied, start - copied)).append("(").append(arguments[k]).append(")");
      copied = i;
      break;
    }
  }
  out.append(body.substr(copied));
}

bool IsName(std::string_view text) {
  if (text.empty() || !IsNameStart(text[0])) return false;
  for (const char c : text)
    if (!IsNameChar(c)) return false;
  return true;
}

}  // namespace

void DefineFunction(ZilogToOrax& tr, int nameStart, int nameEnd) {
  shell::ZilogLine& line = tr.line;
  line.ReadIdentifier();  // FUNCTION
  line.Identifier.clear();
  line.SkipBlanks();
  const std::string_view text = line.Text();
  const std::size_t from = static_cast<std::size_t>(line.scanPos - 1);
  const std::size_t end = StatementEnd(text, from);
  const int endColumn = static_cast<int>(end) + 1;
  std::vector<std::string_view> parts;
  SplitAtCommas(text.substr(from, end - from), parts);
  const std::string_view body = Trimmed(parts.back());
  parts.pop_back();
  const auto report = [&](ErrorNumber number, int column) {
    line.ReportErrorAt(number, column);
    line.scanPos = endColumn;
  };
  int column = line.scanPos;
  for (const std::string_view part : parts) {
    if (!IsName(Trimmed(part))) return report(ErrorNumber::ErrorInOperand, column);
    column += static_cast<int>(part.size()) + 1;
  }
  if (body.empty()) return report(ErrorNumber::ErrorInOperand, column);
  const std::string_view name =
      text.substr(static_cast<std::size_t>(nameStart - 1), static_cast<std::size_t>(nameEnd - nameStart));
  if (FindFunction(tr.functions, name) != nullptr)
    return report(ErrorNumber::FunctionDefinedTwice, nameStart);
  if (tr.functions.size() >= ZilogToOrax::kMaxFunctions)
    return report(ErrorNumber::TooManyFunctions, nameStart);
  FunctionDefinition& function = tr.functions.emplace_back();
  function.name.assign(name);
  for (const std::string_view part : parts) function.parameters.emplace_back(Trimmed(part));
  function.body.assign(body);
  // The definition stays in the output as a comment.
  line.Insert(1, ";");
  line.scanPos = endColumn + 1;
}

void ExpandFunctionCallsInLine(ZilogToOrax& tr, int from) {
  shell::ZilogLine& line = tr.line;
  const std::string_view text = line.Text();
  const std::size_t start = static_cast<std::size_t>(from - 1);
  if (start >= text.size()) return;
  const std::size_t end = StatementEnd(text, start);
  std::string& out = tr.expansion;
  out.clear();
  const std::string_view statement = text.substr(start, end - start);
  Expander expander(tr.functions, statement);
  bool expanded = false;
  if (!expander.Expand(statement, out, expanded)) {
    line.ReportErrorAt(expander.problem(), from + static_cast<int>(expander.problemAt()));
    return;
  }
  if (expanded) line.Replace(from, static_cast<int>(end - start), out);
}

}  // namespace zilog2orax
