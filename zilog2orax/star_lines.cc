#include "zilog2orax/star_lines.h"

#include <string_view>

#include "shell/word_table.h"
#include "shell/zilog_keywords.h"
#include "zilog2orax/directive_to_orax.h"

namespace zilog2orax {
namespace {

// The keyword word read last becomes text; scanPos stays behind it.
void ReplaceKeyword(ZilogToOrax& tr, std::string_view text) {
  tr.line.ReplaceIdentifier(static_cast<int>(tr.line.Identifier.size()), text);
}

// ON  ->  TRUE, OFF  ->  FALSE (with "; mac" behind them for MACLIST); any
// other operand stays as written. Either way a listing block is now open.
void TranslateListingSwitch(ZilogToOrax& tr, bool macroListing) {
  shell::ZilogLine& line = tr.line;
  line.ReadIdentifier();
  tr.listingOpen = true;
  if (line.Identifier == "ON") return ReplaceKeyword(tr, macroListing ? "TRUE ; mac" : "TRUE");
  if (line.Identifier == "OFF") return ReplaceKeyword(tr, macroListing ? "FALSE ; mac" : "FALSE");
  line.SkipStatement();
}

// *EJECT  ->  .CHAP
void TranslateEject(ZilogToOrax& tr) {
  ReplaceKeyword(tr, "CHAP");
  tr.line.SkipStatement();
}

// *HEADING "title"  ->  .TITLE title
void TranslateHeading(ZilogToOrax& tr) {
  ReplaceKeyword(tr, "TITLE");
  tr.line.StripQuotes();
}

// *LIST ON  ->  .ENDLIST (when a block is open) / .LIST TRUE
void TranslateList(ZilogToOrax& tr) {
  CloseListingBlock(tr);
  TranslateListingSwitch(tr, false);
}

// *MACLIST ON  ->  .ENDLIST (when a block is open) / .LIST TRUE ; mac
void TranslateMacList(ZilogToOrax& tr) {
  CloseListingBlock(tr);
  ReplaceKeyword(tr, "LIST");
  TranslateListingSwitch(tr, true);
}

// *INCLUDE "file"  ->  .INS file
void TranslateInclude(ZilogToOrax& tr) {
  ReplaceKeyword(tr, "INS");
  tr.line.StripQuotes();
}

struct StarKeywordRow {
  std::string_view word;
  void (*translate)(ZilogToOrax& tr);
};

constexpr StarKeywordRow kStarKeywords[] = {
    {"EJECT", TranslateEject},   {"HEADING", TranslateHeading}, {"LIST", TranslateList},
    {"MACLIST", TranslateMacList}, {"INCLUDE", TranslateInclude},
};
static_assert(shell::HasNoDuplicateWords(kStarKeywords));
static_assert(shell::AreZilogKeywords(kStarKeywords));

}  // namespace

bool IsStarKeyword(std::string_view word) {
  return shell::FindWordIgnoringCase<kStarKeywords>(word) != nullptr;
}

// *word rest  ->  tab .word rest, for the keywords above.
void TranslateStarLine(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  line.ReadIdentifier();
  line.SkipBlanks();
  if (const StarKeywordRow* row = shell::FindWord<kStarKeywords>(line.Identifier))
    return row->translate(tr);
  line.SkipStatement();
}

}  // namespace zilog2orax
