#pragma once
// Expressions of the Macro Assembler AS (asl) built from the fuzzer's
// choices: every operator of asl, its numbers under RELAXED ON, character
// constants with backslash escapes, names and calls of the functions hi and
// lo; now and then blanks around an operator. What the expression's value is
// comes from tests/support/asl_value.h.

#include <string>
#include <string_view>

#include "fuzz/round_trip.h"

namespace fuzz {

/// The lines in front of an asl value statement: the processor, RELAXED ON
/// and the two functions the expressions call.
inline constexpr std::string_view kAslPrelude =
    "\tcpu\tz8601\r\n"
    "\trelaxed\ton\r\n"
    "hi\tfunction\tx,(x>>8)&0FFh\r\n"
    "lo\tfunction\tx,x&0FFh\r\n";

class AslExpression {
 public:
  explicit AslExpression(Choices& choices) : c_(choices) {}

  /// An expression; now and then with a "-" in front (asl reads a leading
  /// "-" as a difference from nothing, and takes none behind an operator).
  std::string Build(int depth = 0) {
    std::string text;
    if (c_.OneIn(6)) text += '-';
    Term(text, depth);
    const unsigned more = c_.Below(4);
    for (unsigned i = 0; i < more; ++i) {
      const bool blanks = c_.OneIn(4);
      if (blanks) text += ' ';
      text += c_.Word({"+", "-", "*", "/", "#", "&", "|", "!", "<<", ">>", "=", "==", "<>", "!=",
                       "<", ">", "<=", ">=", "^", "&&", "||", "!!", "><"});
      if (blanks) text += ' ';
      Term(text, depth);
    }
    return text;
  }

 private:
  void Term(std::string& text, int depth) {
    if (c_.OneIn(6)) text += c_.Word({"~", "~~"});
    switch (c_.Below(depth < 2 ? 7 : 5)) {
      case 0:
      case 1:
        text += Number();
        return;
      case 2:
        text += Name();
        return;
      case 3:
        text += Character();
        return;
      case 4:
        text += c_.Word({"0", "1", "2", "3", "8"});  // small: shift counts and powers
        return;
      case 5:
        text += c_.Word({"hi(", "lo(", "HI(", "Lo("});
        text += Build(depth + 1);
        text += ")";
        return;
      default:
        text += "(";
        text += Build(depth + 1);
        text += ")";
        return;
    }
  }

  std::string Digits(unsigned radix, bool letterFirst) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string digits;
    const unsigned count = 1 + c_.Below(4);
    for (unsigned i = 0; i < count; ++i) digits += kDigits[c_.Below(radix)];
    if (!letterFirst && !(digits[0] >= '0' && digits[0] <= '9')) digits.insert(0, 1, '0');
    return digits;
  }

  std::string Number() {
    switch (c_.Below(9)) {
      case 0: return Digits(16, false) + c_.Word({"H", "h"}).data();
      case 1: return Digits(2, false) + "B";
      case 2: return Digits(8, false) + c_.Word({"O", "Q", "q"}).data();
      case 3: return std::string(c_.Word({"0x", "0X"})) + Digits(16, true);
      case 4: return "$" + Digits(16, true);
      case 5: return std::string(c_.Word({"0b", "0B"})) + Digits(2, true);
      case 6: return "%" + Digits(2, true);
      default: return std::to_string(c_.Below(300));
    }
  }

  std::string Name() {
    std::string name = NameFrom(c_);
    // Not one asl may read as a register (R1H is R1, RO no number), nor a
    // name of the check.
    if (name[0] == 'R') name.insert(0, 1, 'Q');
    while (IsReserved(name) || name == "HI" || name == "LO" || name == "V" || name == "X")
      name += 'Q';
    return c_.OneIn(4) ? Cased(name, true) : name;
  }

  // In single quotes: in double quotes it is a string, which asl compares
  // as a string.
  std::string Character() {
    std::string text(1, '\'');
    switch (c_.Below(6)) {
      case 0:
        text += c_.Word({"\\n", "\\r", "\\t", "\\\\", "\\'", "\"", "\\\""});
        break;
      default: {
        constexpr std::string_view kChars = "AZaz09 ;,.$%#!~<>=+-*/()_";
        text += kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
        break;
      }
    }
    text += '\'';
    return text;
  }

  Choices& c_;
};

}  // namespace fuzz
