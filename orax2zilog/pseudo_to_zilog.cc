#include "orax2zilog/pseudo_to_zilog.h"

namespace orax2zilog {

// No pseudo-instruction is translated yet: the line driver reports what is left.
void TranslatePseudo(OraxToZilog&) {}

}  // namespace orax2zilog
