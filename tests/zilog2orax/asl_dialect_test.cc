// Z8_ORAX --dialect asl: the directive rows, line forms and FUNCTION
// expansion of the Macro Assembler AS, lines in and ORAX lines out (a
// reported line with its caret line: the column and the message).

#include <gtest/gtest.h>

#include "tests/zilog2orax/zilog_test_support.h"

namespace zilog2orax {
namespace {

using test_support::TranslateZilog;
using test_support::TranslateZilogLines;
using Lines = std::vector<std::string>;

shell::RunOptions AslOptions() {
  shell::RunOptions options = test_support::ZilogOptions();
  options.dialect = "asl";
  return options;
}

struct AslCase {
  const char* asl;
  Lines orax;  // the output lines behind the two header lines
};

void ExpectLines(const std::vector<AslCase>& cases) {
  for (const AslCase& c : cases) {
    SCOPED_TRACE(c.asl);
    EXPECT_EQ(c.orax, TranslateZilogLines(c.asl, AslOptions()));
  }
}

TEST(AslDialect, BlanksInsideOperands) {
  // asl reads blanks between the tokens of an operand; an ORAX operand ends
  // at a blank, so they go. Between two characters of names or numbers a
  // blank stays and ends the operand, which is then reported.
  ExpectLines({
      {"\tld\tr1, # 5", {"\tMOVE.8\t#5,R1"}},
      {"\tld\tr1,#1 + 2\t; sum", {"\tMOVE.8\t#1+2,R1\t; sum"}},
      {"\tjp\tnz, x + 1 ", {"\tJUMP,NE\tX+1 "}},
      {"\tld\tr1,x (r2)", {"\tMOVE.8\t{R2}+X,R1"}},
      {"\tld\tr1,#' '", {"\tMOVE.8\t#\" \",R1"}},  // a blank in quotes stays
      {"\tld\tr1,#1 2", {"\tMOVE.8\t#1,R1 2", "\t      \t      ^ end of line expected"}},
  });
}

TEST(AslDialect, Labels) {
  ExpectLines({
      // A word in column 1 is a label, also when it is named like a mnemonic.
      {"nop\tld r1,r2", {"nop:\tMOVE.8 R2,R1"}},
      {"start", {"start:"}},
      {"db\tnop", {"db:\tnop"}},
      {"  lab: nop", {"  lab: nop"}},
      {"  lab: ld r1,#1", {"  lab: MOVE.8 #1,R1"}},
      {"  tab:\tdb 1,2", {"  tab:\t.8 1,2"}},
      {"msg\tdb \"hi\",0", {"msg:", "\t.ASCII\t\"hi\"", "\t.8\t0"}},
      {"\tnop", {"\tnop"}},
  });
}

TEST(AslDialect, Assignments) {
  ExpectLines({
      {"x\tequ\t3", {"x\t=\t3"}},
      {"x:\tequ\t3 ; c", {"x\t=\t3 ; c"}},
      {"x\tset\tx+1", {"x\t==\tX+1"}},
      {"x = 4", {"x = 4"}},
      {"x=4", {"x=4"}},
      {"x: = 4", {"x = 4"}},
      {"x := 5", {"x == 5"}},
      {"x:=5", {"x==5"}},
      {"x: := 5", {"x == 5"}},
      {"x\tequ\t0ffh", {"x\t=\t16'FF"}},
      {"x\teval\tx+1", {"x\t==\tX+1"}},
      {"p3\tsfr\t3", {"p3\t=\t3"}},
      {"x\tequ\t5,data", {"x\t=\t5,data", " \t \t ^ end of line expected"}},
      {"x\treg\tr5", {"x\treg\tr5", " \t^ no ORAX equivalent"}},
      {"x:\treg\tr5", {"x:\treg\tr5", "  \t^ no ORAX equivalent"}},
      // A name that ORAX reserves or reads otherwise is reported where it is
      // defined; the line stays as written.
      {"r5\tequ\t1", {"r5\tequ\t1", "^ name reserved in ORAX"}},
      {"flags\tequ\t0fch", {"flags\tequ\t0fch", "^ name reserved in ORAX"}},
      {"  apc: equ 1", {"  apc: equ 1", "  ^ name reserved in ORAX"}},
      {"f:\tld r1,r2", {"f:\tld r1,r2", "^ name reserved in ORAX"}},
      {"rr4\tld r1,r2", {"rr4\tld r1,r2", "^ name reserved in ORAX"}},
      {"r5:=1", {"r5:=1", "^ name reserved in ORAX"}},
      {"rate\tequ\t1", {"rate\t=\t1"}},
      {"x\tequ\tr5", {"x\t=\tr5", " \t \t^ name reserved in ORAX"}},
  });
}

TEST(AslDialect, MacroHeaders) {
  ExpectLines({
      {"m\tmacro\tp1,p2", {"\t.macro\tM,P1,P2"}},
      {"m:\tmacro\tp1", {"\t.macro\tM,P1"}},
      {"m\tmacro", {"\t.macro M"}},
      // a default value of a parameter, and asl's options in braces, have no ORAX form
      {"m\tmacro\tp1,p2=5", {"\t.macro\tM,P1,p2=5", "\t      \t       ^ no ORAX equivalent"}},
      {"m\tmacro\t{intlabel}", {"\t.macro\tM,{intlabel}", "\t      \t  ^ illegal symbol in expression"}},
      {"\tendm", {"\t.ENDMACRO"}},
      {"m macro\r\n\texitm\r\n\tendm\r\n", {" .macro M", "\t.EXITMACRO", "\t.ENDMACRO"}},
  });
}

TEST(AslDialect, ProcessorListingAndNumberForms) {
  ExpectLines({
      {"\tcpu\tz8601", {"\t.PROC\tz8601"}},
      {"\tCPU Z86C08 ; cmos", {"\t.PROC Z86C08 ; cmos"}},
      {"\tpage\t60,132", {"\t; page\t60,132"}},
      {"\tpagesize 60", {"\t; pagesize 60"}},
      {"\tnewpage", {"\t.PAGE"}},
      {"\tnewpage 1", {"\t.PAGE 1", "\t      ^ end of line expected"}},
      {"\tlisting on", {"\t.LIST TRUE", "\t.ENDLIST"}},
      {"\tlisting off\r\n\tlisting on\r\n", {"\t.LIST FALSE", "\t.ENDLIST", "\t.LIST TRUE", "\t.ENDLIST"}},
      {"\tlisting noskipped", {"\t; listing noskipped"}},
      {"\tmacexp off", {"\t; macexp off"}},
      {"\tmacexp_dft noif", {"\t; macexp_dft noif"}},
      {"\tmacexp_ovr noif", {"\t; macexp_ovr noif"}},
      {"\tprtinit \"x\"", {"\t; prtinit \"x\""}},
      {"\tprtexit \"x\"", {"\t; prtexit \"x\""}},
      {"\tshared x", {"\t; shared x"}},
      {"\tdottedstructs on", {"\t; dottedstructs on"}},
      {"\ttitle \"Main part\"", {"\t.TITLE Main part"}},
      {"\trelaxed on", {"\t; relaxed on"}},
      {"\tRELAXED OFF ; c", {"\t; RELAXED OFF ; c"}},
      {"\trelaxed maybe", {"\trelaxed maybe", "\t        ^ error in operand"}},
      {"\tassume rp:40h", {"\tassume rp:40h", "\t^ no ORAX equivalent"}},
      {"\tradix 16", {"\t.BASE 10'16"}},
      {"\taseg", {"\t; ASEG"}},
  });
}

TEST(AslDialect, RelaxedSetsTheRunState) {
  std::ostringstream console;
  std::string bytes;
  shell::ErrorReport errors(shell::Notation::Zilog, console);
  shell::LineWriter out(&bytes);
  const shell::RunOptions options = AslOptions();
  ZilogToOrax tr(options, errors, out, SourceDialectOf(options));
  shell::LineReader input("\trelaxed on\r\n");
  WriteHeaderLines(tr);
  EXPECT_FALSE(tr.relaxed);
  TranslateNextLine(tr, input);
  EXPECT_TRUE(tr.relaxed);
  shell::LineReader off("\trelaxed off\r\n");
  TranslateNextLine(tr, off);
  EXPECT_FALSE(tr.relaxed);
}

TEST(AslDialect, Conditions) {
  ExpectLines({
      {"\tif x>1\r\n\tdb 1\r\n\tendif\r\n", {"\t.IF X.HI.1", "\t.8 1", "\t.ENDIF"}},
      {"\tif a\r\n\telse\r\n\tendif\r\n", {"\t.IF A", "\t.ELSE", "\t.ENDIF"}},
      // ELSEIF opens a .IF inside the .ELSE; the ENDIF closes it too.
      {"\tif a\r\n\telseif b\r\n\telseif c\r\n\telseif\r\n\tendif ; e\r\n",
       {"\t.IF A", "\t.ELSE", "\t.IF B", "\t.ELSE", "\t.IF C", "\t.ELSE", "\t.ENDIF", "\t.ENDIF",
        "\t.ENDIF ; e"}},
      // ELSE with a condition is ELSEIF.
      {"\tif a\r\n\telse b\r\n\tendif\r\n", {"\t.IF A", "\t.ELSE", "\t.IF B", "\t.ENDIF", "\t.ENDIF"}},
      {"\tif a\r\n\tif b\r\n\telseif c\r\n\tendif\r\n\telseif d\r\n\tendif\r\n",
       {"\t.IF A", "\t.IF B", "\t.ELSE", "\t.IF C", "\t.ENDIF", "\t.ENDIF", "\t.ELSE", "\t.IF D",
        "\t.ENDIF", "\t.ENDIF"}},
      {"\tendif", {"\t.ENDIF", "\t^ IF/ELSE/ENDIF error"}},
      {"\telse", {"\t.ELSE", "\t^ IF/ELSE/ENDIF error"}},
      {"\telseif a", {"\telseif a", "\t^ IF/ELSE/ENDIF error"}},
      // The conditions ORAX has no form for are reported; their ENDIF still closes them.
      {"\tifdef x\r\n\telse\r\n\tendif\r\n",
       {"\tifdef x", "\t^ no ORAX equivalent", "\t.ELSE", "\t.ENDIF"}},
      {"\tifndef x", {"\tifndef x", "\t^ no ORAX equivalent"}},
      {"\tifused x", {"\tifused x", "\t^ no ORAX equivalent"}},
      {"\tifnused x", {"\tifnused x", "\t^ no ORAX equivalent"}},
      {"\tifexist \"f\"", {"\tifexist \"f\"", "\t^ no ORAX equivalent"}},
      {"\tifnexist \"f\"", {"\tifnexist \"f\"", "\t^ no ORAX equivalent"}},
      {"\tifb x", {"\tifb x", "\t^ no ORAX equivalent"}},
      {"\tifnb x", {"\tifnb x", "\t^ no ORAX equivalent"}},
      {"\tswitch x", {"\tswitch x", "\t^ no ORAX equivalent"}},
      {"\tselect x", {"\tselect x", "\t^ no ORAX equivalent"}},
      {"\tcase 1", {"\tcase 1", "\t^ no ORAX equivalent"}},
      {"\telsecase", {"\telsecase", "\t^ no ORAX equivalent"}},
      {"\tendcase", {"\tendcase", "\t^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, Repetitions) {
  ExpectLines({
      {"\trept 3\r\n\tnop\r\n\tendm\r\n",
       {"\trept 3", "\t^ no ORAX equivalent", "\tnop", "\tendm", "\t^ no ORAX equivalent"}},
      {"\tirp op,1,2\r\n\texitm\r\n\tendm\r\n",
       {"\tirp op,1,2", "\t^ no ORAX equivalent", "\texitm", "\t^ no ORAX equivalent", "\tendm",
        "\t^ no ORAX equivalent"}},
      {"\tirpc c,\"ab\"", {"\tirpc c,\"ab\"", "\t^ no ORAX equivalent"}},
      {"\twhile x<3", {"\twhile x<3", "\t^ no ORAX equivalent"}},
      // A macro inside a repetition ends with its own ENDM.
      {"\trept 2\r\nm macro\r\n\tendm\r\n\tendm\r\n",
       {"\trept 2", "\t^ no ORAX equivalent", " .macro M", "\t.ENDMACRO", "\tendm",
        "\t^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, Data) {
  ExpectLines({
      {"\tdb 1,2", {"\t.8 1,2"}},
      {"\tdb 'ab',0", {"\t.ASCII\t\"ab\"", "\t.8\t0"}},
      {"\tdw 1234h,x", {"\t.16 16'1234,X"}},
      {"\tdd 12345678h", {"\t.32 16'12345678"}},
      {"\tds 10", {"\t.BLK.8 10"}},
      // ? reserves, DUP repeats
      {"\tdb ?", {"\t.BLK.8 1"}},
      {"\tdb ?, ? ; two", {"\t.BLK.8 2 ; two"}},
      {"\tdw ?,?", {"\t.BLK.16 2"}},
      {"\tdd ?", {"\t.BLK.32 1"}},
      {"\tdb 10 dup (?)", {"\t.BLK.8 10"}},
      {"\tdw n+1 DUP(?)", {"\t.BLK.16 N+1"}},
      {"\tdb 4 dup (0ffh) ; fill", {"\t.FILL.8 4,16'FF ; fill"}},
      {"buf\tdw 3 dup (x)", {"buf:\t.FILL.16 3,X"}},
      {"\tdd 2 dup (1)", {"\t.FILL.32 2,1"}},
      {"\tdb 1,?", {"\tdb 1,?", "\t     ^ no ORAX equivalent"}},
      {"\tdb 2 dup (1,2)", {"\tdb 2 dup (1,2)", "\t     ^ no ORAX equivalent"}},
      {"\tdb 1,2 dup (3)", {"\tdb 1,2 dup (3)", "\t       ^ no ORAX equivalent"}},
      {"\tdb 2 dup (2 dup (1))", {"\tdb 2 dup (2 dup (1))", "\t     ^ no ORAX equivalent"}},
      {"\tdb 2 dup (&&)", {"\tdb 2 dup (&&)", "\t          ^ no ORAX equivalent"}},
      {"\tdb dup", {"\t.8 DUP"}},  // a symbol: DUP needs a count in front of it
      // A backslash in a string is an escape in asl.
      {"\tdb \"a\\n\",0", {"\t.ASCII\t\"a<10>\"", "\t.8\t0"}},  // the escape as an embedded code
      {"\tdn 1", {"\tdn 1", "\t^ no ORAX equivalent"}},
      {"\tdq 1", {"\tdq 1", "\t^ no ORAX equivalent"}},
      {"\tdt 1", {"\tdt 1", "\t^ no ORAX equivalent"}},
      {"\tdo 1", {"\tdo 1", "\t^ no ORAX equivalent"}},
      // The Zilog words asl does not know stay as written (a macro of the source).
      {"\tdefb 1", {"\tdefb 1", "\t     ^ end of line expected"}},
      {"\tdl", {"\tdl"}},
  });
}

// A data list of any length is looked at whole for its reservations and DUPs.
TEST(AslDialect, LongDataLists) {
  const auto repeated = [](std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(piece);
    return text;
  };
  const std::string values = repeated("1,", 70);
  const std::string caret(std::string_view("db ").size() + values.size(), ' ');
  ExpectLines({
      {("\tdb " + repeated("?,", 99) + "?").c_str(), {"\t.BLK.8 100"}},
      {("\tdw " + values + "?").c_str(),
       {"\tdw " + values + "?", "\t" + caret + "^ no ORAX equivalent"}},
      {("\tdb " + values + "2 dup (3)").c_str(),
       {"\tdb " + values + "2 dup (3)", "\t" + caret + "  ^ no ORAX equivalent"}},
  });
}

// asl's block structure is kept as deep as its tables reach: an ELSEIF of
// an IF nested deeper, and the end of a block nested deeper, whose kind
// (macro or repetition) is not known, are reported.
TEST(AslDialect, BlockDepthsAreBounded) {
  const auto repeated = [](std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(piece);
    return text;
  };
  const auto lastLines = [](const std::string& source, std::size_t count) {
    const Lines lines = TranslateZilogLines(source, AslOptions());
    const auto kept = static_cast<std::ptrdiff_t>(std::min(count, lines.size()));
    return Lines(lines.end() - kept, lines.end());
  };
  constexpr int kIfs = ZilogToOrax::kMaxIfDepth;
  EXPECT_EQ((Lines{"\t.ELSE", "\t.IF B"}),
            lastLines(repeated("\tif a\r\n", kIfs) + "\telseif b\r\n", 2));
  EXPECT_EQ((Lines{"\telseif b", "\t^ nesting too deep"}),
            lastLines(repeated("\tif a\r\n", kIfs + 1) + "\telseif b\r\n", 2));
  constexpr int kBlocks = 64;  // the bits of ZilogToOrax::repetitionBlocks
  EXPECT_EQ((Lines{"\tendm", "\t^ no ORAX equivalent"}),
            lastLines(repeated("m macro\r\n", kBlocks - 1) + "\trept 2\r\n\tendm\r\n", 2));
  EXPECT_EQ((Lines{"\tendm", "\t^ nesting too deep"}),
            lastLines(repeated("m macro\r\n", kBlocks) + "\trept 2\r\n\tendm\r\n", 2));
  EXPECT_EQ((Lines{"\texitm", "\t^ nesting too deep"}),
            lastLines(repeated("m macro\r\n", kBlocks) + "\trept 2\r\n\texitm\r\n", 2));
}

TEST(AslDialect, OriginAlignmentAndEnd) {
  ExpectLines({
      {"\torg 100h", {"\t.LOC 16'100"}},
      {"\talign 4", {"\t.ALIGN 4"}},
      {"\talign 4,0ffh", {"\t.ALIGN 4,0ffh", "\t        ^ no ORAX equivalent"}},
      {"\tend", {"\t.end"}},
      {"\tend start", {"\t.START\tSTART", "\t.end "}},
  });
}

TEST(AslDialect, Files) {
  ExpectLines({
      {"\tinclude \"defs.inc\"", {"\t.INS defs.inc"}},
      {"\tinclude sub/defs.inc ; c", {"\t.INS sub/defs.inc ; c"}},
      {"\tbinclude \"data.bin\"", {"\tbinclude \"data.bin\"", "\t^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, Structures) {
  ExpectLines({
      // The fields of a structure are offsets, not data: every line is reported.
      // An assignment inside one defines the plain name, as outside.
      {"rec\tstruct\r\nid\tdb ?\r\n\tdw ?\r\n\r\nx\tequ 5\r\nrec\tendstruct\r\n\tdb ?\r\n",
       {"rec:\tstruct", "    \t^ no ORAX equivalent", "id:\tdb ?", "   \t^ no ORAX equivalent",
        "\tdw ?", "\t^ no ORAX equivalent", "", "x\t= 5", "rec:\tendstruct",
        "    \t^ no ORAX equivalent", "\t.BLK.8 1"}},
      {"r\tstruct\r\n  fld: align 2\r\n\tmymacro\r\n",
       {"r:\tstruct", "  \t^ no ORAX equivalent", "  fld: align 2", "       ^ no ORAX equivalent",
        "\tmymacro", "\t^ no ORAX equivalent"}},
      {"r\tstruc\r\n\tends\r\n", {"r:\tstruc", "  \t^ no ORAX equivalent", "\tends",
                                  "\t^ no ORAX equivalent"}},
      {"u\tunion\r\nx\r\n\tendunion\r\n", {"u:\tunion", "  \t^ no ORAX equivalent", "x:",
                                           "^ no ORAX equivalent", "\tendunion",
                                           "\t^ no ORAX equivalent"}},
      {"\tendstruc", {"\tendstruc", "\t^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, Enumerations) {
  ExpectLines({
      {"\tenum a,b,c", {"a = 0", "b = a+1", "c = b+1"}},
      {"\tenum jan=1,feb ; months", {"jan = 1", "feb = jan+1 ; months"}},
      {"\tenum a,b=10h\r\n\tnextenum c\r\n", {"a = 0", "b = 16'10", "c = b+1"}},
      {"\tnextenum c", {"\tnextenum c", "\t^ no ORAX equivalent"}},
      {"col\tenum red", {"col:", "red = 0"}},
      {"\tenum a,r5", {"\tenum a,r5", "\t       ^ name reserved in ORAX"}},
      {"\tenum a,", {"\tenum a,", "\t       ^ error in operand"}},
      {"\tenum a b", {"\tenum a b", "\t       ^ end of line expected"}},
      // The step of ENUMCONF is not followed: the ENUMs behind it are reported.
      {"\tenumconf 2\r\n\tenum a\r\n",
       {"\tenumconf 2", "\t^ no ORAX equivalent", "\tenum a", "\t^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, FormsWithoutOraxEquivalent) {
  for (const char* word : {"charset", "codepage", "phase", "dephase", "segment", "section",
                           "endsection", "public", "global", "forward", "label", "save",
                           "restore", "message", "warning", "error", "fatal", "intsyntax",
                           "pushv", "popv", "read", "expect", "endexpect"}) {
    const std::string line = std::string("\t") + word + " x";
    SCOPED_TRACE(line);
    EXPECT_EQ((Lines{line, "\t^ no ORAX equivalent"}), TranslateZilogLines(line, AslOptions()));
  }
}

TEST(AslDialect, Functions) {
  ExpectLines({
      // The definition is a comment; each call becomes its body, the
      // parameters replaced by the arguments, all in parentheses.
      {"hi\tfunction x,(x>>8)&255\r\n\tld r1,#hi(tab)\r\n",
       {";hi\tfunction x,(x>>8)&255", "\tMOVE.8 #(((TAB).SR.8).AND.255),R1"}},
      {"lo: function x,x&255\r\n\tdb lo(tab+1),lo (2)\r\n",
       {";lo: function x,x&255", "\t.8 ((TAB+1).AND.255),((2).AND.255)"}},
      {"sum function a,b,a+b\r\nv equ sum(1,2)*2\r\n", {";sum function a,b,a+b", "v = ((1)+(2))*2"}},
      // calls in calls, and in bodies
      {"d function x,x*2\r\ng function x,d(x)+1\r\n\tdb g(d(3))\r\n",
       {";d function x,x*2", ";g function x,d(x)+1", "\t.8 ((((((3)*2)))*2)+1)"}},
      // parameters are replaced as whole names, in any case; not in strings
      {"f function x,x+xx+X+'x'\r\n\tdb f(1)\r\n",
       {";f function x,x+xx+X+'x'", "\t.8 ((1)+XX+(1)+\"x\")"}},
      // not a call: no parentheses, a string, a comment
      {"g function x,x\r\n\tjp g\r\n\tdb \"g(1)\" ; g(2)\r\n",
       {";g function x,x", "\tJUMP\tG", "\t.ASCII\t\"g(1)\" ; g(2)"}},
      {"f function x,x\r\nif1\tequ f(1)\r\n\tif f(2)\r\n\tendif\r\n",
       {";f function x,x", "if1\t= ((1))", "\t.IF ((2))", "\t.ENDIF"}},
  });
}

TEST(AslDialect, FunctionsReported) {
  ExpectLines({
      {"f function a,b,a-b\r\n\tdb f(1)\r\n",
       {";f function a,b,a-b", "\t.8 f(1)", "\t   ^ wrong number of arguments"}},
      {"f function a,b,a-b\r\n\tdb 1,f(1,2,3)\r\n",
       {";f function a,b,a-b", "\t.8 1,f(1,2,3)", "\t     ^ wrong number of arguments"}},
      {"f function x,f(x)\r\n\tdb f(1)\r\n",
       {";f function x,f(x)", "\t.8 f(1)", "\t   ^ recursive function"}},
      {"g function x,h(x)\r\nh function x,g(x)\r\n\tdb 0,g(1)\r\n",
       {";g function x,h(x)", ";h function x,g(x)", "\t.8 0,g(1)", "\t     ^ recursive function"}},
      // an argument may call the function itself
      {"d function x,x*2\r\n\tdb d(d(1))\r\n", {";d function x,x*2", "\t.8 ((((1)*2))*2)"}},
      {"d function x,x+x\r\nd function x,x\r\n",
       {";d function x,x+x", "d function x,x", "^ function defined twice"}},
      {"q function ,x", {"q function ,x", "           ^ error in operand"}},
      {"q function x,", {"q function x,", "             ^ error in operand"}},
      {"q function 1x,x", {"q function 1x,x", "           ^ error in operand"}},
      // a call not defined (yet) is left to the expression reader
      {"\tdb later(1)", {"\t.8 later(1)", "\t   ^ no ORAX equivalent"}},
  });
}

TEST(AslDialect, FunctionExpansionIsBounded) {
  std::string source = "f0 function x,x+x\r\n";
  for (int i = 1; i < 20; ++i)
    source += "f" + std::to_string(i) + " function x,f" + std::to_string(i - 1) + "(x)+f" +
              std::to_string(i - 1) + "(x)\r\n";
  source += "\tdb f19(1)\r\n";
  const Lines lines = TranslateZilogLines(source, AslOptions());
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ("\t.8 f19(1)", lines[lines.size() - 2]);
  EXPECT_EQ("\t   ^ function expansion too long", lines.back());
}

// Calls inside calls are expanded up to the nesting limit; the call one
// level deeper is reported where it stands, and the line stays as written.
TEST(AslDialect, NestedCallsAreBounded) {
  constexpr int kMax = shell::SourceLine::kMaxNesting;
  const auto repeated = [](std::string_view piece, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text.append(piece);
    return text;
  };
  const auto calls = [&repeated](int depth) {
    return repeated("f(", depth) + "1" + repeated(")", depth);
  };
  const std::string definition = "f function x,x\r\n";
  EXPECT_EQ((Lines{";f function x,x", "\t.8 " + repeated("((", 100) + "1" + repeated("))", 100)}),
            TranslateZilogLines(definition + "\tdb " + calls(100) + "\r\n", AslOptions()));
  for (const int depth : {kMax + 1, 5000}) {
    SCOPED_TRACE(depth);
    const test_support::ZilogRun run =
        TranslateZilog(definition + "\tdb " + calls(depth) + "\r\n", AslOptions());
    EXPECT_EQ(1, run.errorCount);
    ASSERT_EQ(5u, run.lines.size());
    EXPECT_TRUE("\t.8 " + calls(depth) == run.lines[3]);
    // The call beyond the limit stands behind kMax calls of two characters each.
    EXPECT_EQ(std::string_view("\t.8 ").size() + 2 * kMax, run.lines[4].find('^'));
    EXPECT_TRUE(run.lines[4].ends_with("^ nesting too deep"));
  }
}

TEST(AslDialect, FunctionTableIsBounded) {
  std::string source;
  for (std::size_t i = 0; i <= ZilogToOrax::kMaxFunctions; ++i)
    source += "f" + std::to_string(i) + " function x,x\r\n";
  const test_support::ZilogRun run = TranslateZilog(source, AslOptions());
  EXPECT_EQ(1, run.errorCount);
  ASSERT_GE(run.lines.size(), 2u);
  EXPECT_EQ("^ too many functions", run.lines.back());
}

// The default dialect reads none of this: FUNCTION is no word of it, and a
// mnemonic in column 1 is the statement.
TEST(AslDialect, DefaultDialectUnchanged) {
  EXPECT_EQ((Lines{"\tNOP", "X:=5", "  ^ end of line expected"}),
            TranslateZilogLines("NOP\r\nX:=5\r\n"));
  EXPECT_EQ((Lines{"\tCPU Z8601", "\t    ^ end of line expected"}),
            TranslateZilogLines("\tCPU Z8601"));
  EXPECT_EQ((Lines{"hi:\tfunction x,x", "   \t         ^ end of line expected"}),
            TranslateZilogLines("hi\tfunction x,x"));
}

}  // namespace
}  // namespace zilog2orax
