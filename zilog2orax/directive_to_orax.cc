#include "zilog2orax/directive_to_orax.h"

namespace zilog2orax {
namespace {

// No directive is translated yet: the line stays as written, and its
// operands are stepped over so that the end check does not report them.
void KeepDirective(ZilogToOrax& tr) { tr.line.SkipStatement(); }

}  // namespace

void TranslateDs(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDb(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDw(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDl(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateEnd(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateOrg(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateCond(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDefs(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDefm(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDefw(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateDefb(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateEndm(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateEndc(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateAseg(ZilogToOrax& tr) { KeepDirective(tr); }
void TranslateRadix(ZilogToOrax& tr) { KeepDirective(tr); }

}  // namespace zilog2orax
