/*
 * Checks the routines that turn one ORAX operand into Zilog text, each of them rewriting a
 * shell::Operand in place. A recogniser answers whether the operand has the form it looks for, and
 * ExpectRecognised compares both that answer and the text left behind. For the wider routines no
 * answer is looked at, so ExpectTranslated compares the text and whether the error count moved.
 * Routines that need a translator get the fixture's tr, whose messages and output go to strings in
 * memory.
 */
#include "orax2zilog/operand_to_zilog.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "orax2zilog/zilog_dialects.h"
#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"

namespace orax2zilog {
namespace {

// A translator over an in-memory output, as the operand routines see it.
class OperandToZilogTest : public ::testing::Test {
 protected:
  // A row with matched false repeats its input in zilog: an operand that is refused must come back
  // unchanged, not half rewritten.
  struct RecogniserCase {
    const char* text;
    bool matched;
    const char* zilog;
  };
  struct TranslatorCase {
    const char* text;
    const char* zilog;
    bool reported = false;  // the translation reports a token it cannot write
  };

  // Takes a plain function or a lambda that binds tr, so recognisers with and without a translator
  // share one loop. The routine edits its argument, so the text compared afterwards is its result.
  template <class Recogniser>
  void ExpectRecognised(Recogniser recognise, std::initializer_list<RecogniserCase> cases) {
    for (const RecogniserCase& c : cases) {
      SCOPED_TRACE(c.text);
      shell::Operand text;
      text.assign(c.text);
      EXPECT_EQ(c.matched, recognise(text));
      EXPECT_EQ(c.zilog, text.view());
    }
  }

  // Readies the shared translator anew for each row, since tr and errors live as long as the whole
  // test and would otherwise carry labels and counts from row to row.
  template <class Translator>
  void ExpectTranslated(Translator translate, std::initializer_list<TranslatorCase> cases) {
    for (const TranslatorCase& c : cases) {
      SCOPED_TRACE(c.text);
      tr.locals.OpenScope();
      // Made local names are numbered from this counter. With it at 0 in a new scope, LOOP$
      // becomes M_0 wherever its row stands in the table.
      tr.locals.counter = 0;
      errors.BeginLine();
      // The count runs on over all rows, so a report shows as a difference from this value.
      // Several reports for one operand count the same as one.
      const long before = errors.errorCount;
      shell::Operand text;
      text.assign(c.text);
      translate(text);
      EXPECT_EQ(c.zilog, text.view());
      EXPECT_EQ(c.reported, errors.errorCount != before);
    }
  }

  // Members are built in the order they are declared, and the initialisers of errors, out and tr
  // name members above them. Keep that order when adding or moving one.
  shell::RunOptions options;
  std::ostringstream console;
  shell::ErrorReport errors{shell::Notation::Orax, console};
  std::string written;
  shell::LineWriter out{&written};
  OraxToZilog tr{options, errors, out, ZilogDialectOf(options)};
};

// A working register is R0 to R15 in capitals and without a leading zero. R05 and R16 therefore
// fail, as does text that merely begins with a register, such as R1R.
TEST_F(OperandToZilogTest, IsWorkingRegister) {
  const struct {
    const char* text;
    bool isRegister;
  } cases[] = {
      {"R0", true},   {"R9", true}, {"R10", true}, {"R15", true}, {"R16", false},
      {"R05", false}, {"R", false}, {"RR4", false}, {"W^5", false}, {"R1R", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.isRegister, IsWorkingRegister(c.text));
  }
}

// W^ in front of a value from 0 to 15 gives the register itself: W^2+1 is 3 and becomes R3, and W^
// alone counts as 0. A larger value or a symbol is kept as an expression in parentheses, so W^16
// becomes R(16). Hexadecimal values that begin with a letter get a leading 0, as in 0FFFFH. A
// prefix in front of W^ makes the operand no match.
TEST_F(OperandToZilogTest, WorkingRegisterToZilog) {
  ExpectRecognised([&](shell::Operand& t) { return WorkingRegisterToZilog(tr, t); },
                   {
                       {"W^R15", true, "R15"},
                       {"W^15", true, "R15"},
                       {"W^3", true, "R3"},
                       {"W^H'F", true, "R15"},
                       {"W^2+1", true, "R3"},
                       {"W^", true, "R0"},
                       {"W^16", true, "R(16)"},
                       {"W^R16", true, "R(R16)"},
                       {"W^X", true, "R(X)"},
                       {"W^H'10", true, "R(10H)"},
                       {"W^16'FFFF", true, "R(0FFFFH)"},
                       {"R5", false, "R5"},
                       {"8^W^5", false, "8^W^5"},
                   });
}

// Accepts braces around one plain working register and nothing else. W^5 in braces is refused here
// but taken by IndirectToZilog below.
TEST_F(OperandToZilogTest, IndirectRegisterToZilog) {
  ExpectRecognised(IndirectRegisterToZilog, {
                                                {"{R5}", true, "@R5"},
                                                {"{R12}", true, "@R12"},
                                                {"{R16}", false, "{R16}"},
                                                {"{R4R5}", false, "{R4R5}"},
                                                {"{W^5}", false, "{W^5}"},
                                                {"R5", false, "R5"},
                                            });
}

// The two numbers must follow each other, and both must be working registers: R15R16 fails because
// R16 is none. R9R10 is refused although its numbers do follow each other, while R10R11 is taken,
// so the step from one digit to two is worth a row of its own.
TEST_F(OperandToZilogTest, RegisterPairToZilog) {
  ExpectRecognised(RegisterPairToZilog, {
                                            {"R4R5", true, "RR4"},
                                            {"R3R4", true, "RR3"},  // the first need not be even
                                            {"R8R9", true, "RR8"},
                                            {"R10R11", true, "RR10"},
                                            {"R14R15", true, "RR14"},
                                            {"R9R10", false, "R9R10"},
                                            {"R4R6", false, "R4R6"},
                                            {"R15R16", false, "R15R16"},
                                            {"{R4R5}", false, "{R4R5}"},
                                        });
}

// Needs both the braces and a pair inside them; either one alone leaves the operand as it was.
TEST_F(OperandToZilogTest, IndirectPairToZilog) {
  ExpectRecognised(IndirectPairToZilog, {
                                            {"{R4R5}", true, "@RR4"},
                                            {"{R12R13}", true, "@RR12"},
                                            {"{R4}", false, "{R4}"},
                                            {"R4R5", false, "R4R5"},
                                        });
}

// The ports P0 to P3 are known with and without the dollar sign. ORAX's F is renamed to FLAGS, but
// the word FLAGS itself is not recognised, which is why OperandToZilog reports it further down.
TEST_F(OperandToZilogTest, ControlRegisterTable) {
  ExpectRecognised(ControlRegisterToZilog, {
                                               {"P0", true, "P0"},     {"$P0", true, "P0"},
                                               {"P1", true, "P1"},     {"$P1", true, "P1"},
                                               {"P2", true, "P2"},     {"$P2", true, "P2"},
                                               {"P3", true, "P3"},     {"$P3", true, "P3"},
                                               {"SIO", true, "SIO"},   {"TMR", true, "TMR"},
                                               {"T1", true, "T1"},     {"PRE1", true, "PRE1"},
                                               {"T0", true, "T0"},     {"PRE0", true, "PRE0"},
                                               {"P2M", true, "P2M"},   {"P3M", true, "P3M"},
                                               {"P01M", true, "P01M"}, {"IPR", true, "IPR"},
                                               {"IRQ", true, "IRQ"},   {"IMR", true, "IMR"},
                                               {"F", true, "FLAGS"},   {"RP", true, "RP"},
                                               {"SPH", true, "SPH"},   {"SPL", true, "SPL"},
                                               {"FLAGS", false, "FLAGS"}, {"$P4", false, "$P4"},
                                           });
}

// Wider than IndirectRegisterToZilog: any of the shown contents in braces is translated and put
// behind @. Parentheses around the whole content fall away, and so does 8^. R16 is no register and
// passes as a symbol, giving @R16. Empty braces are refused.
TEST_F(OperandToZilogTest, IndirectToZilog) {
  ExpectRecognised([&](shell::Operand& t) { return IndirectToZilog(tr, t); },
                   {
                       {"{W^5}", true, "@R5"},
                       {"{$P0}", true, "@P0"},
                       {"{(X+1)}", true, "@X+1"},
                       {"{8^H'20}", true, "@20H"},
                       {"{8^(W^X)}", true, "@R(X)"},
                       {"{R16}", true, "@R16"},
                       {"{TABLE}", true, "@TABLE"},
                       {"{}", false, "{}"},
                       {"TABLE", false, "TABLE"},
                   });
}

// An empty operand counts as a match and stays empty. A number behind W^ names the first register
// of a pair, so W^4 in braces gives @RR4, and 16 is kept as @RR(16). A single register spelled R4
// is refused with or without W^, because it does not name a pair.
TEST_F(OperandToZilogTest, PairAddressToZilog) {
  ExpectRecognised([&](shell::Operand& t) { return PairAddressToZilog(tr, t); },
                   {
                       {"", true, ""},
                       {"{R4R5}", true, "@RR4"},
                       {"{W^R4R5}", true, "@RR4"},
                       {"{(R4R5)}", true, "@RR4"},
                       {"{(W^R2R3)}", true, "@RR2"},
                       {"{W^4}", true, "@RR4"},
                       {"{W^16}", true, "@RR(16)"},
                       {"{W^P}", true, "@RR(P)"},
                       {"{(W^H'A0)}", true, "@RR(0A0H)"},
                       {"{R4}", false, "{R4}"},
                       {"{W^R4}", false, "{W^R4}"},
                       {"R4R5", false, "R4R5"},
                   });
}

// Where no form fits, the operand is left as written and the reported flag is expected, as for
// R4R5 or text behind a closing brace. A report thus goes with unchanged text in these rows.
TEST_F(OperandToZilogTest, OperandToZilog) {
  ExpectTranslated([&](shell::Operand& t) { OperandToZilog(tr, t); },
                   {
                       {"", ""},
                       {"#H'FF", "#0FFH"},
                       {"8^H'20", "20H"},
                       {"#8^5", "#5"},  // 8^ in front of the value, behind the #
                       {"#1+8^5", "#1+8^5", true},  // inside it, a kind prefix is no operator
                       {"8^W^5", "R5"},
                       {"W^5", "R5"},
                       {"R5", "R5"},
                       {"$P2", "P2"},
                       {"F", "FLAGS"},
                       {"FLAGS", "FLAGS", true},  // the Zilog flags register, an ORAX symbol
                       {"{R5}", "@R5"},
                       {"{W^5}", "@R5"},
                       {"R4R5", "R4R5", true},  // a pair is no byte operand
                       {"LOOP$+1", "M_0+1"},
                       {"{R5}+1", "{R5}+1", true},
                   });
}

// Differs from OperandToZilog in two rows: the pair R4R5 is welcome here and becomes RR4, while a
// bare W^5 is reported. Inside braces W^4 is still resolved, and to the single register @R4, not
// to a pair.
TEST_F(OperandToZilogTest, WordOperandToZilog) {
  ExpectTranslated([&](shell::Operand& t) { WordOperandToZilog(tr, t); },
                   {
                       {"", ""},
                       {"R4R5", "RR4"},
                       {"SPH", "SPH"},
                       {"{R5}", "@R5"},
                       {"{W^4}", "@R4"},
                       {"W^5", "W^5", true},  // no W^ step at the outer level
                       {"8^X", "X"},
                       {"8^16'20", "20H"},
                       {"H'20", "20H"},
                   });
}

// W^2 in braces stands for a pair here and gives @RR2, unlike in WordOperandToZilog, yet a plain
// R4 in braces stays the single @R4. The prefixes U^ and 16^ are dropped, and APC becomes the
// dollar sign even behind 16^.
TEST_F(OperandToZilogTest, TargetToZilog) {
  ExpectTranslated([&](shell::Operand& t) { TargetToZilog(tr, t); },
                   {
                       {"", ""},
                       {"{R6R7}", "@RR6"},
                       {"{W^2}", "@RR2"},
                       {"{R4}", "@R4"},
                       {"{TABLE}", "@TABLE"},
                       {"16^START", "START"},
                       {"U^16^START", "START"},
                       {"APC+2", "$+2"},
                       {"R^X", "R^X", true},  // only a jump is relative
                       {"16^APC+4", "$+4"},
                   });
}

// The result carries no # of its own, whether or not the operand had one. A # with nothing behind
// it leaves an empty text and draws no report.
TEST_F(OperandToZilogTest, ImmediateToZilog) {
  ExpectTranslated([&](shell::Operand& t) { ImmediateToZilog(tr, t); },
                   {
                       {"", ""},
                       {"#8^H'20", "20H"},
                       {"#5", "5"},
                       {"8^5", "5"},
                       {"#", ""},
                   });
}

}  // namespace
}  // namespace orax2zilog
