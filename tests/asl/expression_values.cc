// Z8_ORAX --dialect asl against asl's arithmetic: each asl expression below
// is assembled as asl's notation by the project's assembler (a DW item, its
// names defined by EQU) and translated into ORAX; the ORAX text must have
// the value assembled (read with the ORAX evaluator of the tests), or the
// expression must be reported. Arguments: z8_assemble, tests/asl/assemble.sh
// and a work folder. Exit 1 on a difference.

#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "shell/text_buffer.h"
#include "tests/support/orax_value.h"
#include "zilog2orax/expression_to_orax.h"

namespace {

// The names the expressions use: the asl source gets each with the value
// the ORAX evaluator gives it.
const char* const kNames[] = {"A", "B", "C", "N", "X", "TABLE"};

// Expressions that asl takes with RELAXED off and on.
const std::vector<std::string> kBoth = {
    "1+2<<3", "1<<2+3", "3-1<<1", "6&3+1", "1|2*3", "2*3|1", "3*4!1", "8#3<<1", "1!1|1",
    "7!2&3", "7&2!3", "0FFFFH>>8&0F0H", "6&3=2", "1=1+1", "1<2=1", "1<2<<1", "-1>>4",
    "-16>>2", "-2*3", "-(3<<1)", "-1+2", "-(1+2)*3", "~1+1", "2*~1", "5-~1", "~0FH&0FFH",
    "10-2-3", "100/10/5", "7#4*3", "2*7#4", "(1+2)<<3", "1+(2<<3)", "1<>2", "1!=1", "1==1",
    "2>=1", "2<=1", "0FFH", "101B", "17O", "17Q", "0H", "1BH", "0B1H", "0ffh", "0b",
    "'A'", "'A'+1", "'\\n'", "'\\r'", "'\\t'", "'\\e'", "'\\0'", "'\\\\'", "'\\''", "'\\h'",
    "'\\\"'", "'\\i'", "'\"'", "\"a\"", "'\\x41'", "'\\101'", "'\\0101'", "'\\255'", "'AB'",
    "'a\\'b'", "X>>8&255", "(X>>8)&255", "A&0FFH|B&0F00H", "A!B&0FFH", "TABLE+2*B#5",
    "(A&3)<<2", "A&3<<2", "B#7+A#3", "~A&0FFH", "-A&0FFH", "C/3-1", "A=A", "A<>A",
    "(A|B)&0FFH", "X&0FFH<>0", "'A'<'B'", "2^3", "A&&B", "5><3", "99D",
    "(~0FH&0FFH)>>4", "((-1)&0FFFFH)>>12", "(-1&0FFFFH)>>12", "(-16)>>2", "~A>>8", "X>-1",
    "(X*2)&0FFH>>1", "0FFFFH>>8", "N*10/3", "(X<<8)>>8", "12345H>>8",
    "0FFFFH>0", "8000H<=7FFFH", "7FFFH>1", "0FFFFH=0FFFFH"};
// Expressions that asl takes with RELAXED ON only, or reads otherwise there.
const std::vector<std::string> kRelaxed = {"$1F", "$ff", "0x1F", "0X1f", "0b101", "%101",
                                           "%11<<2", "017", "010", "07+1", "019", "0"};
const std::vector<std::string> kNotRelaxed = {"017", "010"};

bool IsProgram(const std::string& path) {
  struct stat info {};
  return !path.empty() && stat(path.c_str(), &info) == 0 && (info.st_mode & S_IXUSR) != 0;
}

// Checks the expressions in one mode; false on a difference.
bool Check(const std::string& asl, const std::string& assemble, const std::string& work,
           const std::vector<std::string>& expressions, bool relaxed) {
  std::vector<std::string> kept;
  std::vector<test_support::OraxValue> values;
  int reported = 0;
  for (const std::string& expression : expressions) {
    shell::TextBuffer text;
    text.assign(expression);
    const zilog2orax::ExpressionReading reading{
        &zilog2orax::ExpressionDialectOf("asl", relaxed), 10};
    if (zilog2orax::ExpressionToOrax(text, reading)) {
      ++reported;
      continue;
    }
    const test_support::OraxValue value = test_support::EvaluateOrax(text.view(), 10);
    if (!value.valid || !value.defined) {
      std::cerr << expression << " -> " << text.view() << ": no ORAX value\n";
      return false;
    }
    kept.push_back(expression);
    values.push_back(value);
  }
  const std::string source = work + (relaxed ? "/relaxed.asm" : "/plain.asm");
  const std::string binary = source + ".bin";
  {
    std::ofstream out(source);
    out << "\tcpu\tz8601\n";
    if (relaxed) out << "\trelaxed\ton\n";
    for (const char* name : kNames)
      out << name << "\tequ\t" << test_support::OraxEvaluator::NameValue(name) << "\n";
    // The low 16 bits of each value, as the ORAX evaluator keeps them.
    for (const std::string& expression : kept) out << "\tdw\t(" << expression << ")&0FFFFH\n";
  }
  const std::string command =
      "bash '" + assemble + "' '" + asl + "' '" + source + "' '" + binary + "'";
  if (std::system(command.c_str()) != 0) {
    std::cerr << source << " does not assemble\n";
    return false;
  }
  std::ifstream in(binary, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() != 2 * kept.size()) {
    std::cerr << source << ": " << bytes.size() << " bytes for " << kept.size() << " words\n";
    return false;
  }
  bool same = true;
  for (std::size_t i = 0; i < kept.size(); ++i) {
    const unsigned aslValue = static_cast<unsigned char>(bytes[2 * i]) * 256u +
                              static_cast<unsigned char>(bytes[2 * i + 1]);
    if (aslValue != values[i].value) {
      std::cerr << kept[i] << (relaxed ? " (RELAXED ON)" : "") << ": assembled " << aslValue
                << ", ORAX " << values[i].value << "\n";
      same = false;
    }
  }
  std::cout << (relaxed ? "RELAXED ON: " : "RELAXED off: ") << kept.size()
            << " values the same as asl's, " << reported << " expressions reported\n";
  return same;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: asl_expression_values Z8_ASSEMBLE ASSEMBLE_SH WORK_FOLDER\n";
    return 2;
  }
  const std::string asl = argv[1], assemble = argv[2], work = argv[3];
  if (!IsProgram(asl)) {
    std::cerr << asl << " is not a program\n";
    return 1;
  }
  std::system(("mkdir -p '" + work + "'").c_str());
  std::vector<std::string> relaxed = kBoth;
  relaxed.insert(relaxed.end(), kRelaxed.begin(), kRelaxed.end());
  std::vector<std::string> plain = kBoth;
  plain.insert(plain.end(), kNotRelaxed.begin(), kNotRelaxed.end());
  const bool same = Check(asl, assemble, work, plain, false) & Check(asl, assemble, work, relaxed, true);
  return same ? 0 : 1;
}
