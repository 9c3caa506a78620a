#pragma once
// The three notations the assembler reads, each its reader and its rules:
// the translators' dialect descriptors name theirs.

#include "assembler/translation_check.h"

namespace assembler {

const AssemblyNotation& OraxNotation();
const AssemblyNotation& MakerNotation();
const AssemblyNotation& AslNotation();

}  // namespace assembler
