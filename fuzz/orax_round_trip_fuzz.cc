// One valid ORAX statement built from the bytes, through ORAX_Z8 and back
// through Z8_ORAX: the same statement must come back (after the normalising
// of the round-trip test), and neither run may report an error. The forms
// that come back different by design are listed below with the reason.
//
// In a third of the runs the statement is an assignment behind a .BASE line
// instead, its expression built from every kind of ORAX token and from
// tokens the ORAX reader does not take: through the maker's dialect or
// through asl's (ORAX_Z8 --dialect asl, Z8_ORAX --dialect asl) it must come
// back with the same value (read in the radix in force on each side), or a
// run must report it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/round_trip.h"
#include "tests/support/value_trip.h"
#include "zilog2orax/statement_to_orax.h"

namespace {

using fuzz::ByDesign;
using fuzz::Choices;
using fuzz::IsReserved;
using fuzz::Statement;

// The forms that come back different by design, as in the round-trip test.
constexpr ByDesign kNumberedRegister{"W^n -> Rn",
                                     "a working register given by a number comes back by its name"};
constexpr ByDesign kPortName{"$P0 -> P0", "$P0 and P0 name one port register"};
constexpr ByDesign kConditionNames{"JUMP,ZS / BC / ZC / BS -> EQ / NE",
                                   "ZS and BC name EQ, ZC and BS name NE, the one Zilog names"};
constexpr ByDesign kAlways{"JUMP,AL x -> JUMP x", "AL, always, is the jump without condition"};
constexpr ByDesign kRelativeMark{"R^ -> R8^", "R^ and R8^ both mark the relative jump"};
constexpr ByDesign kApcJump{"JUMP APC... -> JUMP R8^APC...",
                            "a jump relative to APC is a JR in Zilog"};
constexpr ByDesign kOwnMask{"TEST.8 r -> TEST.8 r,r",
                            "the Zilog TM needs a mask: the register itself"};
constexpr ByDesign kShift{"SL.8 / SR.8 x -> CLRC, RLC.8 / RRC.8 x",
                          "Zilog shifts as RCF and RLC or RRC"};
constexpr ByDesign kNegate{"NEG.8 x -> NOT.8 x, INC.8 x", "Zilog negates as COM and INC"};
constexpr ByDesign kDecw{"DECW / INCW -> DEC.16 / INC.16", "DECW and DEC.16 are one Zilog DECW"};
constexpr ByDesign kDiv{".DIV. -> /", "Zilog writes .DIV. as /"};
constexpr ByDesign kLocal{"LOOP$ -> M_0", "local symbols get global names in Zilog"};
constexpr ByDesign kData{".DATA.8 -> .8", "DATA is the data list under another keyword"};
constexpr ByDesign kString{".ASCII / .ASCIZ \"Hi\" -> .8 \"H\",\"i\"[,0]",
                           "ORAX_Z8 writes the characters of a string as one-character constants"};
constexpr ByDesign kBlock{".BLK.n x -> .BLK.8 (n/8)*x",
                          "Zilog reserves bytes: the size becomes a factor"};
constexpr ByDesign kEven{".EVEN -> .LOC APC+(APC.AND.1)",
                         "ORAX_Z8 computes the even address with ORG"};
constexpr ByDesign kPage{".PAGE -> .CHAP", "PAGE and CHAP without text are both *EJECT"};
constexpr ByDesign kInsertName{".INS name -> .INS name.ASM",
                               "ORAX_Z8 gives the insert name its default extension"};
constexpr ByDesign kAlign{".ALIGN n -> .LOC (APC-1+(n)).AND.(-(n))",
                          "ORAX_Z8 writes .ALIGN as the ORG of the next multiple"};
constexpr ByDesign kSizeSuffix{"MOVE / DJ,NE without size -> .8", "Z8_ORAX writes the size suffix"};

// Takes the digits from the lowest up and puts each in front of the text, so 10 in radix 2 gives
// 0, 10, 010, 1010. The loop body runs before the test, which makes zero come out as "0" and not
// as an empty string. The table has sixteen digits, so 16 is the highest radix.
std::string InRadix(unsigned value, unsigned radix) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  do {
    text.insert(text.begin(), kDigits[value % radix]);
    value /= radix;
  } while (value != 0);
  return text;
}

// Builds one statement together with the text expected back for it. Text written with << belongs
// to both sides; where the two differ, Differs takes the source text, the expected text and the
// reason. A form added here must therefore name its expected text whenever the translators change
// its spelling, or the round trip counts the change as a fault.
class OraxGenerator {
 public:
  explicit OraxGenerator(Choices& choices) : c_(choices) {}

  Statement Build() {
    // Drawn before anything is written, because W reads it for every piece: the statement is in
    // one case throughout. Of the 20 kinds that follow, 13 are instructions, 4 pseudo instructions
    // and 3 blocks.
    lower_ = c_.OneIn(5);
    Statement s;
    const unsigned kind = c_.Below(20);
    if (kind < 13) {
      Label(s);
      Instruction(s);
    } else if (kind < 17) {
      Pseudo(s);
    } else {
      Block(s);
      return s;  // its lines carry their own line ends
    }
    Comment(s);
    s << "\r\n";
    return s;
  }

 private:
  std::string W(std::string_view word) { return fuzz::Cased(word, lower_); }

  std::string Name() {
    // A name starting with M_ is kept out because local symbols come back as M_0: a global M_0 in
    // the same statement could not be told from one. One N in front ends both prefix tests, as M_0
    // becomes NM_0; only the reserved words can need a further round.
    std::string name = fuzz::NameFrom(c_);
    // C becomes NC, which is reserved too: the N goes in front until none is.
    while (IsReserved(name) || name.starts_with("M_") || name.starts_with("Z_")) name.insert(0, "N");
    return W(name);
  }

  // A local symbol, at most one name in a statement: it becomes M_0.
  void Local(Statement& s) {
    // The name, with its $, stays in local_ for the life of the generator, so that a label and a
    // target drawn later are the same symbol and M_0 is right for both. For the same reason a
    // generator builds one statement only; a second one needs a new generator.
    if (local_.empty()) local_ = Name() + "$";
    s.Differs(local_, "M_0", kLocal);
  }

  std::string Number(unsigned limit = 65536) {
    // A third of the draws are small, 0 to 15, and the remainder keeps them below limit too,
    // should limit be less than 16. The other draws spread over the whole range from 0 to limit -
    // 1.
    const unsigned value = c_.OneIn(3) ? c_.Below(16) % limit : c_.Below(limit);
    switch (c_.Below(8)) {
      case 0:
        return W("16'" + InRadix(value, 16));
      case 1:
        return "2'" + InRadix(value, 2);
      case 2:
        return "8'" + InRadix(value, 8);
      case 3:
        return "10'" + InRadix(value, 10);
      case 4:
        return W(std::string(c_.Word({"H'", "X'"})) + InRadix(value, 16));
      // B'101, Q'17 and O'17 are left out: Z8_ORAX writes them as 2'101 and
      // 8'17, which the normal form of the statements does not read as numbers.
      case 5:
        return W("D'" + InRadix(value, 10));
      default:
        return InRadix(value, 10);
    }
  }

  std::string Character() {
    constexpr std::string_view kChars = "AZaz09 ;:,.+-*/#@$%&()[]_=>?!'";
    // The quote is written doubled inside its quotes and is drawn apart from the others. Since
    // kChars holds no double quote, the constants made from it need no doubling.
    if (c_.OneIn(16)) return "\"\"\"\"";
    return std::string("\"") + kChars[c_.Below(static_cast<unsigned>(kChars.size()))] + "\"";
  }

  void Term(Statement& s, bool apc) {
    // Without apc the draw ends at 3, so case 4 is out of reach and no APC can be written. Cases 2
    // and 3 both fall to the default, which makes numbers twice as frequent as names.
    switch (c_.Below(apc ? 5 : 4)) {
      case 0:
        s << Name();
        return;
      case 1:
        s << Character();
        return;
      case 4:
        s << W("APC");
        return;
      default:
        s << Number();
        return;
    }
  }

  void Expression(Statement& s, bool apc = true, int depth = 0) {
    // From depth 2 on only a single term is written, which ends the recursion: an expression has
    // at most three terms, as in A+B*C. The apc flag matters for the first term alone. Behind a
    // parenthesis, .NOT. or an operator the expression no longer starts with APC, so true is
    // passed there.
    switch (depth < 2 ? c_.Below(10) : 0) {
      case 0:
      case 1:
      case 2:
      case 3:
        return Term(s, apc);
      case 4:
        s << "(";
        Expression(s, true, depth + 1);
        s << ")";
        return;
      case 5:
        s << W(".NOT.");
        return Term(s, true);
      case 6:
        Term(s, apc);
        s.Differs(W(".DIV."), "/", kDiv);
        return Expression(s, true, depth + 1);
      default:
        Term(s, apc);
        s << W(c_.Word({"+", "-", "*", ".AND.", ".OR.", ".SR.", ".SL.", ".HI.", ".LO.", ".EQ.",
                        ".LT.", ".GT.", ".NE.", ".MOD.", ".XOR.", ".LE.", ".GE."}));
        return Expression(s, true, depth + 1);
    }
  }

  std::string WorkingRegister() { return W("R" + std::to_string(c_.Below(16))); }
  std::string Pair() {
    // The first register is even, from 0 to 14, so the second is never above R15: a draw of 7
    // gives R14R15.
    const unsigned n = 2 * c_.Below(8);
    return W("R" + std::to_string(n) + "R" + std::to_string(n + 1));
  }

  // r: R0-R15, W^name, or W^n which comes back as Rn.
  void Working(Statement& s) {
    if (!c_.OneIn(8)) {
      s << WorkingRegister();
      return;
    }
    if (c_.Maybe()) {
      s << W("W^") << Name();
      return;
    }
    const unsigned n = c_.Below(16);
    std::string number;
    switch (c_.Below(3)) {
      case 0:
        number = std::to_string(n);
        break;
      case 1:
        number = "16'" + InRadix(n, 16);
        break;
      default:
        number = "2'" + InRadix(n, 2);
        break;
    }
    // The expected text has the number in decimal whatever radix the source used: W^16'A and
    // W^2'1010 both come back as R10.
    s.Differs(W("W^" + number), "R" + std::to_string(n), kNumberedRegister);
  }

  void ControlRegister(Statement& s) {
    if (c_.OneIn(8)) {
      const std::string port = "P" + std::to_string(c_.Below(4));
      s.Differs(W("$" + port), port, kPortName);
      return;
    }
    // RP is not in this list; Move writes it itself in the forms that take it.
    s << W(c_.Word({"P0", "P1", "P2", "P3", "SIO", "TMR", "T1", "PRE1", "T0", "PRE0", "P2M", "P3M",
                    "P01M", "IPR", "IRQ", "IMR", "F", "SPH", "SPL"}));
  }

  // R: a working register, a control register, a register number or name.
  void Register(Statement& s) {
    switch (c_.Below(4)) {
      case 0:
        return Working(s);
      case 1:
        return ControlRegister(s);
      case 2:
        // The limit keeps the number within a register address, 0 to 255.
        s << Number(256);
        return;
      default:
        s << Name();
        return;
    }
  }

  // {R}: indirect through a working register, a register number or name.
  void IndirectRegister(Statement& s) {
    s << "{";
    switch (c_.Below(3)) {
      case 0:
        s << WorkingRegister();
        break;
      case 1:
        s << Number(256);
        break;
      default:
        s << Name();
        break;
    }
    s << "}";
  }

  void Immediate(Statement& s) {
    s << "#";
    Expression(s);
  }

  void Comma(Statement& s) { s << (c_.OneIn(4) ? ", " : ","); }

  void Mnemonic(Statement& s, std::string_view word) { s << W(word) << c_.Word({"\t", " ", "  "}); }

  void Condition(Statement& s) {
    const unsigned pick = c_.Below(20);
    if (pick == 0) {
      const std::string_view name = c_.Word({"ZS", "BC", "ZC", "BS"});
      // AL is not among the conditions drawn here. It loses its comma as well as its name on the
      // way, so Instruction writes the whole JUMP,AL as one difference.
      s.Differs(W(name), name == "ZS" || name == "BC" ? "EQ" : "NE", kConditionNames);
      return;
    }
    s << W(c_.Word({"EQ", "NE", "CS", "CC", "VS", "VC", "NV", "HI", "LS", "HS", "LO", "MI", "PL",
                    "GE", "LT", "GT", "LE"}));
  }

  // A jump target: an expression that does not start with APC, or a local symbol.
  void Target(Statement& s, bool apc = false) {
    // The caller passes apc as true only behind R8^ or R^, where the relative mark is already
    // written. Without a mark a leading APC makes the jump relative and the mark appears in the
    // text that comes back; Instruction has a case of its own that expects this.
    if (c_.OneIn(6)) return Local(s);
    Expression(s, apc);
  }

  void Instruction(Statement& s) {
    // Writes the mnemonic and its operands, source first; the label or blanks in front and the
    // line end are the caller's. Cases 0 to 9 are the groups of other instructions, and the
    // remaining 7 draws of 17 go to Move, which has the most operand forms.
    switch (c_.Below(17)) {
      case 0: {  // src,dst
        Mnemonic(s,
                 std::string(c_.Word({"ADD", "ADDC", "AND", "COMP", "OR", "SUB", "SUBC", "XOR"})) +
                     ".8");
        switch (c_.Below(5)) {
          case 0:
            Working(s);
            Comma(s);
            Working(s);
            return;
          case 1:
            s << "{" << WorkingRegister() << "}";
            Comma(s);
            Working(s);
            return;
          case 2:
            Register(s);
            Comma(s);
            Register(s);
            return;
          case 3:
            IndirectRegister(s);
            Comma(s);
            Register(s);
            return;
          default:
            Immediate(s);
            Comma(s);
            if (c_.Maybe()) return IndirectRegister(s);
            return Register(s);
        }
      }
      case 1: {  // one operand
        Mnemonic(s, std::string(c_.Word({"ASR", "CLR", "DA", "NOT", "POP", "PUSH", "RL", "RLC",
                                         "RR", "RRC", "SWAP", "DEC", "INC"})) +
                        ".8");
        if (c_.OneIn(3)) return IndirectRegister(s);
        return Register(s);
      }
      case 2: {  // word operand
        const std::string_view word = c_.Word({"DEC", "INC"});
        // Only DECW and INCW are a difference; with .16 written out the mnemonic is the same on
        // both sides, and the operand is drawn alike for both spellings.
        if (c_.OneIn(4)) {
          s.Differs(W(std::string(word) + "W") + "\t", std::string(word) + ".16\t", kDecw);
        } else {
          Mnemonic(s, std::string(word) + ".16");
        }
        switch (c_.Below(4)) {
          case 0:
            s << "{" << WorkingRegister() << "}";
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
        s << W(c_.Word({"CLRC", "IOFF", "ION", "NOP", "NOTC", "RET", "RETI", "SETC"}));
        return;
      case 4: {  // SL, SR, NEG
        // The operand is built in a statement of its own because its text stands once in the
        // source but may stand twice in the expected text, and its own two sides can differ: NEG.8
        // $P0 is expected as NOT.8 P0 and INC.8 P0.
        Statement operand;
        if (c_.Maybe())
          IndirectRegister(operand);
        else
          Register(operand);
        // Only the operand's texts are copied into s below, so the reasons for its differences
        // have to be handed over separately. The same is done for TEST and .BLK.
        for (const ByDesign* d : operand.differences) s.differences.push_back(d);
        const std::string_view word = c_.Word({"SL", "SR", "NEG"});
        const std::string source = W(std::string(word) + ".8") + "\t" + operand.source;
        // The order of the expected lines is part of the meaning. Complement first, then add one:
        // 05h becomes FAh, then FBh, which is -5; the other way round gives F9h. For the shifts
        // the carry is cleared first, since RLC and RRC move it into the bit that becomes free,
        // where SL and SR need a zero.
        if (word == "NEG")
          s.Differs(source, "NOT.8\t" + operand.back + "\r\n\tINC.8\t" + operand.back, kNegate);
        else
          s.Differs(
              source,
              std::string("CLRC\r\n\t") + (word == "SL" ? "RLC.8\t" : "RRC.8\t") + operand.back,
              kShift);
        return;
      }
      case 5:  // JUMP
        Mnemonic(s, "JUMP");
        switch (c_.Below(5)) {
          case 0:
            s << "{" << Pair() << "}";
            return;
          case 1:
            s << W("R8^");
            return Target(s, true);
          case 2:
            s.Differs(W("R^"), "R8^", kRelativeMark);
            return Target(s, true);
          case 3:
            // Only the mark in front differs. The sign and the distance are written afterwards to
            // both sides, so APC+5 is expected as R8^APC+5.
            s.Differs(W("APC"), "R8^APC", kApcJump);
            s << c_.Word({"+", "-"}) << Number(128);
            return;
          default:
            return Target(s);
        }
      case 6: {  // JUMP,cc
        if (c_.OneIn(10)) {
          s.Differs(W("JUMP,AL") + "\t", "JUMP\t", kAlways);
        } else {
          s << W("JUMP") << ",";
          Condition(s);
          s << c_.Word({"\t", " "});
        }
        if (c_.Maybe()) s << W("R8^");
        return Target(s);
      }
      case 7:  // DJ.8,NE
        if (c_.OneIn(6))
          s.Differs(W("DJ,NE") + "\t", "DJ.8,NE\t", kSizeSuffix);
        else
          s << W("DJ.8,NE") << c_.Word({"\t", " "});
        s << WorkingRegister();
        Comma(s);
        return Target(s);
      case 8:  // CALL
        Mnemonic(s, "CALL");
        switch (c_.Below(4)) {
          case 0:
            s << "{" << Pair() << "}";
            return;
          case 1:
            s << "{" << WorkingRegister() << "}";
            return;
          default:
            return Target(s);
        }
      case 9:  // TEST
        if (c_.OneIn(5)) {
          Statement r;
          Register(r);
          for (const ByDesign* d : r.differences) s.differences.push_back(d);
          // The register's expected text is used twice, not its source text: TEST.8 $P1 comes back
          // as TEST.8 P1,P1. A value masked with itself keeps every bit, so the test still tells
          // whether the register is zero.
          s.Differs(W("TEST.8") + "\t" + r.source, "TEST.8\t" + r.back + "," + r.back, kOwnMask);
          return;
        }
        Mnemonic(s, "TEST.8");
        if (c_.Maybe())
          Immediate(s);
        else
          Register(s);
        Comma(s);
        if (c_.Maybe()) s << W("NOT ");
        if (c_.OneIn(3)) return IndirectRegister(s);
        return Register(s);
      default:
        return Move(s);
    }
  }

  void Memory(Statement& s, bool post) {
    // With post the + goes inside the braces, as in P^{R4R5+}. The caller has to give its other
    // operand the matching form.
    s << W(c_.Maybe() ? "P^{" : "D^{") << Pair() << (post ? "+}" : "}");
  }

  void Move(Statement& s) {
    if (c_.OneIn(10))
      s.Differs(W("MOVE") + "\t", "MOVE.8\t", kSizeSuffix);
    else
      Mnemonic(s, "MOVE.8");
    // The draws are uneven on purpose of coverage: memory and indexed forms have two of the twelve
    // each, and 8 to 11 all give the plain move between registers, whose operands have the most
    // spellings.
    switch (c_.Below(12)) {
      case 0:  // #,r / #,R / #,{R} / #,RP
        Immediate(s);
        Comma(s);
        switch (c_.Below(4)) {
          case 0:
            return Working(s);
          case 1:
            return IndirectRegister(s);
          case 2:
            s << W("RP");
            return;
          default:
            return Register(s);
        }
      case 1:  // {r},r  r,{r}
        if (c_.Maybe()) {
          s << "{" << WorkingRegister() << "}";
          Comma(s);
          return Working(s);
        }
        Working(s);
        Comma(s);
        s << "{" << WorkingRegister() << "}";
        return;
      case 2:  // {R},R
        IndirectRegister(s);
        Comma(s);
        return Register(s);
      case 3:  // R,RP
        Register(s);
        Comma(s);
        s << W("RP");
        return;
      case 4:
      case 5: {  // program and data memory
        // One draw decides for both operands, because the increment applies to the two together:
        // P^{R4R5+},{R6+} or P^{R4R5},R6, but never a + on one side alone.
        const bool post = c_.Maybe();
        if (c_.Maybe()) {
          Memory(s, post);
          Comma(s);
          if (post)
            s << "{" << WorkingRegister() << "+}";
          else
            s << WorkingRegister();
        } else {
          if (post)
            s << "{" << WorkingRegister() << "+}";
          else
            s << WorkingRegister();
          Comma(s);
          Memory(s, post);
        }
        return;
      }
      case 6:
      case 7: {  // indexed
        // Built apart so that the same operand can stand on either side of the comma, with its own
        // differences kept.
        Statement index;
        index << "{" << WorkingRegister() << "}";
        if (c_.Maybe()) {
          // Behind the minus stands a single number, so that the sign covers the whole offset;
          // behind the plus a full expression may follow.
          index << "-" << Number(256);
        } else {
          index << "+";
          Expression(index);
        }
        if (c_.Maybe()) {
          s.Append(index);
          Comma(s);
          Working(s);
        } else {
          Working(s);
          Comma(s);
          s.Append(index);
        }
        return;
      }
      default:  // R,R
        Register(s);
        Comma(s);
        return Register(s);
    }
  }

  void Label(Statement& s) {
    // Two of three statements have no label and start with blanks, which keeps the mnemonic out of
    // the first column. A label may be followed directly by the statement, as in LOOP:NOP, since
    // its colon already ends it.
    if (c_.Below(3) != 0) {
      s << c_.Word({"\t", " ", "  "});
      return;
    }
    if (c_.OneIn(4)) {
      Local(s);
    } else {
      s << Name();
    }
    s << ":" << c_.Word({"\t", " ", ""});
  }

  void Comment(Statement& s) {
    // The text may be empty and may hold quotes and further semicolons. It is added after the
    // statement on both sides, so where one line comes back as two, as for NEG.8, the comment is
    // expected behind the second.
    if (!c_.OneIn(4)) return;
    s << c_.Word({" ", "\t", ""}) << ";";
    constexpr std::string_view kChars = "ABCxyz 019;:,.'\"!#()*+-=";
    const unsigned length = c_.Below(12);
    std::string text;
    for (unsigned i = 0; i < length; ++i)
      text += kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
    s << text;
  }

  // A string of several characters and what ORAX_Z8 makes of it: the list of them.
  void String(std::string& text, std::string& characters) {
    constexpr std::string_view kChars = "AZaz09 ;:,.+-*#@$&()_=>?!'";
    // At least two characters, up to six. A quote is doubled in both texts but looks different in
    // each: the characters A, quote, z are "A""z" in the string and "A","""","z" in the list. The
    // list is only added to, so the caller must pass characters empty, while text is overwritten.
    const unsigned length = 2 + c_.Below(5);
    text = "\"";
    for (unsigned i = 0; i < length; ++i) {
      const bool quote = c_.OneIn(12);
      const char ch = quote ? '"' : kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
      text += ch;
      if (quote) text += ch;
      if (i > 0) characters += ',';
      characters += quote ? "\"\"\"\"" : std::string("\"") + ch + "\"";
    }
    text += "\"";
  }

  void DataList(Statement& s) {
    const unsigned count = 1 + c_.Below(4);
    for (unsigned i = 0; i < count; ++i) {
      if (i > 0) Comma(s);
      // A local symbol takes a whole item and never a place within an expression, as Term draws
      // global names only. Several of them in one list are the same symbol.
      if (c_.OneIn(8)) {
        Local(s);
        continue;
      }
      Expression(s);
    }
  }

  void Pseudo(Statement& s) {
    // Each case settles what stands in front of its keyword: data, strings, .BLK and the
    // instructions call Label, the assignment begins with its name, and the others write a tab and
    // take no label.
    switch (c_.Below(16)) {
      case 0:
      case 1:
        Label(s);
        s << c_.Word({".8", ".16", ".32"}) << c_.Word({"\t", " "});
        return DataList(s);
      case 2: {
        Label(s);
        const std::string_view size = c_.Word({".8", ".16", ".32"});
        s.Differs(W(".DATA") + std::string(size) + "\t", std::string(size) + "\t", kData);
        return DataList(s);
      }
      case 3: {
        Label(s);
        std::string text, characters;
        String(text, characters);
        const bool zero = c_.Maybe();
        // The closing zero of .ASCIZ becomes one more item at the end of the list.
        s.Differs(W(zero ? ".ASCIZ" : ".ASCII") + "\t" + text,
                  ".8\t" + characters + (zero ? ",0" : ""), kString);
        return;
      }
      case 4: {
        Label(s);
        const unsigned size = c_.Of({8u, 16u, 32u});
        Statement n;
        Expression(n);
        for (const ByDesign* d : n.differences) s.differences.push_back(d);
        // The expected text multiplies the operand, so anything that is not a single factor needs
        // parentheses: .BLK.16 5 gives 2*5, but .BLK.32 A+1 gives 4*(A+1), where 4*A+1 would be
        // another size. The test looks at the expected side, since that is the text being
        // multiplied; .BLK.8 keeps a factor of 1.
        const bool term = fuzz::IsFactor(n.back, '"');
        s.Differs(
            W(".BLK.") + std::to_string(size) + "\t" + n.source,
            ".BLK.8\t" + std::to_string(size / 8) + "*" + (term ? n.back : "(" + n.back + ")"),
            kBlock);
        return;
      }
      case 5:
        s << "\t" << W(".LOC") << "\t";
        return Expression(s);
      case 6:
        s << Name() << c_.Word({" = ", " =", "\t=\t", " == "});
        return Expression(s);
      case 7:
        s << "\t" << W(".END");
        return;
      case 8:
        if (c_.Maybe()) {
          s << "\t" << W(".CHAP");
        } else {
          s.Differs("\t" + W(".PAGE"), "\t.CHAP", kPage);
        }
        return;
      case 9:
        s << "\t" << W(".TITLE") << " " << c_.Word({"Main loop", "x", "Tables 2"});
        return;
      case 10:
        s << "\t" << W(".MACRO") << " " << Name();
        if (c_.Maybe()) {
          s << "," << Name();
          if (c_.Maybe()) s << "," << Name();
        }
        return;
      case 11:
        s << "\t" << W(".ENDMACRO");
        return;
      case 12:
        // Adding the lowest bit of the address rounds it up: 101h gives 101h+1 = 102h, while 102h
        // stays as it is.
        s.Differs("\t" + W(".EVEN"), "\t.LOC APC+(APC.AND.1)", kEven);
        return;
      case 13: {
        // Path and extension do not go through W, so the file name keeps its case even in a
        // lower-case statement. A name that already has an extension is expected unchanged.
        const std::string path = std::string(c_.Word({"", "lib/", "inc/"})) +
                                 std::string(c_.Word({"DEFS", "MACROS", "X1", "IO_REGS"}));
        s << "\t" << W(".INS") << " ";
        if (c_.Maybe()) {
          s << path << c_.Word({".inc", ".asm", ".z8", ".h"});
        } else {
          s.Differs(path, path + ".ASM", kInsertName);
        }
        return;
      }
      case 14: {
        // Drawn once and kept, because the expected text repeats the number and a second draw
        // would give another. With 16 at address 105h the formula gives 114h AND -16 = 110h, the
        // next multiple.
        const std::string n = Number(256);
        s.Differs("\t" + W(".ALIGN") + "\t" + n, "\t.LOC (APC-1+(" + n + ")).AND.(-(" + n + "))",
                  kAlign);
        return;
      }
      default:
        Label(s);
        return Instruction(s);
    }
  }

  // Statements that go with other lines or change later lines: a whole
  // conditional block, .BASE alone.
  void Block(Statement& s) {
    if (c_.OneIn(4)) {
      // Nothing follows .BASE in its program, as every later number would be read in the new
      // radix.
      s << "\t" << W(".BASE") << "\t" << c_.Word({"2", "8", "10", "16", "10'16", "10'8"}) << "\r\n";
      return;
    }
    // The .ENDIF below is written in every case, so the block is closed even when both branches
    // are empty. Instruction writes neither blanks in front nor a line end, hence the tab and CR
    // LF around each call.
    s << "\t" << W(".IF") << "\t";
    Expression(s);
    s << "\r\n";
    if (c_.Maybe()) {
      s << "\t";
      Instruction(s);
      s << "\r\n";
    }
    if (c_.Maybe()) {
      s << "\t" << W(".ELSE") << "\r\n";
      if (c_.Maybe()) {
        s << "\t";
        Instruction(s);
        s << "\r\n";
      }
    }
    s << "\t" << W(".ENDIF") << "\r\n";
  }

  // Held by reference: the caller's choices must outlive the generator and are used up by it.
  Choices& c_;
  bool lower_ = false;
  std::string local_;
};

// Expressions of every token kind, good and bad, in every radix.
class ValueGenerator {
 public:
  explicit ValueGenerator(Choices& choices) : c_(choices) {}

  // Returns plain text without an expected counterpart, as only the value is compared afterwards.
  // The operators include an empty one, which lets two terms run together. Each level has one to
  // four terms, and parentheses nest at most two deep, so the text stays bounded at 64 terms.
  std::string Expression(int depth = 0) {
    std::string text;
    if (c_.OneIn(6)) text += c_.Word({"8^", "16^", "W^", "R^", "R8^", "4^", "U^"});
    Term(text, depth);
    const unsigned more = c_.Below(4);
    for (unsigned i = 0; i < more; ++i) {
      text += Blank();
      text += c_.Word({"+", "-", "*", "/", "**", ".AND.", ".OR.", ".XOR.", ".SR.", ".SL.",
                       ".RR.", ".RL.", ".EQ.", ".NE.", ".LT.", ".LE.", ".GT.", ".GE.", ".HI.",
                       ".LO.", ".DIV.", ".MOD.", ".and.", ".NOT.", ".FOO.", "==", "<<", "&",
                       "|", "^", "%", ""});
      text += Blank();
      Term(text, depth);
    }
    return text;
  }

 private:
  std::string_view Blank() { return c_.OneIn(6) ? " " : ""; }

  void Term(std::string& text, int depth) {
    if (c_.OneIn(5)) text += c_.Word({"-", "+", ".NOT.", "- ", ".not."});
    // The parenthesis is the last case and is out of reach from depth 2 on, which ends the
    // recursion. One time in ten it is left open, so unbalanced expressions reach the translators
    // too.
    switch (c_.Below(depth < 2 ? 9 : 8)) {
      case 0:
      case 1:
        text += Number();
        return;
      case 2:
        text += Name();
        return;
      case 3:
        text += QuotedText();
        return;
      case 4:
        text += c_.Word({"APC", "apc", "APC1", "XAPC"});
        return;
      case 5:
        if (c_.OneIn(4)) {  // a stray character where a term belongs
          text += c_.Word({"@", "$", "'", "{", "}", "!", "&", "<", ">", "%", "?", "_", "[", "\\"});
          return;
        }
        text += Number();
        return;
      case 6:
        text += c_.Word({"8^", "16^"});
        text += c_.OneIn(2) ? Name() : Number();
        return;
      case 7:
        text += Name();
        return;
      default:
        text += "(";
        text += Expression(depth + 1);
        if (!c_.OneIn(10)) text += ")";
        return;
    }
  }

  std::string Digits(unsigned radix) {
    // The G is there for the digit beyond radix 16: with limit 17 the index can be 16. For radix 2
    // the same step allows a 2.
    static constexpr char kDigits[] = "0123456789ABCDEFG";
    std::string digits;
    const unsigned count = 1 + c_.Below(5);
    // Now and then a digit one beyond the radix, which no number of it holds.
    const unsigned limit = c_.OneIn(12) ? radix + 1 : radix;
    for (unsigned i = 0; i < count; ++i) digits += kDigits[c_.Below(limit)];
    // In two of three draws a hexadecimal number gets a decimal digit in front, so 16'FA becomes
    // for example 16'3A; otherwise the first digit stays as drawn, letter or not.
    if (radix == 16 && !c_.OneIn(3)) digits[0] = kDigits[c_.Below(10)];
    return digits;
  }

  std::string Number() {
    switch (c_.Below(10)) {
      case 0: return "2'" + Digits(2);
      case 1: return "8'" + Digits(8);
      case 2: return "10'" + Digits(10);
      case 3: return "16'" + Digits(16);
      case 4: return std::string(c_.Word({"B'", "b'"})) + Digits(2);
      // The digits are chosen without regard to the letter in front, so O'9 can come out, which no
      // octal number holds.
      case 5: return std::string(c_.Word({"D'", "O'", "Q'"})) + Digits(c_.OneIn(2) ? 10 : 8);
      case 6: return std::string(c_.Word({"H'", "X'", "h'"})) + Digits(16);
      case 7: return std::to_string(c_.Below(10)) + Digits(16);  // a digit first, any radix
      // Without a prefix the value hangs on the .BASE line in front: 101 is 5 in radix 2, 65 in
      // radix 8 and 257 in radix 16. This is what shows whether a translation carries the radix
      // over.
      default: return Digits(c_.Of({2u, 8u, 10u}));
    }
  }

  std::string Name() {
    // Unlike OraxGenerator, nothing is filtered here: register-like names, condition names and
    // names of the M_ kind all go in, because a run may report them instead of translating them.
    if (c_.OneIn(4))
      return std::string(c_.Word({"FLAGS", "F", "RR4", "R4R5", "R5", "HIGH", "low", "M_0", "Z_3",
                                  "AND", "SHR", "SP", "C", "NZ", "EQ", "HX", "?A", "_B"}));
    std::string name = fuzz::NameFrom(c_);
    if (c_.OneIn(5)) name = fuzz::Cased(name, true);
    return name;
  }

  std::string QuotedText() {
    constexpr std::string_view kChars = "Aa0 ;,'\"<>.$";
    // Makes good and broken strings alike: empty ones, ones whose inner quote is left single one
    // time in four, and ones without a closing quote one time in eight.
    std::string text = "\"";
    const unsigned length = c_.Below(4);
    for (unsigned i = 0; i < length; ++i) {
      const char ch = kChars[c_.Below(static_cast<unsigned>(kChars.size()))];
      text += ch;
      if (ch == '"' && !c_.OneIn(4)) text += ch;
    }
    if (!c_.OneIn(8)) text += "\"";
    return text;
  }

  Choices& c_;
};

// .BASE n, then V = expression: there and back, by the maker's dialect or
// by asl's, the value must stay unless one of the runs reported the line.
void RequireValueKept(Choices& choices) {
  const std::string_view dialect = choices.Maybe() ? "asl" : "zilog";
  const unsigned base = choices.Of({2u, 8u, 10u, 16u});
  const std::string expression = ValueGenerator(choices).Expression();
  // The base is written with the prefix 10' so that it is read as decimal whatever radix is in
  // force at that line.
  const std::string source =
      "\t.BASE 10'" + std::to_string(base) + "\r\nV = " + expression + "\r\n";
  fuzz::Trip trip;
  trip.there = fuzz::OraxToZilog(source, trip, dialect);
  if (trip.errors != 0) return;  // reported: a person looks at it
  trip.back = fuzz::ZilogToOrax(trip.there, trip, dialect);
  if (trip.errors != 0) return;
  const auto before = test_support::AssignedValue(source, "V");
  const auto after = test_support::AssignedValue(trip.back, "V");
  fuzz::Show(source, trip.back);
  // The source's own value must be valid as well. A text that is no ORAX expression has to be
  // reported by one of the two runs, so arriving here with one is a finding even when both sides
  // are equally invalid.
  if (before && after && before->valid && *before == *after) return;
  const auto shown = [](const std::optional<test_support::OraxValue>& v) {
    if (!v) return std::string("no assignment");
    if (!v->valid) return std::string("no ORAX expression");
    return v->defined ? std::to_string(v->value) : std::string("undefined");
  };
  std::fprintf(stderr,
               "\n=== an expression changed its value without a report (dialect %s)\n"
               "--- source:\n%s--- translated:\n%s--- came back:\n%s"
               "--- value before: %s, after: %s\n",
               dialect == "asl" ? "asl" : "zilog", source.c_str(), trip.there.c_str(), trip.back.c_str(), shown(before).c_str(),
               shown(after).c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Choices choices(data, size);
  // The first choice selects the check, and everything after it is drawn from the same bytes.
  if (choices.OneIn(3)) {
    RequireValueKept(choices);
    return 0;
  }
  const Statement statement = OraxGenerator(choices).Build();
  fuzz::Trip trip;
  trip.there = fuzz::OraxToZilog(statement.source, trip);
  // Compares the first translation with its source directly, each read in its own notation, before
  // the way back. The round trip alone would miss a wrong translation that the second translator
  // happens to undo.
  fuzz::RequireSameCode(statement.source, assembler::OraxNotation(), trip.there,
                        assembler::MakerNotation(), trip, "ORAX_Z8");
  trip.back = fuzz::ZilogToOrax(trip.there, trip);
  fuzz::RequireRoundTrip(statement, trip, shell::Notation::Orax, "ORAX -> Zilog -> ORAX");
  return 0;
}
