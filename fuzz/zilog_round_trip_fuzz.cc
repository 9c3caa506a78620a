// One valid Zilog statement built from the bytes, through Z8_ORAX and back
// through ORAX_Z8: the same statement must come back (after the normalising
// of the round-trip test), and neither run may report an error. The forms
// that come back different by design are listed below with the reason.
//
// In a quarter of the runs instead an asl expression (fuzz/asl_expression.h)
// is assigned with EQU behind RELAXED ON and two FUNCTION definitions, and
// goes through Z8_ORAX --dialect asl and back through ORAX_Z8 --dialect asl:
// asl's value of it (tests/support/asl_value.h) must come back, or a run
// must report the line.

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/asl_expression.h"
#include "fuzz/round_trip.h"
#include "tests/support/asl_value.h"
#include "tests/support/zilog_value.h"
#include "zilog2orax/statement_to_orax.h"

namespace {

using fuzz::ByDesign;
using fuzz::Choices;
using fuzz::IsReserved;
using fuzz::Statement;

// The forms that come back different by design, as in the round-trip test.
constexpr ByDesign kZeroCondition{
    "JP Z / JP NZ -> JP EQ / JP NE",
    "Z and EQ (NZ and NE) name one condition; ORAX has EQ and NE only"};
// R(5) in the source is expected back as R5. R(name) is no case of this: the name stays in
// brackets on both sides.
constexpr ByDesign kNumberedRegister{"R(n) -> Rn",
                                     "a working register given by a number comes back by its name"};
// The operands change places as well as the mnemonic: LDRX R1,R2,5 is expected back as LD
// R1,5(R2), and LDXR 5,R2,R1 as LD 5(R2),R1.
constexpr ByDesign kIndexedForSt{"LDRX / LDXR -> LD indexed",
                                 "ORAX has one indexed MOVE; ORAX_Z8 writes LDRX and LDXR for the "
                                 "ST assemblers (/S) only"};
constexpr ByDesign kSpelling{"A<<2, A|B, ~A, A%B, A!=B -> A.SHL.2, A^B, \\A, A.MOD.B, A.NE.B",
                             "the Zilog notation spells some operators in several ways; ORAX_Z8 "
                             "writes one of them"};
constexpr ByDesign kRegisterPointerLoad{
    "LD RP,#x -> LD 0FDH,#x",
    "RP is register 0FDH: ORAX's plain register load comes back by the number"};
constexpr ByDesign kHere{"* -> $", "both are the location counter where a term starts"};
constexpr ByDesign kDefl{"DEFL -> SET",
                         "ORAX == becomes SET, the Zilog word for a symbol set again"};
// ByteList tells a string item from a number by comparing the last recorded reason with the
// address of this object. A string must therefore be recorded with this very constant, and as the
// last difference of its item.
constexpr ByDesign kStringAsCharacters{
    "DB 'Hi' / DEFM 'Hi' -> DB 'H','i'",
    "ORAX_Z8 writes the characters of a string as one-character constants"};
constexpr ByDesign kDefbDefw{"DEFB / DEFW -> DB / DW",
                             "DEFB and DB (DEFW and DW) are one ORAX data list"};
constexpr ByDesign kStorage{"DS n / DEFS n -> DEFS 1*n",
                            "ORAX_Z8 writes storage as DEFS, the size as a factor"};
constexpr ByDesign kEndLabel{"END label -> END", "ORAX_Z8 writes the start label as comments"};
constexpr ByDesign kIfEndif{"IF / ENDIF -> COND / ENDC",
                            "ORAX has one conditional, .IF, which ORAX_Z8 writes as COND/ENDC"};
// With n = 16 and the counter at 35 the sum is 35-1+16 = 50, and the mask clears the low four bits
// to give 48. A counter already at 48 gives 63, masked to 48, so it does not move.
constexpr ByDesign kAlign{"ALIGN n -> ORG ($-1+(n))&(-(n))",
                          "ORAX_Z8 writes .ALIGN as the ORG of the next multiple"};
// For 1234H the shift gives 12H and the mask 34H. The brackets keep the result one operand when
// HIGH or LOW stands behind another operator.
constexpr ByDesign kHighLow{"HIGH x / LOW x -> (x.SHR.8) / (x&0FFH)",
                            "ORAX has no byte operators: HIGH is a shift, LOW a mask of 8 bits"};
constexpr ByDesign kAseg{"ASEG -> nothing",
                         "ORAX has no segment directive: ASEG is kept as a comment"};
constexpr ByDesign kStarInclude{"*INCLUDE -> INCLUDE",
                                "ORAX_Z8 names insert files in an INCLUDE directive"};
constexpr ByDesign kListing{"*LIST / *MACLIST -> nothing",
                            "Zilog gets the listing switches as comments"};

// Builds the source text and the text expected back side by side in one Statement. The << operator
// puts the same text in both, while Differs gives each its own text and records the design reason.
// A piece that needs a different place or brackets on the two sides is first built in a Statement
// of its own; its reasons and its mustBeReported flag must then be carried over too, or the checks
// in LLVMFuzzerTestOneInput treat the statement wrongly.
class ZilogGenerator {
 public:
  // Only a reference is kept, so the Choices object must outlive the generator.
  explicit ZilogGenerator(Choices& choices) : c_(choices) {}

  // Of the 20 kinds 0-12 give an instruction, 13-16 a directive and 17-19 a block. Instructions
  // get their label here; Directive places its own, because some directives take none and others,
  // like EQU and MACRO, need a name.
  Statement Build() {
    // Drawn before any word is written, so that all words passed through W in one statement share
    // one case.
    lower_ = c_.OneIn(5);
    Statement s;
    const unsigned kind = c_.Below(20);
    if (kind < 13) {
      Label(s, true);
      Instruction(s);
    } else if (kind < 17) {
      Directive(s);
    } else {
      Block(s);
      return s;  // its lines carry their own line ends
    }
    // The comment goes last because everything behind its semicolon belongs to it up to the line
    // end.
    Comment(s);
    s << "\r\n";
    return s;
  }

 private:
  std::string W(std::string_view word) { return fuzz::Cased(word, lower_); }

  // An N is put in front until the name is neither reserved nor in the form of a generated one.
  // One pass may not be enough: C turns into NC, which is a condition, and then into NNC.
  std::string Name() {
    std::string name = fuzz::NameFrom(c_);
    // C becomes NC, reserved too; M_0 and Z_0 are the names ORAX_Z8 generates
    while (IsReserved(name) || name.starts_with("M_") || name.starts_with("Z_")) name.insert(0, "N");
    // The case is applied after the check, so the loop above tests the name as NameFrom gave it.
    return W(name);
  }

  // A number in one of the Zilog notations.
  std::string Number() {
    // A third of the numbers are drawn from 0-15, the others from 0-65535. No sign is written
    // here; Displacement puts a minus in front where one is wanted.
    const unsigned value = c_.OneIn(3) ? c_.Below(16) : c_.Below(65536);
    std::string digits;
    // Takes the digits from the low end and inserts each at the front: 26 in radix 16 gives A,
    // then 1A.
    const auto inRadix = [&](unsigned radix) {
      static constexpr char kDigits[] = "0123456789ABCDEF";
      std::string text;
      unsigned v = value;
      // The test stands at the end of the loop so that 0 still yields one digit rather than an
      // empty string.
      do {
        text.insert(text.begin(), kDigits[v % radix]);
        v /= radix;
      } while (v != 0);
      return text;
    };
    switch (c_.Below(8)) {
      case 0: {
        std::string hex = inRadix(16);
        // A hexadecimal number must start with a decimal digit, or it reads as a name: 171 has to
        // be 0ABH, not ABH. Letters sort above '9' in ASCII, which is what the comparison uses.
        // Where the first digit is decimal already, the extra zero is a matter of chance.
        if (hex[0] > '9' || c_.Maybe()) hex.insert(0, "0");
        return W(hex + "H");
      }
      case 1:
        return W(inRadix(2) + "B");
      case 2:
        return W(inRadix(8) + "Q");
      case 3:
        return W(inRadix(10) + "D");
      case 4:
        return W("%" + inRadix(16));
      case 5:
        return W("0X" + inRadix(16));
      // The draws 6 and 7 have no case of their own, so a quarter of the numbers are plain decimal
      // without a mark.
      default:
        return inRadix(10);
    }
  }

  std::string Character() {
    // The set holds no quote character, so the constant cannot close early.
    constexpr std::string_view kChars = "AZaz09 ;:,.+-*/#@$%&()[]_=<>?!";
    return std::string("'") + kChars[c_.Below(static_cast<unsigned>(kChars.size()))] + "'";
  }

  // A term: a number, a name, a character constant, $ (where allowed).
  void Term(Statement& s, bool dollar) {
    // The range shrinks to 4 when $ is not allowed, which puts case 4 out of reach. Draws 2 and 3
    // both fall to the default, making a number twice as likely as a name.
    switch (c_.Below(dollar ? 5 : 4)) {
      case 0:
        s << Name();
        break;
      case 1:
        s << Character();
        break;
      case 4:
        s << "$";
        break;
      default:
        s << Number();
        break;
    }
  }

  // An expression of terms and operators; no leading $ unless allowed.
  void Expression(Statement& s, bool dollar, int depth) {
    // From depth 2 on only a plain term is made, which ends the recursion: an expression has at
    // most three terms, like A+B*C. The dollar flag concerns the first term only; operands further
    // on are passed true, since a $ there no longer leads the expression.
    switch (depth < 2 ? c_.Below(11) : 0) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Term(s, dollar);
      case 4: {
        const std::string_view op = c_.Word({"HIGH ", "LOW "});
        // The operand is built apart because the two sides wrap it differently: the source has the
        // operator in front, the expected text has .SHR.8 or &0FFH behind and brackets around the
        // whole.
        Statement operand;
        if (c_.Maybe()) {
          operand << "(";
          Expression(operand, true, depth + 1);
          operand << ")";
        } else {
          Term(operand, true);
        }
        const bool high = op == "HIGH ";
        s.Differs(W(op) + operand.source,
                  high ? "(" + operand.back + ".SHR.8)" : "(" + operand.back + "&0FFH)", kHighLow);
        // Differs above got just the operand's text and kHighLow, so the reasons found inside the
        // operand, such as a respelled operator, have to be copied by hand.
        for (const ByDesign* d : operand.differences) s.differences.push_back(d);
        s.mustBeReported = s.mustBeReported || operand.mustBeReported;
        return;
      }
      case 5:
        s << "(";
        Expression(s, true, depth + 1);
        s << ")";
        return;
      case 6:
        // Both spellings of the complement come back as the backslash, so only ~ counts as a
        // difference. It is put in front of a single term, not of a whole expression.
        if (c_.Maybe()) {
          s << "\\";
        } else {
          s.Differs("~", "\\", kSpelling);
        }
        return Term(s, true);
      case 7: {
        // An operator that the Zilog readers spell in several ways.
        Term(s, dollar);
        struct Spelling {
          std::string_view zilog;
          std::string_view back;
        };
        // Each pair is the spelling in the source and the one expected back, so A<<2 becomes
        // A.SHL.2 and A|B becomes A^B. Pairs with equal sides, such as .MOD., also go through
        // Differs and are recorded under kSpelling.
        static constexpr Spelling kSpellings[] = {
            {"<<", ".SHL."}, {">>", ".SHR."}, {"<=", ".LE."}, {">=", ".GE."}, {"<>", ".NE."},
            {"!=", ".NE."},  {"==", "="},     {"|", "^"},     {"%", ".MOD."},  {".MOD.", ".MOD."},
            {".XOR.", ".XOR."}, {".OR.", "^"}, {".AND.", "&"}, {".EQ.", "="},  {".NE.", ".NE."},
        };
        const Spelling& op = kSpellings[c_.Below(std::size(kSpellings))];
        s.Differs(op.zilog, op.back, kSpelling);
        return Expression(s, true, depth + 1);
      }
      default:
        Term(s, dollar);
        // These operators are written with << and so must come back exactly as they are.
        s << c_.Word(
            {"+", "-", "*", "&", "^", ".SHR.", ".SHL.", ".UGT.", ".ULT.", ">", "<", "=", "/"});
        return Expression(s, true, depth + 1);
    }
  }

  // A whole expression; what comes back for it must have its value. Now and
  // then it holds a token without an exact ORAX form, which Z8_ORAX must report.
  void Expression(Statement& s, bool dollar = true) {
    // Built apart from s, which may already hold a mnemonic and other operands, so that the value
    // check below sees the expression alone.
    Statement e;
    // This branch skips the value check: such a statement is only required to raise an error, and
    // no text is expected back for it.
    if (c_.OneIn(16)) {
      Unreportable(e, dollar);
    } else {
      Expression(e, dollar, 0);
      // This tests the generator itself, before either translator has run: the text it expects
      // back must be worth the same as the source it wrote. A wrong entry among the spellings or a
      // lost pair of brackets shows up here instead of as a fault of the translators. An
      // expression without a value is not compared.
      const auto before = test_support::ZilogValue::Of(e.source);
      const auto after = test_support::ZilogValue::Of(e.back);
      if (before && before != after) {
        std::fprintf(stderr, "\n=== the expression %s comes back as %s with another value\n",
                     e.source.c_str(), e.back.c_str());
        // An abort is how libFuzzer notices a finding and keeps the input that led to it.
        std::abort();
      }
    }
    s.Append(e);
  }

  // A token that ORAX reads otherwise or has not.
  void Unreportable(Statement& s, bool dollar) {
    // The flag turns the test around: LLVMFuzzerTestOneInput then runs Z8_ORAX alone and aborts if
    // it reports no error.
    s.mustBeReported = true;
    switch (c_.Below(4)) {
      case 0:
        Term(s, dollar);
        s << c_.Word({"&&", "||", "><", "!!", "^^"});
        return Term(s, true);
      case 1:
        s << W(c_.Word({"DEFINED(", "SIZEOF(", "FOO("})) << Name() << ")";
        return;
      case 2:
        s << W(c_.Word({"APC", "F", "FLAGS", "R4R5", "RR6", "R12"}));
        return;
      default:
        // Puts a $ inside a name or at its end, as in LOOP$X or LOOP$.
        s << Name() << "$" << (c_.Maybe() ? Name() : std::string());
        return;
    }
  }

  std::string WorkingRegister() { return W("R" + std::to_string(c_.Below(16))); }
  // Doubling the draw of 0-7 gives the even numbers RR0 to RR14; a register pair starts at an even
  // register.
  std::string Pair() { return W("RR" + std::to_string(2 * c_.Below(8))); }
  std::string ControlRegister() {
    return W(c_.Word({"P0",  "P1",  "P2",   "P3",  "SIO", "TMR", "T1",    "PRE1", "T0",  "PRE0",
                      "P2M", "P3M", "P01M", "IPR", "IRQ", "IMR", "FLAGS", "RP",   "SPH", "SPL"}));
  }

  // r: R0-R15, or R(name), or R(n) which comes back as Rn.
  void Working(Statement& s) {
    // Seven times in eight it is the plain name. The rest is split between R(name), which stays as
    // it is, and R(n), which is expected back without brackets.
    if (!c_.OneIn(8)) {
      s << WorkingRegister();
      return;
    }
    if (c_.Maybe()) {
      s << W("R(") << Name() << ")";
      return;
    }
    const unsigned n = c_.Below(16);
    s.Differs(W("R(") + std::to_string(n) + ")", "R" + std::to_string(n), kNumberedRegister);
  }

  // R: a working register, a control register, a register number or name.
  void Register(Statement& s) {
    switch (c_.Below(4)) {
      case 0:
        return Working(s);
      case 1:
        s << ControlRegister();
        return;
      case 2:
        s << Number();
        return;
      default:
        s << Name();
        return;
    }
  }

  // @R: indirect through a working register, a register number or name.
  void IndirectRegister(Statement& s) {
    s << "@";
    switch (c_.Below(3)) {
      case 0:
        s << WorkingRegister();
        return;
      case 1:
        s << Number();
        return;
      default:
        s << Name();
        return;
    }
  }

  // The expression may hold a token that must be reported, so an immediate operand can make the
  // whole statement one that is expected to fail.
  void Immediate(Statement& s) {
    s << "#";
    Expression(s);
  }

  void Comma(Statement& s) { s << (c_.OneIn(4) ? ", " : ","); }

  void Mnemonic(Statement& s, std::string_view word) { s << W(word) << c_.Word({"\t", " ", "  "}); }

  void Instruction(Statement& s) {
    // Cases 0-11 have one chance in 16 each; the remaining four draws go to Load, so a quarter of
    // the instructions are LD.
    switch (c_.Below(16)) {
      case 0: {  // arithmetic and logic: dst,src
        Mnemonic(s, c_.Word({"ADD", "ADC", "SUB", "SBC", "AND", "OR", "XOR", "CP", "TM", "TCM"}));
        switch (c_.Below(5)) {
          case 0:
            Working(s);
            Comma(s);
            Working(s);
            return;
          case 1:
            Working(s);
            Comma(s);
            s << "@" << WorkingRegister();
            return;
          case 2:
            Register(s);
            Comma(s);
            Register(s);
            return;
          case 3:
            Register(s);
            Comma(s);
            IndirectRegister(s);
            return;
          default:
            if (c_.Maybe())
              IndirectRegister(s);
            else
              Register(s);
            Comma(s);
            return Immediate(s);
        }
      }
      case 1: {  // one operand
        Mnemonic(s, c_.Word({"DA", "RL", "RR", "CLR", "COM", "DEC", "INC", "POP", "PUSH", "RLC",
                             "RRC", "SRA", "SWAP"}));
        if (c_.OneIn(3)) return IndirectRegister(s);
        return Register(s);
      }
      case 2: {  // word operand
        Mnemonic(s, c_.Word({"DECW", "INCW"}));
        switch (c_.Below(4)) {
          case 0:
            s << "@" << WorkingRegister();
            return;
          case 1:
            s << Name();
            return;
          default:
            s << Pair();
            return;
        }
      }
      case 3:
        s << W(c_.Word({"CCF", "DI", "EI", "IRET", "NOP", "RCF", "RET", "SCF"}));
        return;
      case 4: {  // JP
        Mnemonic(s, "JP");
        switch (c_.Below(4)) {
          case 0:
            s << "@" << Pair();
            return;
          case 1:
            return IndirectRegister(s);
          case 2:
            Condition(s);
            Comma(s);
            // No leading $ here: jumps relative to the location counter are built on their own in
            // case 6.
            return Expression(s, false);
          default:
            return Expression(s, false);
        }
      }
      case 5:  // JR
        Mnemonic(s, "JR");
        if (c_.Maybe()) {
          Condition(s);
          Comma(s);
        }
        if (c_.Maybe()) {
          s << "$" << c_.Word({"+", "-"}) << Number();
          return;
        }
        return Expression(s, false);
      case 6:  // JP $+n: a long jump, also to the location counter
        s << W("JP") << "\t";
        if (c_.Maybe()) {
          s << "$" << c_.Word({"+", "-"}) << Number();
        } else {
          // The star stands where a term starts, so it is the location counter and *+5 is expected
          // back as $+5. The number behind it is the same on both sides.
          s.Differs("*", "$", kHere);
          s << "+" << Number();
        }
        return;
      case 7:  // DJNZ
        Mnemonic(s, "DJNZ");
        s << WorkingRegister();
        Comma(s);
        return Expression(s, false);
      case 8:  // CALL
        Mnemonic(s, "CALL");
        switch (c_.Below(3)) {
          case 0:
            s << "@" << Pair();
            return;
          case 1:
            return IndirectRegister(s);
          default:
            return Expression(s, false);
        }
      case 9:  // LDC, LDE, LDCI, LDEI
        // LDC and LDE move between a register and the memory a pair points to, in either
        // direction. LDCI and LDEI have an @ on both operands.
        if (c_.Maybe()) {
          Mnemonic(s, c_.Word({"LDC", "LDE"}));
          if (c_.Maybe()) {
            s << WorkingRegister();
            Comma(s);
            s << "@" << Pair();
          } else {
            s << "@" << Pair();
            Comma(s);
            s << WorkingRegister();
          }
        } else {
          Mnemonic(s, c_.Word({"LDCI", "LDEI"}));
          if (c_.Maybe()) {
            s << "@" << WorkingRegister();
            Comma(s);
            s << "@" << Pair();
          } else {
            s << "@" << Pair();
            Comma(s);
            s << "@" << WorkingRegister();
          }
        }
        return;
      case 10: {  // LDRX r,r,d and LDXR d,r,r
        // The registers are drawn once and kept as strings because they stand in different places
        // on the two sides; drawing them again for the expected text would give others.
        const std::string a = WorkingRegister();
        const std::string b = WorkingRegister();
        Statement d;
        Displacement(d);
        if (c_.Maybe()) {
          s.Differs(W("LDRX") + "\t" + a + "," + b + "," + d.source,
                    "LD\t" + a + "," + d.back + "(" + b + ")", kIndexedForSt);
        } else {
          s.Differs(W("LDXR") + "\t" + d.source + "," + b + "," + a,
                    "LD\t" + d.back + "(" + b + ")," + a, kIndexedForSt);
        }
        for (const ByDesign* x : d.differences) s.differences.push_back(x);
        // Without this a displacement holding a token such as && would send the statement to the
        // round-trip check, which expects it to come back, instead of to the check that an error
        // is reported.
        s.mustBeReported = s.mustBeReported || d.mustBeReported;
        return;
      }
      case 11:
        Mnemonic(s, "SRP");
        return Immediate(s);
      default:
        return Load(s);
    }
  }

  // A displacement: an expression, or a negative number.
  void Displacement(Statement& s) {
    // The sign is written here because Expression has no unary minus. It gives operands like
    // -5(R3).
    if (c_.OneIn(4)) {
      s << "-" << Number();
      return;
    }
    Expression(s);
  }

  void Condition(Statement& s) {
    // Z and NZ come from this branch alone, since they are expected back under another name. The
    // list below leaves them out and holds the conditions that keep their name.
    if (c_.OneIn(8)) {
      const bool zero = c_.Maybe();
      s.Differs(W(zero ? "Z" : "NZ"), zero ? "EQ" : "NE", kZeroCondition);
      return;
    }
    s << W(c_.Word({"F", "C", "NC", "PL", "MI", "OV", "NOV", "EQ", "NE", "GE", "LT", "GT", "LE",
                    "UGE", "ULT", "UGT", "ULE"}));
  }

  void Load(Statement& s) {
    Mnemonic(s, "LD");
    switch (c_.Below(8)) {
      case 0:  // r,#
        Working(s);
        Comma(s);
        return Immediate(s);
      case 1:  // R,# and @R,#; RP,# is the load of register 0FDH, not SRP
        if (c_.Maybe()) {
          IndirectRegister(s);
        } else {
          // The register is built apart so that its text can be looked at before it joins the
          // statement.
          Statement r;
          Register(r);
          // W writes a word wholly in capitals or wholly in small letters, so these two spellings
          // cover all cases of RP.
          if (r.source == "RP" || r.source == "rp") {
            // Starts afresh, as the Statement already holds RP on both sides and Differs would add
            // to it.
            r = Statement();
            r.Differs("RP", "0FDH", kRegisterPointerLoad);
          }
          s.Append(r);
        }
        Comma(s);
        return Immediate(s);
      case 2:  // r,@r  @r,r
        if (c_.Maybe()) {
          Working(s);
          Comma(s);
          s << "@" << WorkingRegister();
        } else {
          s << "@" << WorkingRegister();
          Comma(s);
          Working(s);
        }
        return;
      case 3:  // r,d(r)
        Working(s);
        Comma(s);
        // The displacement goes straight in front of the bracketed register, giving forms like
        // A+1(R3).
        Displacement(s);
        s << "(" << WorkingRegister() << ")";
        return;
      case 4:  // d(r),r
        Displacement(s);
        s << "(" << WorkingRegister() << ")";
        Comma(s);
        return Working(s);
      case 5:  // R,@R
        Register(s);
        Comma(s);
        return IndirectRegister(s);
      default:  // R,R
        Register(s);
        Comma(s);
        return Register(s);
    }
  }

  // A label in front of a statement: with a colon, or in column 1 without.
  void Label(Statement& s, bool allowed) {
    // A statement without a label must start with a blank: in column 1 its mnemonic would be taken
    // for a label. Where labels are allowed one comes in a third of the cases.
    if (!allowed || c_.Below(3) != 0) {
      s << c_.Word({"\t", " ", "  "});
      return;
    }
    s << Name();
    if (c_.Maybe()) s << ":";
    s << c_.Word({"\t", " "});
  }

  void Comment(Statement& s) {
    if (!c_.OneIn(4)) return;
    s << c_.Word({" ", "\t", ""}) << ";";
    // Quotes and further semicolons are in the set on purpose of the test: behind the first
    // semicolon they are plain text and have to come back unchanged. A length of 0 leaves a lone
    // semicolon.
    constexpr std::string_view kChars = "ABCxyz 019;:,.'\"!#()*+-=";
    const unsigned length = c_.Below(12);
    std::string text;
    for (unsigned i = 0; i < length; ++i)
      text += kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
    s << text;
  }

  std::string FileName() {
    // Taking data() drops the length of the view, which works because the words are string
    // literals and end with a zero byte. Words from another source would need the length kept.
    std::string name = c_.Word({"", "./lib/", "inc/"}).data();
    name += c_.Word({"defs", "Macros", "X1", "io_regs"});
    name += c_.Word({".inc", ".asm", ".z8", ".h"});
    return name;
  }

  void DataItem(Statement& s, bool strings) {
    if (strings && c_.OneIn(4)) {
      constexpr std::string_view kChars = "AZaz09 ;:,.+-*#@$&()_=<>?!";
      // The length is 2 to 6: a single character in quotes would be a character constant, not a
      // string.
      const unsigned length = 2 + c_.Below(5);
      std::string text;
      std::string characters;
      for (unsigned i = 0; i < length; ++i) {
        const char ch = kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
        text += ch;
        if (i > 0) characters += ',';
        characters.append(1, '\'').append(1, ch).append(1, '\'');
      }
      // The string 'Hi' is expected back as 'H','i'. The function returns right after this, which
      // leaves kStringAsCharacters as the last reason of the item, as ByteList requires.
      s.Differs("'" + text + "'", characters, kStringAsCharacters);
      return;
    }
    Expression(s);
  }

  // Whether an item holds the location counter: "$" alone, outside quotes,
  // not the mark of a number ($1F) nor a part of a name (LOOP$).
  static bool HoldsCounter(const std::string& item) {
    // Holds the quote character that is open, or 0 outside quotes. Only the same character closes
    // it, so the $ in the constant '$' is passed over.
    char quote = 0;
    for (std::size_t i = 0; i < item.size(); ++i) {
      if (quote != 0) {
        if (item[i] == quote) quote = 0;
        continue;
      }
      if (item[i] == '\'' || item[i] == '"') quote = item[i];
      if (item[i] != '$') continue;
      // A missing neighbour counts as a blank, so a $ at either end of the item is still judged:
      // $+1 holds the counter, while $1F and LOOP$ do not.
      const char after = i + 1 < item.size() ? item[i + 1] : ' ';
      const char before = i > 0 ? item[i - 1] : ' ';
      // The casts are needed because isxdigit and isalnum are undefined for a negative char.
      if (!std::isxdigit(static_cast<unsigned char>(after)) &&
          !std::isalnum(static_cast<unsigned char>(before)) && before != '_')
        return true;
    }
    return false;
  }

  // DB with numbers and strings: a string gets a data line of its own, its
  // characters as constants; the numbers around it share theirs. Behind a
  // string the location counter of an item is another address on its own
  // line: such an item is reported.
  void ByteList(Statement& s) {
    const std::string mnemonic = W("DB");
    s.source += mnemonic + c_.Word({"\t", " "}).data();
    bool lineOpen = false;  // a data line of numbers is open in the back
    bool behindString = false;
    // For DB 1,'Hi',2 the text grows to three lines: DB 1, then DB 'H','i', then DB 2. A string
    // closes the open line, writes its own and starts the next one, whose first item then needs no
    // comma.
    std::string back = "DB\t";
    const unsigned count = 1 + c_.Below(4);
    for (unsigned i = 0; i < count; ++i) {
      if (i > 0) s.source += c_.OneIn(4) ? ", " : ",";
      Statement item;
      DataItem(item, true);
      s.source += item.source;
      // Tells a string by its reason, not by its quotes, since a character constant such as 'A'
      // has quotes too but shares a line with the numbers.
      const bool isString =
          !item.differences.empty() && item.differences.back() == &kStringAsCharacters;
      for (const ByDesign* d : item.differences) s.differences.push_back(d);
      // In DB 'Hi',$ at address 100H the $ means 100H, but on its own line behind the two
      // characters it would mean 102H. The source text is examined because that is what Z8_ORAX
      // reads.
      s.mustBeReported = s.mustBeReported || item.mustBeReported ||
                         (behindString && !isString && HoldsCounter(item.source));
      behindString = behindString || isString;
      if (isString) {
        if (lineOpen) back += "\r\n\tDB\t";
        back += item.back;
        back += "\r\n\tDB\t";
        lineOpen = false;
      } else {
        if (lineOpen) back += ",";
        back += item.back;
        lineOpen = true;
      }
    }
    // When the last item is a string, the line begun behind it stays empty. Its six characters
    // (line end, tab, DB, tab) are taken off again.
    if (!lineOpen && back.ends_with("\r\n\tDB\t")) back.resize(back.size() - 6);
    s.back += back;
  }

  // Items separated by commas; with blankSeparated (DEFB, DEFW) a blank may
  // separate them too, and each is a term, without blanks of its own.
  void List(Statement& s, bool strings, bool blankSeparated = false) {
    const unsigned count = 1 + c_.Below(4);
    for (unsigned i = 0; i < count; ++i) {
      if (i > 0) {
        if (blankSeparated && c_.Maybe())
          s.Differs(" ", ",", kDefbDefw);
        else
          Comma(s);
      }
      if (blankSeparated)
        Term(s, true);
      else
        DataItem(s, strings);
    }
  }

  void Directive(Statement& s) {
    // Draws 0-14 pick a directive; 15-17 fall to the default and give a labelled or plain
    // instruction.
    switch (c_.Below(18)) {
      case 0:
      case 1:
        Label(s, true);
        return ByteList(s);
      case 2:
        Label(s, true);
        Mnemonic(s, c_.Word({"DW", "DL"}));
        return List(s, false);
      case 3: {
        Label(s, true);
        const bool words = c_.Maybe();
        s.Differs(W(words ? "DEFW" : "DEFB") + "\t", words ? "DW\t" : "DB\t", kDefbDefw);
        return List(s, false, true);
      }
      case 4: {
        Label(s, true);
        Statement n;
        Expression(n, false);
        // The size must be one factor of the product: DS 4 is expected back as DEFS 1*4, DS A+B as
        // DEFS 1*(A+B). IsFactor decides whether brackets are needed, and it looks at the expected
        // text because that is what stands behind the star.
        s.Differs(W(c_.Word({"DS", "DEFS"})) + "\t" + n.source,
                  "DEFS\t1*" + (fuzz::IsFactor(n.back, '\'') ? n.back : "(" + n.back + ")"),
                  kStorage);
        for (const ByDesign* x : n.differences) s.differences.push_back(x);
        s.mustBeReported = s.mustBeReported || n.mustBeReported;
        return;
      }
      case 5: {
        Label(s, true);
        std::string text;
        std::string characters;
        const unsigned length = 2 + c_.Below(5);
        constexpr std::string_view kChars = "AZaz09 ;:,.+-*#@$&()_=<>?!";
        for (unsigned i = 0; i < length; ++i) {
          const char ch = kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
          text += ch;
          if (i > 0) characters += ',';
          characters.append(1, '\'').append(1, ch).append(1, '\'');
        }
        // The whole operand is one string, so its characters fit one data line and the line
        // splitting of ByteList is not needed.
        s.Differs(W("DEFM") + "\t'" + text + "'", "DB\t" + characters, kStringAsCharacters);
        return;
      }
      case 6:
        Label(s, false);
        Mnemonic(s, "ORG");
        return Expression(s);
      case 7:
      case 8: {
        // The name is written directly and not through Label, which may leave it out: an
        // assignment needs something to assign to.
        s << Name();
        if (c_.Maybe()) s << ":";
        s << c_.Word({"\t", " "});
        switch (c_.Below(3)) {
          case 0:
            s.Differs(W("DEFL"), "SET", kDefl);
            break;
          case 1:
            s << W("SET");
            break;
          default:
            s << W("EQU");
            break;
        }
        s << c_.Word({"\t", " "});
        return Expression(s);
      }
      case 9:
        Label(s, false);
        Mnemonic(s, "INCLUDE");
        switch (c_.Below(3)) {
          case 0:
            s << FileName();
            return;
          case 1:
            s << "\"" << FileName() << "\"";
            return;
          default:
            s << "'" << FileName() << "'";
            return;
        }
      case 10:
        Label(s, false);
        if (c_.Maybe()) {
          s << W("END");
          return;
        }
        // The label is left out of the expected text altogether, so a name is drawn for the source
        // only.
        s.Differs(W("END") + "\t" + Name(), "END", kEndLabel);
        return;
      case 11:
        Label(s, false);
        s.Differs(W("ALIGN") + "\t", "ORG\t", kAlign);
        {
          // The braces around this keep n local to the case. Without them the later case labels
          // would jump past its construction, which C++ does not allow.
          Statement n;
          n << Number();
          s.Differs(n.source, "($-1+(" + n.back + "))&(-(" + n.back + "))", kAlign);
        }
        return;
      case 12:
        Label(s, false);
        s << W("ENDM");
        return;
      case 13:
        // As with EQU the name is required. Up to two parameters follow, each marked with #.
        s << Name() << c_.Word({"\t", " "}) << W("MACRO");
        if (c_.Maybe()) {
          s << c_.Word({"\t", " "}) << "#" << Name();
          if (c_.Maybe()) s << ",#" << Name();
        }
        return;
      case 14:
        Label(s, false);
        s.Differs(W("ASEG"), "", kAseg);
        return;
      default:
        // A label and an instruction
        Label(s, true);
        return Instruction(s);
    }
  }

  // Statements that go with other lines or change later lines: a whole
  // conditional block, RADIX alone, a star line.
  void Block(Statement& s) {
    switch (c_.Below(6)) {
      case 0:
      case 1: {
        // Drawn once for the whole block, so that IF is closed by ENDIF and COND by ENDC and the
        // two pairs do not mix.
        const bool zilogIf = c_.Maybe();
        const auto word = [&](std::string_view zilog, std::string_view cond) {
          if (zilogIf)
            s.Differs(W(zilog), std::string(cond), kIfEndif);
          else
            s << W(cond);
        };
        s << "\t";
        word("IF", "COND");
        s << "\t";
        Expression(s);
        s << "\r\n";
        // Either branch may stay empty, and ELSE may be missing, so conditionals without any
        // statement inside are tried as well.
        if (c_.Maybe()) {
          Label(s, true);
          Instruction(s);
          s << "\r\n";
        }
        if (c_.Maybe()) {
          s << "\t";
          word("ELSE", "ELSE");
          s << "\r\n";
          if (c_.Maybe()) {
            Label(s, true);
            Instruction(s);
            s << "\r\n";
          }
        }
        s << "\t";
        word("ENDIF", "ENDC");
        s << "\r\n";
        return;
      }
      case 2:
        // The line is the whole source of this run, so no number is read under the changed radix.
        s << "\t" << W("RADIX") << "\t" << c_.Word({"2", "8", "10", "16"}) << "\r\n";
        return;
      case 3:
        s << "*EJECT\r\n";
        return;
      case 4:
        s << "*HEADING \"" << c_.Word({"Main loop", "x", "Tables 2"}) << "\"\r\n";
        return;
      default:
        if (c_.Maybe()) {
          const std::string name = FileName();
          s.Differs("*INCLUDE \"" + name + "\"\r\n", "\tINCLUDE \"" + name + "\"\r\n",
                    kStarInclude);
        } else {
          // A NOP follows the switch so that there is still a line to come back: the switch itself
          // is expected to leave nothing behind.
          s.Differs(std::string(c_.Word({"*LIST ON", "*LIST OFF", "*MACLIST ON", "*MACLIST OFF"})) +
                        "\r\n\tNOP\r\n",
                    "\tNOP\r\n", kListing);
        }
        return;
    }
  }

  Choices& c_;
  bool lower_ = false;
};

// The expression of the first line that assigns V (V EQU x, V = x, V: EQU
// x, V SET x; any case), its comment left out; nothing when no line does.
std::optional<std::string> AslAssignment(std::string_view text) {
  // Goes through the text line by line; a last line without a line end counts too.
  for (std::size_t begin = 0; begin < text.size();) {
    std::size_t end = text.find('\n', begin);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(begin, end - begin);
    // Moved on before the checks, because each continue below relies on begin standing at the next
    // line already.
    begin = end + 1;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (line.empty() || shell::ToUpper(line[0]) != 'V') continue;
    std::size_t i = 1;
    if (i < line.size() && line[i] == ':') ++i;
    // Only a blank or tab may follow V or its colon, so a longer name such as VALUE is not taken
    // for V.
    if (i == line.size() || !shell::IsBlankOrTab(line[i])) continue;
    while (i < line.size() && shell::IsBlankOrTab(line[i])) ++i;
    std::string word;
    while (i < line.size() && !shell::IsBlankOrTab(line[i])) word += shell::ToUpper(line[i++]);
    if (word != "EQU" && word != "=" && word != "SET") continue;
    // up to a ";" outside quotes (asl's quotes take backslash escapes)
    std::string expression;
    // Quotes are followed so that a semicolon inside them stays part of the expression. From
    // '\''+1 ; x the result is '\''+1: the escaped quote does not close the constant, and the
    // blank before the comment is trimmed.
    char quote = 0;
    for (; i < line.size(); ++i) {
      const char c = line[i];
      if (quote != 0) {
        // Copies the backslash together with the character behind it, so an escaped quote is not
        // seen by the closing test below. A backslash at the end of the line has no partner and is
        // copied alone.
        if (c == '\\' && i + 1 < line.size()) {
          expression += c;
          expression += line[++i];
          continue;
        }
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == ';') {
        break;
      }
      expression += c;
    }
    while (!expression.empty() && shell::IsBlankOrTab(expression.back())) expression.pop_back();
    while (!expression.empty() && shell::IsBlankOrTab(expression.front())) expression.erase(0, 1);
    return expression;
  }
  return std::nullopt;
}

// V EQU an asl expression, there and back by the asl dialect: its value
// must stay unless one of the runs reported the line.
void RequireAslValueKept(Choices& choices) {
  // Only the expression is kept for the value check; the source wraps it in the prelude and an
  // assignment to V, the name AslAssignment looks for afterwards.
  const std::string expression = fuzz::AslExpression(choices).Build();
  const std::string source = std::string(fuzz::kAslPrelude) + "V\tequ\t" + expression + "\r\n";
  fuzz::Trip trip;
  trip.there = fuzz::ZilogToOrax(source, trip, "asl");
  if (trip.errors != 0) return;  // reported: a person looks at it
  trip.back = fuzz::OraxToZilog(trip.there, trip, "asl");
  if (trip.errors != 0) return;
  fuzz::Show(source, trip.back);
  const std::optional<std::int64_t> before = test_support::AslValue::Of(expression);
  // With no value to start from, for instance after a division by zero, there is nothing to
  // compare.
  if (!before) return;  // no value in asl either
  const std::optional<std::string> back = AslAssignment(trip.back);
  const std::optional<std::int64_t> after =
      back ? test_support::AslValue::Of(*back) : std::optional<std::int64_t>();
  // The value must both exist and be equal. A missing assignment and an expression that can't be
  // evaluated count as failures like a changed value, and the message below tells the three apart.
  if (after && *after == *before) return;
  // The string made by to_string is a temporary, but it lives until the end of this full
  // expression, so its c_str() stays valid during the call. The cast to long long matches %lld, as
  // int64_t may be another type.
  std::fprintf(stderr,
               "\n=== an asl expression changed its value without a report\n--- source:\n%s"
               "--- translated:\n%s--- came back:\n%s--- value before: %lld, after: %s\n",
               source.c_str(), trip.there.c_str(), trip.back.c_str(),
               static_cast<long long>(*before),
               !back    ? "no assignment of V"
               : !after ? "no value (no asl expression, or a division by zero)"
                        : std::to_string(*after).c_str());
  std::abort();
}

}  // namespace

// Each input gives one test: a quarter the asl value test, the rest one generated statement. That
// statement either has to raise an error in Z8_ORAX or has to pass there and back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  if (choices.OneIn(4)) {
    RequireAslValueKept(choices);
    return 0;
  }
  const Statement statement = ZilogGenerator(choices).Build();
  fuzz::Trip trip;
  if (statement.mustBeReported) {
    // Any line translates to the same meaning or is reported: this one has
    // a token without an exact ORAX form.
    trip.there = fuzz::ZilogToOrax(statement.source, trip);
    // Only silence is a failure here; what the translation looks like does not matter once an
    // error is counted.
    if (trip.errors == 0) {
      std::fprintf(stderr, "\n=== not reported:\n%s--- translated:\n%s", statement.source.c_str(),
                   trip.there.c_str());
      std::abort();
    }
    return 0;
  }
  trip.there = fuzz::ZilogToOrax(statement.source, trip);
  // Compares the source with the ORAX text before the way back is taken. The round trip alone
  // would miss a mistake of Z8_ORAX that ORAX_Z8 happens to undo.
  fuzz::RequireSameCode(statement.source, assembler::MakerNotation(), trip.there,
                        assembler::OraxNotation(), trip, "Z8_ORAX");
  trip.back = fuzz::OraxToZilog(trip.there, trip);
  // Compares against both texts of the statement, so it needs trip.there and trip.back filled in
  // by the two runs above.
  fuzz::RequireRoundTrip(statement, trip, shell::Notation::Zilog, "Zilog -> ORAX -> Zilog");
  return 0;
}
