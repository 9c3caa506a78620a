#include "zilog2orax/star_lines.h"

#include <gtest/gtest.h>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::TranslateZilogLines;
using Lines = std::vector<std::string>;

struct StarCase {
  const char* zilog;
  Lines orax;  // the output lines behind the two header lines
};

void ExpectLines(const std::vector<StarCase>& cases) {
  for (const StarCase& c : cases) {
    SCOPED_TRACE(c.zilog);
    EXPECT_EQ(c.orax, TranslateZilogLines(c.zilog));
  }
}

TEST(StarLines, Keywords) {
  ExpectLines({
      {"*EJECT", {"\t.CHAP"}},
      {"*eject ; page", {"\t.CHAP ; page"}},
      {"*EJECT 'x'", {"\t.CHAP 'x'"}},
      {"*HEADING \"Main part\"", {"\t.TITLE Main part"}},
      {"*HEADING Main part", {"\t.TITLE Main part"}},
      // the quoted text is one unit: only its own quotes go
      {"*HEADING \"a \"b\" c\" ; x", {"\t.TITLE a b\" c\" ; x"}},
      {"*HEADING \"say \"\"hi\"\"\" ; x", {"\t.TITLE say \"hi\" ; x"}},
      // a comment character inside: the quotes stay, or the comment would begin there
      {"*HEADING \"a;b\"", {"\t.TITLE \"a;b\""}},
      {"*INCLUDE \"a;b\"", {"\t.INS \"a;b\""}},
      {"*HEADING \"open ; x", {"\t.TITLE \"open ; x", "\t       ^ missing second \""}},
      {"*INCLUDE \"defs.z8\"", {"\t.INS defs.z8"}},
      {"*INCLUDE DEFS.Z8 ; shared", {"\t.INS DEFS.Z8 ; shared"}},
      {"*TITLE x", {";*TITLE x"}},
      {"* EJECT", {";* EJECT"}},
  });
}

// Every LIST or MACLIST line opens a listing block; the block open before it
// is closed first, and the one left open at the end of the input too.
TEST(StarLines, ListingSwitches) {
  ExpectLines({
      {"*LIST ON", {"\t.LIST TRUE", "\t.ENDLIST"}},
      {"*list off ; quiet", {"\t.list FALSE ; quiet", "\t.ENDLIST"}},  // LIST keeps its case
      {"*MACLIST ON", {"\t.LIST TRUE ; mac", "\t.ENDLIST"}},
      {"*MACLIST OFF", {"\t.LIST FALSE ; mac", "\t.ENDLIST"}},
      {"*LIST 1", {"\t.LIST 1", "\t.ENDLIST"}},
      {"*LIST", {"\t.LIST", "\t.ENDLIST"}},
      {"*LIST ON\r\n*LIST OFF\r\n", {"\t.LIST TRUE", "\t.ENDLIST", "\t.LIST FALSE", "\t.ENDLIST"}},
      {"*MACLIST ON\r\n\tNOP\r\n*LIST ON\r\n\tEND\r\n",
       {"\t.LIST TRUE ; mac", "\tNOP", "\t.ENDLIST", "\t.LIST TRUE", "\t.ENDLIST", "\t.END"}},
      {"*EJECT\r\n*HEADING x\r\n", {"\t.CHAP", "\t.TITLE x"}},
  });
}

TEST(StarLines, ErrorLines) {
  ExpectLines({
      {"*LIST ON X", {"\t.LIST TRUE X", "\t           ^ end of line expected", "\t.ENDLIST"}},
      {"*MACLIST OFF X",
       {"\t.LIST FALSE ; mac X", "\t                  ^ end of line expected", "\t.ENDLIST"}},
      {"*LIST '", {"\t.LIST '", "\t       ^ missing second \"", "\t.ENDLIST"}},
      {"*EJECT '", {"\t.CHAP '", "\t       ^ missing second \""}},
  });
}

}  // namespace
}  // namespace zilog2orax
