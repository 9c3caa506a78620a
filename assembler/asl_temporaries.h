#pragma once
// asl's temporary symbols, under the names asl stores them by. A name
// written $$x is x with a counter behind it that every definition of a
// symbol that is not temporary moves on ($$loop may be defined again behind
// the next normal label). A name written .x is composed: the last symbol
// not temporary in front of it (proc.x), or .x itself before any. A label
// -, + or / is nameless: - a __backn, + a __forwn, / both; a reference of
// one to three minus signs is the last, second last or third last __back
// defined, one to three plus signs the next __forw ones.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace assembler {

class AslTemporaries {
 public:
  void Reset();

  /// Whether written is a label the reader may define: a symbol name, a
  /// named temporary ($$x) or a nameless one.
  static bool CanDefine(std::string_view written);
  /// The same without the nameless ones: a name EQU or SET may define.
  static bool CanAssign(std::string_view written);
  /// Whether text, as a whole operand, refers to a nameless symbol.
  static bool IsNamelessReference(std::string_view text);

  /// The name a reference written so stands for; any other name as
  /// written. The view lasts until the next call.
  std::string_view Reference(std::string_view written);
  /// A definition of written: the names it is stored by (two for "/"),
  /// valid until the next Define; the counters move on.
  std::span<const std::string> Define(std::string_view written);

 private:
  std::string last_;  // the last symbol defined that is not temporary
  std::int64_t areas_ = 0, backward_ = 0, forward_ = 0;
  std::string reference_;
  std::array<std::string, 2> defined_;
};

}  // namespace assembler
