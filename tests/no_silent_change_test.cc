// Whole sources through both translators in turn, tied line by line: every
// source line must come back with the same meaning, or one of the two runs
// must have reported it (the caret line a person then finishes by hand), or
// it must differ only by a listed consequence of the notations. A line that
// changes with no report fails and names file, line, ORAX text and what came
// back.
//
// The translators are driven one source line at a time; the bytes each line
// adds to the output and the error count it raises belong to that line. The
// output lines of source line i are fed through the other direction the same
// way, so source line i maps to what its output lines became.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "orax2zilog/zilog_dialects.h"
#include "orax2zilog/line_driver.h"
#include "shell/command_line.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "tests/support/statements.h"
#include "tests/zilog2orax/zilog_test_support.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/source_dialects.h"

namespace {

using shell::Notation;
using test_support::Lines;
using test_support::Normalising;

constexpr Normalising kCharacters{.stringsAsCharacters = true};

// What one source line became in one run.
struct LineOutput {
  std::string text;       // the output lines it wrote, CR LF included
  bool reported = false;  // it drew an error report
};

struct Run {
  std::string header;  // the lines written before the first source line
  std::vector<LineOutput> lines;
};

// Drives a translator: header, one step per source line, finish. What the
// finish writes belongs to the last line; what it reports (a block left
// open) is about the whole source and does not excuse that line.
template <typename Translator>
Run Drive(Translator& tr, std::string& bytes, shell::LineWriter& out, shell::ErrorReport& errors,
          std::string_view source, void (*header)(Translator&),
          bool (*next)(Translator&, shell::LineReader&), void (*finish)(Translator&)) {
  Run run;
  shell::LineReader input(source);
  header(tr);
  out.Flush();
  run.header = bytes;
  for (;;) {
    const std::size_t before = bytes.size();
    const long errorsBefore = errors.errorCount;
    if (!next(tr, input)) break;
    out.Flush();
    run.lines.push_back({bytes.substr(before), errors.errorCount != errorsBefore});
  }
  const std::size_t before = bytes.size();
  finish(tr);
  out.Flush();
  if (!run.lines.empty()) run.lines.back().text += bytes.substr(before);
  return run;
}

Run RunZilogToOrax(std::string_view source) {
  std::ostringstream console;
  std::string bytes;
  shell::ErrorReport errors(Notation::Zilog, console);
  shell::LineWriter out(&bytes);
  const shell::RunOptions options = zilog2orax::test_support::ZilogOptions();
  zilog2orax::ZilogToOrax tr(options, errors, out, zilog2orax::SourceDialectOf(options));
  return Drive<zilog2orax::ZilogToOrax>(tr, bytes, out, errors, source,
                                        zilog2orax::WriteHeaderLines,
                                        zilog2orax::TranslateNextLine, zilog2orax::FinishFile);
}

Run RunOraxToZilog(std::string_view source) {
  std::ostringstream console;
  std::string bytes;
  const shell::RunOptions options;
  shell::ErrorReport errors(Notation::Orax, console, options.commentChar);
  shell::LineWriter out(&bytes);
  orax2zilog::OraxToZilog tr(options, errors, out, orax2zilog::ZilogDialectOf(options));
  return Drive<orax2zilog::OraxToZilog>(tr, bytes, out, errors, source,
                                        orax2zilog::WriteHeaderLine,
                                        orax2zilog::TranslateNextLine, orax2zilog::FinishFile);
}

std::size_t CountLines(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t at = 0; (at = text.find("\r\n", at)) != std::string_view::npos; at += 2)
    ++count;
  return count;
}

// What one source line became there and back.
struct LineTrip {
  std::string there;
  std::string back;
  bool reported = false;
};

// Source line i: its output lines in the first run, the outputs of those
// lines in the second run, and whether any of them drew a report.
std::vector<LineTrip> TieLines(const Run& first, const Run& second) {
  std::vector<LineTrip> trips;
  std::size_t next = CountLines(first.header);
  for (const LineOutput& line : first.lines) {
    LineTrip trip{line.text, {}, line.reported};
    for (std::size_t n = CountLines(line.text); n > 0 && next < second.lines.size(); --n, ++next) {
      trip.back += second.lines[next].text;
      trip.reported = trip.reported || second.lines[next].reported;
    }
    trips.push_back(std::move(trip));
  }
  EXPECT_EQ(next, second.lines.size()) << "the translation has lines that no source line wrote";
  return trips;
}

std::vector<LineTrip> Trip(std::string_view source, Notation notation) {
  if (notation == Notation::Zilog) {
    const Run there = RunZilogToOrax(source);
    std::string orax = there.header;
    for (const LineOutput& line : there.lines) orax += line.text;
    return TieLines(there, RunOraxToZilog(orax));
  }
  const Run there = RunOraxToZilog(source);
  std::string zilog = there.header;
  for (const LineOutput& line : there.lines) zilog += line.text;
  return TieLines(there, RunZilogToOrax(zilog));
}

// A statement that the way through the other notation writes differently
// but with the same meaning: the rewrite brings both forms to one.
struct Consequence {
  const char* reason;
  std::function<void(Lines&)> rewrite;
};

// Replaces the start from by to in every item that begins with it.
std::function<void(Lines&)> Prefix(std::string from, std::string to) {
  return [from, to](Lines& items) {
    for (std::string& item : items)
      if (item.starts_with(from)) item.replace(0, from.size(), to);
  };
}

// The spellings of one Zilog operator made one, outside strings: the one
// that ORAX_Z8 writes for the ORAX operator.
std::function<void(Lines&)> OperatorSpellings() {
  return [](Lines& items) {
    static const std::pair<std::string_view, std::string_view> kSpellings[] = {
        {"<<", ".SHL."}, {">>", ".SHR."}, {"<=", ".LE."}, {">=", ".GE."}, {"<>", ".NE."},
        {"!=", ".NE."},  {"==", "="},     {"|", "^"},     {"~", "\\"},
        {" MOD ", ".MOD."}, {" SHL ", ".SHL."}, {" SHR ", ".SHR."}, {" AND ", "&"},
        {" OR ", "^"},      {" XOR ", ".XOR."}, {"HI(", "HIGH("},   {"LO(", "LOW("},
        {"NOT ", "\\"},   {"%", ".MOD."},
    };
    for (std::string& item : items) {
      std::string out;
      char quote = 0;
      for (std::size_t i = 0; i < item.size();) {
        const char c = item[i];
        if (quote != 0 || c == '\'' || c == '"') {
          quote = quote == 0 ? c : c == quote ? 0 : quote;
          out += c;
          ++i;
          continue;
        }
        // "*" where a term starts is the location counter, "$" as ORAX_Z8 writes it.
        if (c == '*' && (out.empty() || out.back() == ' ' || out.back() == ',' ||
                         out.back() == '(' || out.back() == '+' || out.back() == '-')) {
          out += '$';
          ++i;
          continue;
        }
        bool replaced = false;
        for (const auto& [from, to] : kSpellings) {
          const bool wordStart = from[0] != 'H' && from[0] != 'L';
          if (item.compare(i, from.size(), from) == 0 &&
              (wordStart || i == 0 || !test_support::IsWordChar(item[i - 1]))) {
            out += to;
            i += from.size();
            replaced = true;
            break;
          }
        }
        if (!replaced) out += item[i++];
      }
      item = out;
    }
  };
}

// Items that begin with mnemonic and follow one another become one item.
std::function<void(Lines&)> JoinData(std::string mnemonic) {
  return [mnemonic](Lines& items) {
    Lines joined;
    for (const std::string& item : items) {
      if (!joined.empty() && joined.back().starts_with(mnemonic) && item.starts_with(mnemonic))
        joined.back().append(1, ',').append(item.substr(mnemonic.size()));
      else
        joined.push_back(item);
    }
    items = joined;
  };
}

// The storage size written as a byte factor: "DS n" -> "DEFS 1*n".
std::function<void(Lines&)> ByteFactor(std::string from, std::string to) {
  return [from, to](Lines& items) {
    for (std::string& item : items)
      if (item.starts_with(from) && !item.starts_with(to + "1*"))
        item = to + "1*" + item.substr(from.size());
  };
}

// HIGH x -> (x.SHR.8), LOW(x) -> ((x)&255): the byte operators written as
// ORAX computes them, in normal form. The operand is one word or one group
// in parentheses.
std::function<void(Lines&)> ByteOperator(std::string word, std::string operation) {
  return [word, operation](Lines& items) {
    for (std::string& item : items) {
      for (std::size_t at = 0; (at = item.find(word, at)) != std::string::npos; ++at) {
        const std::size_t behind = at + word.size();
        if ((at > 0 && test_support::IsWordChar(item[at - 1])) || behind >= item.size()) continue;
        std::size_t start = item[behind] == ' ' ? behind + 1 : behind, end = start;
        if (item[start] == '(') {
          for (int depth = 0; end < item.size();) {
            depth += item[end] == '(' ? 1 : item[end] == ')' ? -1 : 0;
            if (++end; depth == 0) break;
          }
        } else {
          while (end < item.size() && test_support::IsWordChar(item[end])) ++end;
        }
        if (end == start) continue;
        item.replace(at, end - at, "(" + item.substr(start, end - start) + operation + ")");
      }
    }
  };
}

const std::vector<Consequence>& ZilogConsequences() {
  static const std::vector<Consequence> list = {
      {"Z and EQ name one condition; ORAX has EQ only", Prefix("JP Z,", "JP EQ,")},
      {"Z and EQ name one condition; ORAX has EQ only", Prefix("JR Z,", "JR EQ,")},
      {"NZ and NE name one condition; ORAX has NE only", Prefix("JP NZ,", "JP NE,")},
      {"NZ and NE name one condition; ORAX has NE only", Prefix("JR NZ,", "JR NE,")},
      {"RP is register 0FDH: LD RP,#x is ORAX's plain register load, which comes back as such",
       Prefix("LD RP,#", "LD 253,#")},
      {"a star line without a listing keyword is a comment, which Z8_ORAX writes as an ORAX one",
       [](Lines& items) {
         std::erase_if(items, [](const std::string& item) {
           if (!item.starts_with("*")) return false;
           for (const char* keyword : {"*EJECT", "*HEADING", "*LIST", "*MACLIST", "*INCLUDE"})
             if (item.starts_with(keyword)) return false;
           return true;
         });
       }},
      {"the Zilog notation spells some operators in several ways; ORAX_Z8 writes one of them",
       OperatorSpellings()},
      {"ORAX_Z8 writes storage as DEFS with the size as a byte factor", ByteFactor("DS ", "DEFS ")},
      {"ORAX_Z8 writes storage as DEFS with the size as a byte factor",
       ByteFactor("DEFS ", "DEFS ")},
      {"DEFM is an ORAX .ASCII string, written back as DB", Prefix("DEFM ", "DB ")},
      {"a string of a DB line goes onto an .ASCII line of its own: the DB lines in a row are one "
       "data list",
       JoinData("DB ")},
      {"DEFL becomes ==, which ORAX_Z8 writes as SET", Prefix("DEFL ", "SET ")},
      {"ORAX_Z8 writes the start label of END as a comment (END ; START: label)",
       [](Lines& items) {
         for (std::string& item : items)
           if (item.starts_with("END ")) item = "END";
       }},
      {"ORAX has no segment directive: ASEG is kept as a comment",
       [](Lines& items) { std::erase(items, "ASEG"); }},
      {"ORAX has one conditional, .IF, which ORAX_Z8 writes as COND", Prefix("IF ", "COND ")},
      {"ORAX has one conditional, .IF, which ORAX_Z8 ends with ENDC",
       [](Lines& items) { std::replace(items.begin(), items.end(), std::string("ENDIF"),
                                       std::string("ENDC")); }},
      {"ORAX_Z8 writes .ALIGN n as the ORG of the next multiple of n",
       [](Lines& items) {
         for (std::string& item : items)
           if (item.starts_with("ALIGN ")) {
             const std::string n = item.substr(6);
             item = "ORG ($-1+(" + n + "))&(-(" + n + "))";
           }
       }},
      {"ORAX has no byte operators: HIGH is a shift by 8 bits", ByteOperator("HIGH", ".SHR.8")},
      {"ORAX has no byte operators: LOW is a mask of 8 bits", ByteOperator("LOW", "&255")},
  };
  return list;
}

const std::vector<Consequence>& OraxConsequences() {
  static const std::vector<Consequence> list = {
      {"ORAX_Z8 writes .DIV. as /, which ORAX reads as the same division",
       [](Lines& items) {
         for (std::string& item : items)
           for (std::size_t at = 0; (at = item.find(".DIV.", at)) != std::string::npos;)
             item.replace(at, 5, "/");
       }},
      {"8^ only says that a value is a register address or a byte: ORAX_Z8 drops it in "
       "front of the value",
       [](Lines& items) {
         for (std::string& item : items)
           for (std::size_t at = 0; (at = item.find("8^", at)) != std::string::npos;)
             if (at == 0 || !test_support::IsWordChar(item[at - 1]))
               item.erase(at, 2);
             else
               at += 2;
       }},
      {"a working register given by its number (W^3) comes back by its name (R3)",
       [](Lines& items) {
         for (std::string& item : items)
           for (std::size_t at = 0; (at = item.find("W^", at)) != std::string::npos; ++at)
             if (at + 2 < item.size() && shell::IsDigit(item[at + 2]) &&
                 (at == 0 || !test_support::IsWordChar(item[at - 1])))
               item.replace(at, 2, "R");
       }},
      {"a jump relative to APC is a JR, which comes back marked R8^",
       [](Lines& items) {
         for (std::string& item : items) {
           if (!item.starts_with("JUMP")) continue;
           const std::size_t at = item.find(" APC");
           if (at != std::string::npos && (at + 4 == item.size() || item[at + 4] == '+' ||
                                           item[at + 4] == '-'))
             item.insert(at + 1, "R8^");
         }
       }},
      {"R^ and R8^ both mark the relative jump; Z8_ORAX writes R8^ for a JR",
       [](Lines& items) {
         for (std::string& item : items)
           for (std::size_t at = 0; (at = item.find("R^", at)) != std::string::npos; at += 3)
             if (at == 0 || !test_support::IsWordChar(item[at - 1])) item.insert(at + 1, "8");
       }},
      {"ORAX_Z8 writes an .ASCII string as DB items, which come back as .8", Prefix(".ASCII ", ".8 ")},
      {"ORAX_Z8 writes a long string on several DB lines: the .8 lines in a row are one data list",
       JoinData(".8 ")},
      {"ORAX_Z8 writes storage as DEFS with the size as a byte factor",
       ByteFactor(".BLK.8 ", ".BLK.8 ")},
      {"ORAX_Z8 gives local symbols (LOOP$) global names (M_n)",
       [](Lines& items) {
         for (std::string& item : items) {
           std::string named;
           for (std::size_t i = 0; i < item.size();) {
             std::size_t k = i;
             while (k < item.size() && test_support::IsWordChar(item[k])) ++k;
             if (k == i) {
               named += item[i++];
               continue;
             }
             const std::string_view word(item.data() + i, k - i);
             const bool generated =
                 word.size() > 2 && word.starts_with("M_") &&
                 word.find_first_not_of("0123456789", 2) == std::string_view::npos;
             if (k < item.size() && item[k] == '$') {
               named += "M_?";
               ++k;
             } else {
               named += generated ? std::string_view("M_?") : word;
             }
             i = k;
           }
           item = named;
         }
       }},
  };
  return list;
}

Lines Rewritten(Lines items, const std::vector<Consequence>& consequences) {
  for (const Consequence& consequence : consequences) consequence.rewrite(items);
  return items;
}

std::string Joined(const Lines& items) {
  std::string joined;
  for (const std::string& item : items) joined.append(joined.empty() ? "" : " / ").append(item);
  return joined;
}

std::string ReadFixture(const std::string& name) {
  std::ifstream file(std::string(TESTS_SOURCE_DIR) + "/no_silent_change/" + name,
                     std::ios::binary);
  EXPECT_TRUE(file.good()) << "cannot read " << name;
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The source lines as the line reader splits them: CR LF, CR or LF end a line.
Lines SourceLines(std::string_view text) {
  Lines lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

void ExpectNoSilentChange(const std::string& name, Notation notation) {
  const std::string source = ReadFixture(name);
  const Lines sourceLines = SourceLines(source);
  ASSERT_FALSE(sourceLines.empty()) << name;
  const std::vector<LineTrip> trips = Trip(source, notation);
  ASSERT_EQ(sourceLines.size(), trips.size()) << name << ": one translation step per source line";
  const std::vector<Consequence>& consequences =
      notation == Notation::Zilog ? ZilogConsequences() : OraxConsequences();
  // Each side reads its numbers in the radix its own RADIX or .BASE lines set.
  Normalising sourceForm = kCharacters, backForm = kCharacters;
  for (std::size_t i = 0; i < trips.size(); ++i) {
    const LineTrip& trip = trips[i];
    SCOPED_TRACE(name + ":" + std::to_string(i + 1));
    const Lines before = test_support::Statements(sourceLines[i], notation, sourceForm);
    const Lines after = test_support::Statements(trip.back, notation, backForm);
    sourceForm.radix = test_support::RadixBehind(before, notation, sourceForm.radix);
    backForm.radix = test_support::RadixBehind(after, notation, backForm.radix);
    if (before == after || trip.reported) continue;
    if (Rewritten(before, consequences) == Rewritten(after, consequences)) continue;
    ADD_FAILURE() << "changed without a report: " << name << " line " << i + 1 << "\n"
                  << "  source: " << sourceLines[i] << "\n"
                  << "  there:  " << trip.there << "  back:   " << trip.back
                  << "  compared: " << Joined(Rewritten(before, consequences)) << " | "
                  << Joined(Rewritten(after, consequences)) << "\n";
  }
}

}  // namespace

TEST(NoSilentChange, ZilogSourcesComeBackOrAreReported) {
  for (const char* name :
       {"keypad.z8", "uart_driver.z8", "math_lib.z8", "board_init.z8", "expressions.z8"}) {
    SCOPED_TRACE(name);
    ExpectNoSilentChange(name, Notation::Zilog);
  }
}

TEST(NoSilentChange, OraxSourceComesBackOrIsReported) {
  ExpectNoSilentChange("motor.asm", Notation::Orax);
}

TEST(NoSilentChange, OraxExpressionsComeBackOrAreReported) {
  ExpectNoSilentChange("expressions.asm", Notation::Orax);
}

// The normal form must keep what means something else different and bring
// together only spellings of the same thing.
TEST(NoSilentChange, NormalFormKeepsMeaning) {
  struct Row {
    const char* a;
    const char* b;
    Notation notation;
    bool alike;
    int radix = 10;
  };
  const Row rows[] = {
      {"\tDB 'Hi'", "\tdb 'H','i'", Notation::Zilog, true},
      {"\tDB \"Ok\"", "\tDB 'O','k'", Notation::Zilog, true},
      {"\tDB 'it''s'", "\tDB 'i','t','''','s'", Notation::Zilog, true},
      {"\tDB 'it''s'", "\tDB 'it','s'", Notation::Zilog, false},
      {"\tDB 'a;b' ; note", "\tDB 'a',';','b'", Notation::Zilog, true},
      {"\tDB 'a;b'", "\tDB 'a'", Notation::Zilog, false},
      {"\tDB 'ab'", "\tDB 'AB'", Notation::Zilog, false},
      {"\tDB '$'", "\tDB 'APC'", Notation::Zilog, false},
      {"\tLD R1,#0x1F", "\tLD R1,#1FH", Notation::Zilog, true},
      {"\tLD R1,#0X1b", "\tLD R1,#27", Notation::Zilog, true},
      {"\tLD R1,#%1F ! note", "\tLD R1,#31", Notation::Zilog, true},
      {"\tLD R1,#LAB1B", "\tLD R1,#LAB1", Notation::Zilog, false},
      {"LOOP\tNOP", "LOOP:\tNOP", Notation::Zilog, true},
      {"\t.ASCII \"a<<b\"\"\"", "\t.ASCII \"a\",\"<\",\"b\",\"\"\"\"", Notation::Orax, true},
      {"\t.8 \"'\"", "\t.8 \"''\"", Notation::Orax, false},
      {"NEXT$: NOP", "NEXT$:\r\n\tNOP", Notation::Orax, true},
      {"\tMOVE.8 #16'FF,R5", "\tmove.8 #255,r5", Notation::Orax, true},
      {"\tMOVE.8 #2'101,R5", "\tMOVE.8 #B'101,R5", Notation::Orax, true},
      {"\tMOVE.8 #8'17,R5", "\tMOVE.8 #15,R5", Notation::Orax, true},
      {"\tMOVE.8 #8'17,R5", "\tMOVE.8 #17,R5", Notation::Orax, false},
      {"\tLD R1,#0D", "\tLD R1,#%0D", Notation::Zilog, true, 16},
      {"\tLD R1,#0D", "\tLD R1,#0", Notation::Zilog, false, 16},
      {"\tLD R1,#101B", "\tLD R1,#101BH", Notation::Zilog, true, 16},
      {"\tRADIX 10", "\tRADIX 0AH", Notation::Zilog, true, 16},
      {"\tMOVE.8 #0FF,R5", "\tMOVE.8 #16'FF,R5", Notation::Orax, true, 16},
      {"\t.BASE 10", "\t.BASE 10'10", Notation::Orax, false, 16},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.a) + " | " + row.b);
    Normalising form = kCharacters;
    form.radix = row.radix;
    EXPECT_EQ(row.alike, test_support::Statements(row.a, row.notation, form) ==
                             test_support::Statements(row.b, row.notation, form));
  }
}
