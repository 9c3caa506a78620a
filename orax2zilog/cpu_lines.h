#pragma once
// What a dialect with cpu lines and control-register definitions adds to a
// main file: the cpu line before the first statement, the ones of .PROC and
// of HALT and STOP, and, in front of its END, the definitions of the control
// registers the program used. The other units call these; this one calls
// none of them.

#include <string_view>

#include "orax2zilog/orax_to_zilog.h"

namespace orax2zilog {

/// tab cpuWord tab cpu: the processor in force from here on; behind it, on
/// a line of its own, the assumption about the register pointer when one is
/// given (a cpu line leaves the one in force as it is). The line stays open.
void WriteCpuLine(OraxToZilog& tr, std::string_view cpu, bool cmos, std::string_view assumption);

/// The cpu line of a main file before the line in tr.line, when it is the
/// first statement and not .PROC, which writes its own (a line of its own).
void WriteCpuBeforeFirstStatement(OraxToZilog& tr);

/// .PROC name, name collected: its cpu line; false when the dialect has no
/// processor of that name.
bool WriteProcessorCpuLine(OraxToZilog& tr, std::string_view name);

/// Before HALT or STOP (mnemonic) where the cpu in force has none: a cpu
/// line for a processor that has them, on a line of its own.
void SelectCmosProcessor(OraxToZilog& tr, std::string_view mnemonic);

/// Notes name, when it is a control register's, for its definition.
void NoteControlRegister(OraxToZilog& tr, std::string_view name);

/// Notes every control register (an insert file translated by itself may
/// use any), in a dialect that defines them.
void NoteEveryControlRegister(OraxToZilog& tr);

/// True when name is a control register's in a dialect that defines them:
/// it is then reported at the symbol unless value is its address.
bool CheckControlRegisterDefinition(OraxToZilog& tr, std::string_view name,
                                    std::string_view value);

/// In front of the END of a main file: the definitions of the control
/// registers used, each one only when nothing defined it before.
void WriteControlRegisterDefinitions(OraxToZilog& tr);

}  // namespace orax2zilog
