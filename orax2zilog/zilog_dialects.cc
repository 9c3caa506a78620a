#include "orax2zilog/zilog_dialects.h"

#include <cstddef>
#include <string_view>

#include "orax2zilog/zilog_dialect_asl.h"
#include "orax2zilog/zilog_dialect_maker.h"
#include "shell/operator_ranks.h"

namespace orax2zilog {
namespace {

constexpr std::array<const ZilogDialect*, 2> kList = {&maker_dialect::kDialect,
                                                      &asl_dialect::kDialect};

// The checks below are made for every dialect of the list: a combination of
// rows that the writer cannot serve does not compile.
template <typename Check>
constexpr bool EveryDialect(Check check) {
  for (const ZilogDialect* dialect : kList)
    if (!check(*dialect)) return false;
  return true;
}

constexpr bool IsLowerCase(std::string_view name) {
  if (name.empty()) return false;
  for (const char c : name)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

// --dialect finds a dialect by its name, in any letter case.
static_assert(EveryDialect([](const ZilogDialect& d) { return IsLowerCase(d.info.name); }));
static_assert([] {
  for (std::size_t i = 0; i < kList.size(); ++i)
    for (std::size_t j = i + 1; j < kList.size(); ++j)
      if (kList[i]->info.name == kList[j]->info.name) return false;
  return true;
}());

// An operator row that follows a row of the same position whose ORAX word
// it begins with would never be found ("**" must come before "*"); two
// rows of one word and position are one too many.
constexpr bool OperatorRowsFound(const ZilogSpelling& spelling) {
  const auto rows = spelling.operators;
  for (std::size_t i = 0; i < rows.size(); ++i)
    for (std::size_t j = i + 1; j < rows.size(); ++j)
      if (rows[i].position == rows[j].position && rows[j].orax.starts_with(rows[i].orax))
        return false;
  return true;
}
static_assert(EveryDialect([](const ZilogDialect& d) { return OperatorRowsFound(d.spelling); }));

// The rank of the binary operator spelled word, or kNoRank. (A rank, not a
// pointer to the row: a pointer compared in a constant expression is no
// constant in the sanitizer builds.)
constexpr unsigned char BinaryRankSpelled(const ZilogSpelling& spelling, std::string_view word) {
  for (const OperatorRow& row : spelling.operators)
    if (row.position == Position::BehindTerm && row.zilog == word) return row.rank;
  return shell::kNoRank;
}

// A regrouped dialect has both ranks for every binary operator it writes,
// and the & and + the regrouping writes, with the ranks it groups them by,
// H numbers (0FFFFH, 8000H) and $ for the location counter (a term the
// regrouping takes as a 16-bit value already).
constexpr bool RegroupingServed(const ZilogSpelling& spelling) {
  if (!spelling.regrouped) return true;
  for (const OperatorRow& row : spelling.operators)
    if (row.position == Position::BehindTerm && !row.zilog.empty() &&
        (row.level == shell::kNoRank || row.rank == shell::kNoRank))
      return false;
  const unsigned char cut = BinaryRankSpelled(spelling, "&");
  const unsigned char sum = BinaryRankSpelled(spelling, "+");
  return cut != shell::kNoRank && cut == spelling.cutRank && sum != shell::kNoRank &&
         sum == spelling.sumRank && spelling.hexSuffix == 'H' && spelling.locationCounter == "$";
}
static_assert(EveryDialect([](const ZilogDialect& d) { return RegroupingServed(d.spelling); }));

// The cpu rows are read only in a dialect with cpu lines, which then has a
// cpu for the first statement; the processors' names are found once each.
constexpr bool CpuLinesServed(const ZilogDialect& dialect) {
  const ZilogDirectives& directives = dialect.directives;
  if (directives.cpuWord.empty())
    return directives.defaultCpu.empty() && directives.cmosCpu.empty() &&
           directives.afterCpu.empty() && dialect.processors.empty();
  if (directives.defaultCpu.empty()) return false;
  for (std::size_t i = 0; i < dialect.processors.size(); ++i)
    for (std::size_t j = i + 1; j < dialect.processors.size(); ++j)
      if (dialect.processors[i].orax == dialect.processors[j].orax) return false;
  return true;
}
static_assert(EveryDialect(CpuLinesServed));

// The control-register definitions are conditions of their own.
static_assert(EveryDialect([](const ZilogDialect& d) {
  return !d.directives.controlRegistersDefined ||
         (!d.directives.ifNotDefined.empty() && !d.directives.endCondition.empty());
}));

}  // namespace

const std::array<const ZilogDialect*, 2> kZilogDialects = kList;

const ZilogDialect& ZilogDialectOf(const shell::RunOptions& options) {
  return shell::DialectNamed(kZilogDialects, options.dialect);
}

}  // namespace orax2zilog
