// Writes a large Zilog source for timing Z8_ORAX: a mix of labels with and
// without colons, assignments, comments, instructions of every operand
// pattern, directives and strings, with DOS line ends.
// Usage: generate_zilog LINES > file
#include <cstdlib>

#include "bench/write_source.h"

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  static const char* const kBody[] = {
      "\tLD\tR5,#0FFH\t\t; load the mask",
      "\tADD\tR1,R2",
      "\tLD\tR3,@R4",
      "\tJR\tNZ,LOOP",
      "\tDJNZ\tR7,LOOP\t; next byte",
      "COUNT\tDEFL\tCOUNT+1",
      "\tLDCI\t@R6,@RR4",
      "; ---------------------------------------------------------------",
      "\tCALL\tSEND_BYTE",
      "LIMIT\tEQU\t7FH&(BASE+20) ; upper bound",
      "",
      "\tTM\tR5,#10000000B",
      "\tDECW\tRR4",
      "LOOP:\tCP\tR3,#'A'",
      "\tDB\t'Text; with $',0DH,0AH,0",
      "\tLD\tR2,TABLE(R3)",
      "\tJP\t@RR6",
  };
  bench::WriteSource(lines, kBody, "\t\t; a new routine");
  return 0;
}
