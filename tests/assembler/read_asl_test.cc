// The asl reader on what the oracle does not show: sources that never
// end (a macro or an INCLUDE that calls itself, a WHILE that always
// holds) end in an error and bounded memory, the columns of the lines it
// cannot read, and files found through SourceFiles. A source in, the
// bytes or the first error out.

#include "assembler/read_asl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <utility>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "assembler/assemble_passes.h"
#include "assembler/notation_rules.h"

namespace assembler {
namespace {

// Files by name, for INCLUDE and BINCLUDE.
class Files final : public SourceFiles {
 public:
  explicit Files(std::initializer_list<std::pair<const std::string, std::string>> files) : files_(files) {}
  std::optional<std::string> Read(std::string_view name, std::string_view, std::string& path) override {
    const auto found = files_.find(std::string(name));
    if (found == files_.end()) return std::nullopt;
    path = found->first;
    return found->second;
  }

 private:
  std::map<std::string, std::string> files_;
};

struct Case {
  std::string_view source;
  std::vector<std::uint8_t> bytes;  // when it assembles
  std::string_view error = {};      // else: the start of the first error's text
  int column = 0;                   // and its column, where one is given
};

// The bytes from the lowest address written to the highest.
std::vector<std::uint8_t> Image(const Assembly& out) {
  std::vector<std::uint8_t> bytes;
  if (out.image.Empty()) return bytes;
  for (std::uint32_t a = *out.image.Lowest(); a <= *out.image.Highest(); ++a)
    bytes.push_back(out.image.At(static_cast<std::uint16_t>(a)));
  return bytes;
}

void Check(const Case& c, SourceFiles* files = nullptr) {
  SCOPED_TRACE(c.source);
  AslReader reader;
  Program program;
  auto out = std::make_unique<Assembly>();
  reader.Read(c.source, "main.asm", files, program);
  Assemble(program, kAslRules, *out, &reader.Functions());
  if (c.error.empty()) {
    EXPECT_EQ(out->errors, 0u);
    EXPECT_EQ(Image(*out), c.bytes);
    return;
  }
  ASSERT_NE(out->errors, 0u);
  for (std::size_t i = 0; i < out->statements.size(); ++i) {
    const StatementError& error = out->statements[i].error;
    if (!error.Failed()) continue;
    const Statement& statement = program.Statements()[i];
    const std::string_view text =
        error.kind == StatementError::Kind::Unreadable ? program.Name(statement) : error.Text();
    EXPECT_EQ(text.substr(0, c.error.size()), c.error);
    if (c.column != 0) {
      EXPECT_EQ(error.column, c.column);
    }
    return;
  }
}

TEST(ReadAsl, SourcesThatNeverEndStopWithAnError) {
  const Case cases[] = {
      {"\tcpu\tz8601\nm\tmacro\n\tm\n\tendm\n\tm\n", {}, "macros nested too deeply"},
      {"\tcpu\tz8601\nx\tset\t0\n\twhile\t1\nx\tset\tx+1\n\tendm\n", {}, "expansion does not end"},
      {"\tcpu\tz8601\nf\tfunction\tx,f(x)+1\n\tdb\tf(1)\n", {}, "function nested too deeply"},
  };
  for (const Case& c : cases) Check(c);
  const std::string deep = "\tcpu\tz8601\n\tdb\t" + std::string(100, '(') + "1" + std::string(100, ')') + "\n";
  Check({deep, {}, "expression nested too deeply"});
}

TEST(ReadAsl, AnIncludeOfItselfStopsWithAnError) {
  Files files({{"self.inc", "\tinclude\tself.inc\n"}});
  Check({"\tcpu\tz8601\n\tinclude\tself.inc\n", {}, "includes nested too deeply"}, &files);
}

TEST(ReadAsl, SourcesThatGrowAtEachLevelStopWithAnError) {
  // Each level would double the lines, or read a long body again: the
  // reading stops at a bound, among the errors of the levels.
  Files files({{"twice.inc", "\tinclude\ttwice.inc\n\tinclude\ttwice.inc\n"}});
  const std::string body = "m\tmacro\n" + std::string(2000, ';') + "\n\tm\n\tm\n\tendm\n";
  const std::pair<std::string, std::string_view> cases[] = {
      {"\tcpu\tz8601\n\tinclude\ttwice.inc\n", "includes do not end"},
      {"\tcpu\tz8601\n" + body + "\tm\n", "expansion does not end"},
      {"\tcpu\tz8601\nm\tmacro\nn\tmacro\n" + std::string(2000, ';') + "\n\tendm\n\tm\n\tm\n\tendm\n\tm\n",
       "expansion does not end"},
  };
  for (const auto& [source, error] : cases) {
    SCOPED_TRACE(source.substr(0, 40));
    AslReader reader;
    Program program;
    reader.Read(source, "main.asm", &files, program);
    bool stopped = false;
    for (const Statement& statement : program.Statements())
      stopped = stopped || (statement.kind == StatementKind::Unreadable && program.Name(statement) == error);
    EXPECT_TRUE(stopped);
  }
}

TEST(ReadAsl, FilesComeThroughSourceFiles) {
  Files files({{"defs.inc", "x\tequ\t5\n"}, {"data.bin", std::string("\x01\x02\x03\x04", 4)}});
  Check({"\tcpu\tz8601\n\tinclude\tdefs\n\tld\tr1,#x\n\tbinclude\t\"data.bin\",1,2\n", {0x1C, 0x05, 0x02, 0x03}},
        &files);
  Check({"\tcpu\tz8601\n\tinclude\tdefs\n", {}, "file not found"});  // no SourceFiles at all
}

TEST(ReadAsl, SettingsAndNamesTheOracleDoesNotShow) {
  const Case cases[] = {
      // RADIX's argument is decimal whatever the radix in force.
      {"\tcpu\tz8601\n\tradix\t16\n\tradix\t10\n\tdb\t10\n", {0x0A}},
      // A second CPU line changes no number.
      {"\tcpu\tz8601\n\tcpu\tz86c08\n\thalt\n\tdb\t160\n", {0x7F, 0xA0}},
      // Dots in names, at the end too.
      {"\tcpu\tz8601\nx.y\tequ\t2\nREADYQ.\tequ\t1\n\tdb\tx.y,readyq.\n", {0x02, 0x01}},
      {"\tcpu\tz8601\nfinalize_output.entry:\n\tjr\tfinalize_output.entry\n", {0x8B, 0xFE}},
      // .loop behind a label is label.loop; $$x is new behind each label.
      {"\tcpu\tz8601\nlab:\n.loop:\tjr\t.loop\n\tjr\tlab.loop\n", {0x8B, 0xFE, 0x8B, 0xFC}},
      {"\tcpu\tz8601\n$$x\tequ\t1\ny\tequ\t2\n$$x\tequ\t3\n\tdb\t$$x\n", {0x03}},
      {"\tcpu\tz8601\n-\tnop\n\tjr\t---\n", {}, "symbol not defined"},
      // PHASE nests: DEPHASE goes back to the phase before; a label and $ follow the phase.
      {"\tcpu\tz8601\n\tphase\t100h\n\tphase\t200h\n\tdephase\n\tdw\t$\n\tdephase\n\tdw\t$\n",
       {0x01, 0x00, 0x00, 0x02}},
      {"\tcpu\tz8601\n\tphase\t40h\nx:\tjr\tx\n\tdephase\n\tdb\tx\n", {0x8B, 0xFE, 0x40}},
      // CHARSET first,last,code maps a range; CHARSET alone undoes it.
      {"\tcpu\tz8601\n\tcharset\t'a','c','A'\n\tdb\t\"abd\"\n\tcharset\n\tdb\t'a'\n", {0x41, 0x42, 0x64, 0x61}},
      // SYMTYPE: 128 for a register symbol, a variable none.
      {"\tcpu\tz8601\nacc\treg\tr4\nv\tset\t3\n\tdb\tsymtype(acc),symtype(v)\n", {0x80, 0x00}},
      // A register as a value: equal to the same register by any name, a
      // pair other than its first register; no other use takes one.
      {"\tcpu\tz8601\nx\treg\trr4\n\tif\t(x=rr4) && (r4<>rr4) && (r0fh=R15)\n\tdb\t1\n\tendif\n", {0x01}},
      {"\tcpu\tz8601\n\tdd\tr1\n", {}, "expected integer, floating point number or string but got register"},
      {"\tcpu\tz8601\n\tdb\tstrlen(r1)\n", {}, "expected integer, floating point number or string but got register"},
      {"\tcpu\tz8601\n\tdb\tr1<r2\n", {}, "expected integer, floating point number or string but got register"},
      {"\tcpu\tz8601\n\tdb\t-r1\n", {}, "expected integer, floating point number or string but got register"},
      // RELAXED ON allows every notation INTSYNTAX took away, and reads a
      // leading 0 as INTSYNTAX says; a notation needs its sign.
      {"\tcpu\tz8601\n\tintsyntax\t-hexh\n\trelaxed\ton\n\tdb\t1Fh\n", {0x1F}},
      {"\tcpu\tz8601\n\tintsyntax\t+0hex\n\trelaxed\ton\n\tdb\t017,$10\n", {0x17, 0x10}},
      {"\tcpu\tz8601\n\tintsyntax\t-%bin\n\tdb\t%101\n", {}, "operand expected"},
      {"\tcpu\tz8601\n\tintsyntax\t0xhex\n", {}, "unknown integer notation", 12},
      // Each segment keeps its counter while the other is in use.
      {"\tcpu\tz8601\n\tsegment\tdata\n\tds\t3\n\tsegment\tcode\n\tdb\t1\n\tsegment\tdata\nx:\n"
       "\tsegment\tcode\n\tdb\tx,$\n", {0x01, 0x03, 0x01}},
      // IFUSED counts the references read, in any case, none in a skipped block.
      {"\tcpu\tz8601\nx\tequ\t1\ny\tequ\t2\n\tif\t0\n\tdb\tx\n\tendif\n\tdb\tY\n"
       "\tifused\tx\n\tdb\t1\n\tendif\n\tifused\ty\n\tdb\t3\n\tendif\n", {0x02, 0x03}},
      // MOMLINE is the number of the line it is read in; NESTMAX can be set.
      {"\tcpu\tz8601\n\n\tdb\tmomline\nnestmax\tset\t10\n\tdb\tnestmax,MomLine\n", {0x03, 0x0A, 0x05}},
  };
  for (const Case& c : cases) Check(c);
}

TEST(ReadAsl, LinesNotReadSayWhereColumnsCountingFromOne) {
  const Case cases[] = {
      {"\tcpu\tz8601\n\tld\tr1,#1+\n", {}, "operand expected", 11},  // behind the +
      {"\tcpu\tz8601\n\tdb\t1,'ab\n", {}, "string not closed", 7},
      {"\tcpu\tz8601\n\tdb\t7*-2\n", {}, "operand expected", 7},
      {"\tcpu\tz8601\n\tdb\t0x1F\n", {}, "invalid number", 5},
  };
  for (const Case& c : cases) Check(c);
}

}  // namespace
}  // namespace assembler
