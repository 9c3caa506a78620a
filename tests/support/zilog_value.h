/*
 * Evaluates an expression by recursive descent straight from the text, with no token list or tree
 * between. Of enters at Comparison, which leads through Sum, Product, Power and Unary down to
 * Term, each binding tighter than its caller; Term goes back to Comparison for a parenthesis. They
 * share one scan position that only moves forward, and an empty optional at any level is handed up
 * as the failure of the whole expression. Take tries spellings in the order given, so a longer
 * operator must be asked for before a shorter one that begins it.
 */
#pragma once
// The value of a Zilog expression, in 16 bits, with a small symbol table:
// each name has a value made from its letters, the location counter a fixed
// one. It reads every spelling of an operator that the Zilog readers and
// ORAX_Z8 write (A<<2 and A.SHL.2, A|B and A^B, ~A and \A, A%B, A MOD B and
// A.MOD.B, HIGH A and (A.SHR.8)), so that an expression and what comes back
// for it can be compared by value. The operators of one meaning share one
// precedence, whatever their spelling.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "shell/text.h"

namespace test_support {

class ZilogValue {
 public:
  static constexpr std::uint16_t kLocationCounter = 0x1234;

  /// The value of text, or nothing when it is no expression this reader takes.
  static std::optional<std::uint16_t> Of(std::string_view text, int radix = 10) {
    ZilogValue reader(text, radix);
    const std::optional<std::uint16_t> value = reader.Comparison();
    reader.SkipBlanks();
    // Text left over is a failure too: "1 2" reads 1 and stops in front of the 2.
    if (!value || reader.pos_ != text.size()) return std::nullopt;
    return value;
  }

  /// The value a name stands for.
  static std::uint16_t NameValue(std::string_view name) {
    // Capitals and small letters give the same value, modulo 65536: "a" and "A" are both 7*31+65 =
    // 282. Different names can share a value.
    std::uint16_t value = 7;
    for (const char c : name) value = static_cast<std::uint16_t>(value * 31 + shell::ToUpper(c));
    return value;
  }

 private:
  using Value = std::optional<std::uint16_t>;

  ZilogValue(std::string_view text, int radix) : text_(text), radix_(radix) {}

  // Past the end this is '\0', which matches no operator or name character, so looking ahead needs
  // no length check.
  char At(std::size_t i) const { return i < text_.size() ? shell::ToUpper(text_[i]) : '\0'; }
  void SkipBlanks() {
    while (shell::IsBlankOrTab(At(pos_))) ++pos_;
  }
  static bool IsNameChar(char c) {
    return shell::IsLetter(c) || shell::IsDigit(c) || c == '_' || c == '?';
  }
  // Takes one of the spellings at the scan position; a word must end there.
  bool Take(std::initializer_list<std::string_view> spellings) {
    SkipBlanks();
    for (const std::string_view spelling : spellings) {
      if (pos_ + spelling.size() > text_.size()) continue;
      bool same = true;
      for (std::size_t i = 0; i < spelling.size() && same; ++i)
        same = At(pos_ + i) == spelling[i];
      if (!same) continue;
      // Keeps "OR" from matching the start of ORG, and "HI" that of HIGH. Dotted spellings end in
      // a dot and need no such check.
      if (shell::IsLetter(spelling.back()) && IsNameChar(At(pos_ + spelling.size()))) continue;
      // "<" is no "<<", "<=" or "<>"; "=" no "=="; "*" no "**".
      pos_ += spelling.size();
      return true;
    }
    // Only blanks have been passed here, so the caller can go on to try other spellings.
    return false;
  }

  Value Comparison() {
    Value left = Sum();
    // Groups from the left: 3>2>1 is (3>2)>1, that is 1>1, which is 0.
    for (;;) {
      if (!left) return left;
      int op;
      if (Take({"==", ".EQ.", "="})) op = 0;
      else if (Take({"<>", "!=", ".NE."})) op = 1;
      else if (Take({"<=", ".LE."})) op = 2;
      else if (Take({">=", ".GE."})) op = 3;
      else if (Take({".UGT."})) op = 4;
      else if (Take({".ULT."})) op = 5;
      else if (Take({"<", ".LT."})) op = 6;
      else if (Take({">", ".GT."})) op = 7;
      else return left;
      const Value right = Sum();
      if (!right) return right;
      // The plain orderings are signed, .UGT. and .ULT. unsigned: 0FFFFH<1 is true (-1<1),
      // 0FFFFH.ULT.1 is false. The order of the results must match the numbers in op.
      const auto a = static_cast<std::int16_t>(*left), b = static_cast<std::int16_t>(*right);
      const bool results[] = {a == b, a != b, a <= b, a >= b, *left > *right, *left < *right,
                              a < b,  a > b};
      left = results[op] ? 1 : 0;  // true is 1, as in ORAX
    }
  }

  Value Sum() {
    Value left = Product();
    for (;;) {
      if (!left) return left;
      int op;
      // "||" is refused before "|" could take its first half. "^" is a plain OR here: 6^3 is 7,
      // while 6 XOR 3 is 5.
      if (Take({"+"})) op = 0;
      else if (Take({"-"})) op = 1;
      else if (Take({"||"})) return std::nullopt;
      else if (Take({"|", "^", ".OR.", "OR"})) op = 2;
      else if (Take({".XOR.", "XOR"})) op = 3;
      else return left;
      const Value right = Product();
      if (!right) return right;
      const std::uint16_t results[] = {
          static_cast<std::uint16_t>(*left + *right), static_cast<std::uint16_t>(*left - *right),
          static_cast<std::uint16_t>(*left | *right), static_cast<std::uint16_t>(*left ^ *right)};
      left = results[op];
    }
  }

  // A power binds tighter than a product: A*B**2 is A*(B**2).
  Value Power() {
    // Signs bind tighter than the power, so -2**2 is (-2)**2 = 4. Powers group from the left:
    // 2**3**2 is 8**2 = 64.
    Value left = Unary();
    while (left && Take({"**"})) {
      const Value right = Unary();
      if (!right) return right;
      // Squares the base once per exponent bit and multiplies it in where the bit is set: 3**5
      // (101 in binary) is 3*81 = 243. Exponent 0 leaves 1.
      std::uint16_t result = 1, base = *left;
      for (unsigned e = *right; e != 0; e >>= 1, base = static_cast<std::uint16_t>(base * base))
        if (e & 1) result = static_cast<std::uint16_t>(result * base);
      left = result;
    }
    return left;
  }

  // Shifts and AND rank with the product, above the sum: 1+2<<3 is 1+16 = 17.
  Value Product() {
    Value left = Power();
    for (;;) {
      if (!left) return left;
      int op;
      if (Take({"&&", "//", "/*"})) return std::nullopt;
      if (Take({"*"})) op = 0;
      else if (Take({"/", ".DIV."})) op = 1;
      else if (Take({"%", ".MOD.", "MOD"})) op = 2;
      else if (Take({"&", ".AND.", "AND"})) op = 3;
      else if (Take({"<<", ".SHL.", "SHL"})) op = 4;
      else if (Take({">>", ".SHR.", "SHR"})) op = 5;
      else return left;
      const Value right = Power();
      if (!right) return right;
      // As unsigned, 0FFFFH*0FFFFH does not overflow a signed int; the cast then keeps the low 16
      // bits, 1.
      const unsigned a = *left, b = *right;
      std::uint16_t result = 0;
      switch (op) {
        case 0: result = static_cast<std::uint16_t>(a * b); break;
        // Division and remainder are unsigned, and by zero they give 0 instead of a failure.
        case 1: result = static_cast<std::uint16_t>(b == 0 ? 0 : a / b); break;
        case 2: result = static_cast<std::uint16_t>(b == 0 ? 0 : a % b); break;
        case 3: result = static_cast<std::uint16_t>(a & b); break;
        // Counts of 16 and more give 0; C++ leaves a shift by the full width of the type or more
        // undefined.
        case 4: result = static_cast<std::uint16_t>(b >= 16 ? 0 : a << b); break;
        default: result = static_cast<std::uint16_t>(b >= 16 ? 0 : a >> b); break;
      }
      left = result;
    }
  }

  // A prefix applies to the next operand only: HIGH 1234H+1 is 12H+1 = 13H. Several apply from the
  // inside out.
  Value Unary() {
    if (Take({"-"})) return Apply(Unary(), [](unsigned v) { return 0u - v; });
    if (Take({"+"})) return Unary();
    // Refused before "~" is tried, so ~~A does not pass as a double complement.
    if (Take({"~~", "!"})) return std::nullopt;
    if (Take({"\\", "~", ".NOT.", "NOT"})) return Apply(Unary(), [](unsigned v) { return ~v; });
    if (Take({"HIGH", "HI"})) return Apply(Unary(), [](unsigned v) { return v >> 8; });
    if (Take({"LOW", "LO"})) return Apply(Unary(), [](unsigned v) { return v & 0xFFu; });
    return Term();
  }

  // Hands a failure through and cuts the wider result to 16 bits: ~1 becomes 0FFFEH.
  template <class F>
  static Value Apply(Value v, F f) {
    if (!v) return v;
    return static_cast<std::uint16_t>(f(*v));
  }

  Value Term() {
    SkipBlanks();
    const char c = At(pos_);
    if (c == '(') {
      ++pos_;
      const Value value = Comparison();
      // A failed inner expression gives nothing with or without its parenthesis.
      if (!Take({")"})) return std::nullopt;
      return value;
    }
    if (c == '$' || c == '*') {
      ++pos_;
      if (IsNameChar(At(pos_))) return std::nullopt;
      return kLocationCounter;
    }
    if (c == '\'' || c == '"') return Quoted(c);
    // A "%" where an operand is due starts a number; behind an operand, Product has taken it as
    // MOD. So 10%%3 is 10 MOD 3 = 1.
    if (c == '%') return Percent();
    if (shell::IsDigit(c)) return Number();
    if (shell::IsLetter(c) || c == '_') {
      const std::size_t start = pos_;
      while (IsNameChar(At(pos_))) ++pos_;
      // A call or a name going on with "$" is refused. HIGH(A) does not get here, since Unary
      // takes the word first.
      if (At(pos_) == '(' || At(pos_) == '$') return std::nullopt;
      return NameValue(text_.substr(start, pos_ - start));
    }
    return std::nullopt;
  }

  // 'a', '''' and "a": one character; longer strings are no value here.
  Value Quoted(char quote) {
    const std::size_t length = shell::QuotedLength(text_.substr(pos_));
    if (length == 0 || !shell::IsOneCharacterConstant(text_.substr(pos_), length))
      return std::nullopt;
    // Read from the text itself, as At would turn 'a' into 'A'. For '''' this is the second quote.
    const char c = text_[pos_ + 1];
    pos_ += length;
    (void)quote;
    return static_cast<std::uint16_t>(static_cast<unsigned char>(c));
  }

  static int Digit(char c) {
    if (shell::IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'Z') return c - 'A' + 10;
    // Above the radixes 2 to 16, so the range check in Digits refuses the character.
    return 99;
  }
  static Value Digits(std::string_view digits, int radix) {
    if (digits.empty()) return std::nullopt;
    unsigned value = 0;
    for (const char c : digits) {
      const int d = Digit(shell::ToUpper(c));
      if (d >= radix) return std::nullopt;
      // Keeps the low 16 bits at every step: 12345H gives 2345H.
      value = (value * static_cast<unsigned>(radix) + static_cast<unsigned>(d)) & 0xFFFFu;
    }
    return static_cast<std::uint16_t>(value);
  }

  Value Percent() {
    ++pos_;
    int radix = 16;
    if (At(pos_) == '(') {
      const std::size_t close = text_.find(')', pos_);
      if (close == std::string_view::npos) return std::nullopt;
      radix = std::atoi(std::string(text_.substr(pos_ + 1, close - pos_ - 1)).c_str());
      // atoi gives 0 for text that is no number, which is refused here as well. %(8)17 is 15.
      if (radix != 2 && radix != 8 && radix != 10 && radix != 16) return std::nullopt;
      pos_ = close + 1;
    }
    const std::size_t start = pos_;
    while (IsNameChar(At(pos_))) ++pos_;
    return Digits(text_.substr(start, pos_ - start), radix);
  }

  // 0FFH, 101B, 17Q, 17O, 99D, 1FX, 0x1F, 0b101, 0d99 and plain numbers in the radix.
  Value Number() {
    const std::size_t start = pos_;
    while (IsNameChar(At(pos_)) && At(pos_) != '_' && At(pos_) != '?') ++pos_;
    std::string run;
    for (std::size_t i = start; i < pos_; ++i) run += At(i);
    // A letter that is a digit in the radix is no prefix: 0B1 is 1 in radix 10 but 177 in radix
    // 16.
    if (run.size() > 2 && run[0] == '0' && Digit(run[1]) >= radix_) {
      const int prefix = run[1] == 'X' ? 16 : run[1] == 'B' ? 2 : run[1] == 'D' ? 10 : 0;
      if (prefix != 0)
        if (const Value v = Digits(std::string_view(run).substr(2), prefix)) return v;
    }
    const char last = run.back();
    // The same rule for suffixes: 101B is 5 in radix 10 and 4123 in radix 16.
    if (run.size() >= 2 && Digit(last) >= radix_) {
      const int suffix = last == 'H' || last == 'X' ? 16
                         : last == 'B'              ? 2
                         : last == 'O' || last == 'Q' ? 8
                         : last == 'D'              ? 10
                                                    : 0;
      if (suffix != 0) return Digits(std::string_view(run).substr(0, run.size() - 1), suffix);
    }
    return Digits(run, radix_);
  }

  std::string_view text_;
  // Applies to numbers without a mark of their own; "%" numbers ignore it.
  int radix_;
  std::size_t pos_ = 0;
};

}  // namespace test_support
