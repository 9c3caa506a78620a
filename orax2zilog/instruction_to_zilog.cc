#include "orax2zilog/instruction_to_zilog.h"

namespace orax2zilog {

// No instruction is translated yet: the line driver reports what is left.
void InstructionToZilog(OraxToZilog&) {}

}  // namespace orax2zilog
