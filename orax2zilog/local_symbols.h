#pragma once
// Local symbols (a name followed by "$") are valid between two ordinary
// labels; each gets a global name "M_" and a number unique in the run.

#include <array>
#include <string>
#include <string_view>

#include "shell/text_buffer.h"

namespace orax2zilog {

struct LocalSymbol {
  std::string name;       // as read, without the "$"
  std::string generated;  // "M_" and the number, made once when the entry is made
};

/// The local symbols of the scope, and the run's counter of generated names,
/// which the string pseudo-instructions number their labels with too.
class LocalSymbols {
 public:
  static constexpr int kMaxLocalSymbols = 20;
  LocalSymbols();

  /// An ordinary label opens a new scope: its local symbols start again.
  void OpenScope() { count_ = 0; }
  /// The generated name of the local symbol name in the scope: "M_" and its
  /// number, making a new entry (numbered from counter) when it has none.
  /// More than kMaxLocalSymbols names in one scope set tooMany (error 70),
  /// and the last entry is reused. The view stays valid until the next entry.
  std::string_view NameOf(std::string_view name, bool& tooMany);
  /// The names in the scope.
  int Count() const { return count_; }

  /// The next number of a generated name.
  int counter = 0;

 private:
  std::array<LocalSymbol, kMaxLocalSymbols> table_;
  int count_ = 0;
};

}  // namespace orax2zilog
