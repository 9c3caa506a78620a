#include "zilog2orax/star_lines.h"

namespace zilog2orax {

// *word rest  ->  tab . word rest
// No keyword has its own translation yet: every word is handed on as written.
void TranslateStarLine(ZilogToOrax& tr) {
  shell::ZilogLine& line = tr.line;
  line.ReadIdentifier();
  line.SkipBlanks();
  line.SkipStatement();
}

}  // namespace zilog2orax
