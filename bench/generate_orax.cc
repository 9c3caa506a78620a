// Writes a large ORAX source for timing ORAX_Z8: a realistic mix of labels,
// local symbols, assignments, comments, instructions and data, with DOS line
// ends. Usage: generate_orax LINES > file
#include <cstdlib>

#include "bench/write_source.h"

int main(int argc, char** argv) {
  const long lines = argc > 1 ? std::atol(argv[1]) : 1000000;
  static const char* const kBody[] = {
      "\tMOVE\t#16'FF,R5\t\t; load the mask",
      "\tADD\tR1,R2",
      "\tMOVE\t{R4},W^3",
      "\tJUMP,ZC\tR^LOOP$",
      "\tDJ,NE\tR7,LOOP$\t; next byte",
      "COUNT$\t= COUNT$+1",
      "\tMOVE\tP^{R4R5+},{R6+}",
      "; ---------------------------------------------------------------",
      "\tCALL\tSEND_BYTE",
      "LIMIT = H'7F.AND.(BASE+10'20) ; upper bound",
      "",
      "\tTEST\t#2'10000000,R5",
      "\tDEC.16\tR4R5",
      "LOOP$:\tCOMP\t#\"A\",R3",
      "\\\tDB\t1,2,3",
  };
  bench::WriteSource(lines, kBody, ":\t\t; a new scope of local symbols");
  return 0;
}
