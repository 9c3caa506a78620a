#include "orax2zilog/zilog_dialect.h"

#include "shell/word_table.h"

namespace orax2zilog {
namespace {

// The assumptions about the register pointer behind a cpu line. asl writes
// a register address inside the block it assumes RP to point at as a working
// register (4 bits), and assumes RP 0 until told otherwise. ORAX means every
// register address as it stands: under ORAX's processor name Z8 asl is told
// that it knows no RP. A .PROC with asl's own processor name is what Z8_ORAX
// writes for an asl source's cpu line: asl's own assumption, RP 0, comes
// back with it, so that such a source assembles to its own bytes again.
constexpr std::string_view kOraxRegisters = "\tASSUME\tRP:NOTHING";
constexpr std::string_view kAslAssumption = "\tASSUME\tRP:0";

// The Z8 processors the Macro Assembler AS knows by these names; Z8 is the
// plain NMOS Z8. The CMOS ones have HALT and STOP (WDT and WDH it takes for
// every Z8).
constexpr ProcessorRow kAslProcessors[] = {
    {"Z8", "Z8601", false, kOraxRegisters},
    {"Z8601", "Z8601", false, kAslAssumption},
    {"Z8603", "Z8603", false, kAslAssumption},
    {"Z86C03", "Z86C03", true, kAslAssumption},
    {"Z86E03", "Z86E03", true, kAslAssumption},
    {"Z86C06", "Z86C06", true, kAslAssumption},
    {"Z86E06", "Z86E06", true, kAslAssumption},
    {"Z86C08", "Z86C08", true, kAslAssumption},
    {"Z86C21", "Z86C21", true, kAslAssumption},
    {"Z86E21", "Z86E21", true, kAslAssumption},
    {"Z86C30", "Z86C30", true, kAslAssumption},
    {"Z86C31", "Z86C31", true, kAslAssumption},
    {"Z86C32", "Z86C32", true, kAslAssumption},
    {"Z86C40", "Z86C40", true, kAslAssumption},
};
static_assert([] {
  for (std::size_t i = 0; i < std::size(kAslProcessors); ++i)
    for (std::size_t j = i + 1; j < std::size(kAslProcessors); ++j)
      if (kAslProcessors[i].orax == kAslProcessors[j].orax) return false;
  return true;
}());

constexpr ZilogDirectives kMakerDirectives{
    .condition = "COND",
    .endCondition = "ENDC",
    .storage = "DEFS",
    .longData = "DL",
    .eject = "*EJECT",
    .heading = "*HEADING",
    .headingStops = "\"",
    .repeat = {"", " x ", ""},
    .longestDataLine = 0,
    .startLabelAsOperand = false,
    .slashInPaths = false,
    .labelColon = false,
    .labelJoinsCopiedStatement = false,
    .passedThroughReported = false,
    .computedRegistersReported = false,
    .macrosReported = false,
    .questionMarkRenamed = false,
    .cpuWord = "",
    .defaultCpu = "",
    .cmosCpu = "",
    .afterCpu = "",
    .processors = {},
};

constexpr ZilogDirectives kAslDirectives{
    .condition = "IF",
    .endCondition = "ENDIF",
    .storage = "DS",
    .longData = "DD",
    .eject = "\tNEWPAGE",
    .heading = "\tTITLE",
    .headingStops = "\"\\",
    .repeat = {"(", ") DUP (", ")"},
    // "The lines must not be longer than 255 characters, additional characters
    // are discarded" (asl's manual, the format of the input files).
    .longestDataLine = 255,
    .startLabelAsOperand = true,
    .slashInPaths = true,
    .labelColon = true,
    .labelJoinsCopiedStatement = true,
    .passedThroughReported = true,
    .computedRegistersReported = true,
    .macrosReported = true,
    .questionMarkRenamed = true,
    .cpuWord = "cpu",
    .defaultCpu = "Z8601",
    .cmosCpu = "Z86C08",
    .afterCpu = kOraxRegisters,
    .processors = kAslProcessors,
};


constexpr ControlRegisterRow kControlRegisterAddresses[] = {
    {"P0", "00H"},    {"P1", "01H"},    {"P2", "02H"},    {"P3", "03H"},    {"SIO", "0F0H"},
    {"TMR", "0F1H"},  {"T1", "0F2H"},   {"PRE1", "0F3H"}, {"T0", "0F4H"},   {"PRE0", "0F5H"},
    {"P2M", "0F6H"},  {"P3M", "0F7H"},  {"P01M", "0F8H"}, {"IPR", "0F9H"},  {"IRQ", "0FAH"},
    {"IMR", "0FBH"},  {"FLAGS", "0FCH"}, {"RP", "0FDH"},  {"SPH", "0FEH"},  {"SPL", "0FFH"},
};
static_assert(std::size(kControlRegisterAddresses) <= 32, "one bit each in a 32-bit mask");

}  // namespace

const ZilogDirectives& DirectivesOf(std::string_view dialect) {
  return dialect == "asl" ? kAslDirectives : kMakerDirectives;
}

std::span<const ControlRegisterRow> ControlRegisterDefinitions() {
  return kControlRegisterAddresses;
}

int ControlRegisterAddress(int index) {
  constexpr int kAddresses[] = {0x00, 0x01, 0x02, 0x03, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5,
                                0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB, 0xFC, 0xFD, 0xFE, 0xFF};
  static_assert(std::size(kAddresses) == std::size(kControlRegisterAddresses));
  return kAddresses[index];
}

int ControlRegisterIndex(std::string_view name) {
  const ControlRegisterRow* row = shell::FindWord(kControlRegisterAddresses, name);
  return row == nullptr ? -1 : static_cast<int>(row - kControlRegisterAddresses);
}

}  // namespace orax2zilog
