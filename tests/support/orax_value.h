#pragma once
// The value of an ORAX expression, for checks that a translation there and
// back keeps it: numbers in every ORAX form and radix, names (each with a
// value of its own, taken from a fixed hash of the name; local symbols all
// with one, since they are renamed on the way), APC, character
// constants and strings, the unary and binary operators, and the kind
// prefix 8^ in front of the value. Arithmetic is 16-bit. Operator
// precedence is a fixed choice: both sides of a check are ORAX and are read
// with the same one.

#include <cstdint>
#include <string>
#include <string_view>

#include "shell/text.h"

namespace test_support {

struct OraxValue {
  bool valid = false;    // the ORAX reader takes the text as an expression
  bool defined = false;  // and it has a value (no division by zero)
  std::uint16_t value = 0;
  friend bool operator==(const OraxValue&, const OraxValue&) = default;
};

class OraxEvaluator {
 public:
  /// text as written (letter case does not count outside quotes); radix is
  /// the one .BASE set.
  OraxEvaluator(std::string_view text, int radix) : radix_(radix) {
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '"') {  // a string is taken as written, doubled quotes and all
        const std::size_t length = shell::QuotedLength(text.substr(i));
        const std::size_t taken = length == 0 ? text.size() - i : length;
        text_.append(text.substr(i, taken));
        i += taken - 1;
        continue;
      }
      text_ += text[i] == '\t' ? ' ' : shell::ToUpper(text[i]);
    }
  }

  OraxValue Evaluate() {
    Skip();
    if (At(0) == '#') ++i_;
    Skip();
    valueStart_ = i_;
    const std::uint16_t value = Binary(0);
    Skip();
    if (i_ != text_.size()) valid_ = false;
    return {valid_, valid_ && defined_, valid_ && defined_ ? value : std::uint16_t{0}};
  }

  /// The value a name stands for in these checks.
  static std::uint16_t NameValue(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return static_cast<std::uint16_t>(hash ^ (hash >> 16));
  }
  static constexpr std::uint16_t kLocationCounter = 0x1234;
  /// A local symbol (LOOP$) is renamed on the way (M_0): every local symbol
  /// and every generated name stands for this one value.
  static constexpr std::uint16_t kLocalSymbol = 0x4D5F;
  static bool IsGeneratedLocalName(std::string_view name) {
    if (name.size() < 3 || !name.starts_with("M_")) return false;
    for (const char c : name.substr(2))
      if (!shell::IsDigit(c)) return false;
    return true;
  }

 private:
  char At(std::size_t offset) const {
    return i_ + offset < text_.size() ? text_[i_ + offset] : '\0';
  }
  void Skip() {
    while (At(0) == ' ') ++i_;
  }
  std::uint16_t Fail() {
    valid_ = false;
    i_ = text_.size();
    return 0;
  }

  struct Operator {
    std::string_view word;
    int level;
  };
  static constexpr Operator kOperators[] = {
      {".OR.", 0}, {".XOR.", 0}, {".AND.", 1}, {".EQ.", 2}, {".NE.", 2},  {".LT.", 2},
      {".LE.", 2}, {".GT.", 2},  {".GE.", 2},  {".HI.", 2}, {".LO.", 2},  {".SL.", 3},
      {".SR.", 3}, {".RL.", 3},  {".RR.", 3},  {"+", 4},    {"-", 4},     {"**", 6},
      {"*", 5},    {"/", 5},     {".DIV.", 5}, {".MOD.", 5},
  };
  static constexpr int kLevels = 7;

  const Operator* OperatorHere() const {
    const std::string_view rest = std::string_view(text_).substr(i_);
    for (const Operator& op : kOperators)
      if (rest.starts_with(op.word)) return &op;
    return nullptr;
  }

  std::uint16_t Binary(int level) {
    if (level == kLevels) return Unary();
    std::uint16_t left = Binary(level + 1);
    for (;;) {
      Skip();
      const Operator* op = OperatorHere();
      if (op == nullptr || op->level != level || !valid_) return left;
      i_ += op->word.size();
      const std::uint16_t right = Binary(level + 1);
      left = Apply(op->word, left, right);
    }
  }

  std::uint16_t Apply(std::string_view op, std::uint16_t a, std::uint16_t b) {
    const auto sa = static_cast<std::int16_t>(a), sb = static_cast<std::int16_t>(b);
    const auto truth = [](bool t) { return static_cast<std::uint16_t>(t ? 1 : 0); };
    const auto u16 = [](unsigned v) { return static_cast<std::uint16_t>(v); };
    if (op == ".OR.") return u16(a | b);
    if (op == ".XOR.") return u16(a ^ b);
    if (op == ".AND.") return u16(a & b);
    if (op == ".EQ.") return truth(a == b);
    if (op == ".NE.") return truth(a != b);
    if (op == ".LT.") return truth(sa < sb);
    if (op == ".LE.") return truth(sa <= sb);
    if (op == ".GT.") return truth(sa > sb);
    if (op == ".GE.") return truth(sa >= sb);
    if (op == ".HI.") return truth(a > b);
    if (op == ".LO.") return truth(a < b);
    if (op == ".SL.") return b >= 16 ? 0 : u16(static_cast<unsigned>(a) << b);
    if (op == ".SR.") return b >= 16 ? 0 : u16(a >> b);
    if (op == ".RL.") return u16((a << (b % 16)) | (a >> ((16 - b % 16) % 16)));
    if (op == ".RR.") return u16((a >> (b % 16)) | (a << ((16 - b % 16) % 16)));
    if (op == "+") return u16(a + b);
    if (op == "-") return u16(a - b);
    if (op == "*") return u16(static_cast<unsigned>(a) * b);
    if (op == "**") {
      std::uint16_t result = 1, base = a;
      for (unsigned e = b; e != 0; e >>= 1, base = u16(static_cast<unsigned>(base) * base))
        if (e & 1) result = u16(static_cast<unsigned>(result) * base);
      return result;
    }
    if (b == 0) {
      defined_ = false;
      return 0;
    }
    if (op == ".MOD.") return u16(a % b);
    return u16(a / b);  // "/" and .DIV.
  }

  std::uint16_t Unary() {
    Skip();
    if (At(0) == '+') {
      ++i_;
      return Unary();
    }
    if (At(0) == '-') {
      ++i_;
      return static_cast<std::uint16_t>(-Unary());
    }
    if (std::string_view(text_).substr(i_).starts_with(".NOT.")) {
      i_ += 5;
      return static_cast<std::uint16_t>(~Unary());
    }
    return Primary();
  }

  static bool IsNameChar(char c) {
    return shell::IsLetter(c) || shell::IsDigit(c) || c == '?' || c == '_';
  }
  static int DigitValue(char c) {
    if (shell::IsDigit(c)) return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
  }
  static int LetterRadix(char c) {
    switch (c) {
      case 'B': return 2;
      case 'D': return 10;
      case 'H': case 'X': return 16;
      case 'O': case 'Q': return 8;
      default: return 0;
    }
  }

  // The digits from i_ on in radix; the number must end there.
  std::uint16_t Digits(int radix) {
    const std::size_t start = i_;
    std::uint16_t value = 0;
    while (DigitValue(At(0)) < radix) {
      value = static_cast<std::uint16_t>(value * radix + DigitValue(At(0)));
      ++i_;
    }
    if (i_ == start || IsNameChar(At(0))) return Fail();
    return value;
  }

  std::uint16_t Primary() {
    Skip();
    const char c = At(0);
    if (c == '(') {
      ++i_;
      const std::uint16_t value = Binary(0);
      Skip();
      if (At(0) != ')') return Fail();
      ++i_;
      return value;
    }
    if (c == '"') return String();
    if (shell::IsDigit(c)) {
      std::size_t digits = 0;
      while (shell::IsDigit(At(digits))) ++digits;
      if (At(digits) == '^') return KindPrefix(digits + 1);
      const struct {
        const char* prefix;
        int radix;
      } prefixes[] = {{"2'", 2}, {"8'", 8}, {"10'", 10}, {"16'", 16}};
      for (const auto& p : prefixes) {
        const std::string_view prefix = p.prefix;
        if (std::string_view(text_).substr(i_).starts_with(prefix) &&
            DigitValue(At(prefix.size())) < p.radix) {
          i_ += prefix.size();
          return Digits(p.radix);
        }
      }
      return Digits(radix_);
    }
    if (LetterRadix(c) != 0 && At(1) == '\'') {
      i_ += 2;
      return Digits(LetterRadix(c));
    }
    if (shell::IsLetter(c) || c == '?' || c == '_') {
      std::size_t length = 0;
      while (IsNameChar(At(length))) ++length;
      const std::string name = text_.substr(i_, length);
      if (At(length) == '^') return KindPrefix(length + 1);
      i_ += length;
      if (At(0) == '$') {
        ++i_;
        return kLocalSymbol;
      }
      if (IsGeneratedLocalName(name)) return kLocalSymbol;
      return name == "APC" ? kLocationCounter : NameValue(name);
    }
    return Fail();
  }

  // 8^ in front of the value: the value behind it; anywhere else, and any
  // other kind, the text is no expression.
  std::uint16_t KindPrefix(std::size_t length) {
    const std::string_view prefix = std::string_view(text_).substr(i_, length);
    if (i_ != valueStart_ || prefix != "8^") return Fail();
    i_ += length;
    valueStart_ = std::string::npos;
    return Unary();
  }

  // "x", "AB", """" (the quote itself), "it's": the characters, the first
  // in the high byte; an unclosed or empty string is no value.
  std::uint16_t String() {
    const std::string_view rest = std::string_view(text_).substr(i_);
    const std::size_t length = shell::QuotedLength(rest);
    if (length <= 2) return Fail();
    std::uint16_t value = 0;
    shell::ForEachQuotedChar(rest, length, [&value](char c) {
      value = static_cast<std::uint16_t>(value * 256 + static_cast<unsigned char>(c));
    });
    i_ += length;
    return value;
  }

  std::string text_;
  int radix_;
  std::size_t i_ = 0;
  std::size_t valueStart_ = 0;
  bool valid_ = true;
  bool defined_ = true;
};

/// The value of an ORAX expression read in radix.
inline OraxValue EvaluateOrax(std::string_view text, int radix) {
  return OraxEvaluator(text, radix).Evaluate();
}

}  // namespace test_support
