#pragma once
// The reader of asl's notation (the Macro Assembler AS, for the Z8): turns
// a source into a Program for the passes, with kAslRules. It reads the
// lines of the source and of the files INCLUDE names, expands MACRO, REPT,
// IRP, IRPC and WHILE into their statements, reads FUNCTION calls in place
// and keeps what the passes need for asl's built-in functions
// (Functions()). What must be known while reading (a REPT count, a WHILE
// condition, an IF around a macro's EXITM) it computes from the constants
// and variables defined so far. A line it cannot read becomes an
// Unreadable statement, which the passes report.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "assembler/asl_expression_reader.h"
#include "assembler/asl_functions.h"
#include "assembler/asl_lines.h"
#include "assembler/asl_macros.h"
#include "assembler/asl_operands.h"
#include "assembler/asl_temporaries.h"
#include "assembler/evaluate.h"
#include "assembler/instruction_table.h"
#include "assembler/program.h"
#include "assembler/source_files.h"
#include "assembler/symbol_table.h"

namespace assembler {

enum class AslWord : std::uint8_t;  // the words a statement is dispatched by

class AslReader final : private AslExpressionOwner, private AslRegisterAliases {
 public:
  /// Reads source, the text of the file fileName, into program (cleared
  /// first). files finds what INCLUDE and BINCLUDE name; without it they
  /// are errors.
  void Read(std::string_view source, std::string_view fileName, SourceFiles* files, Program& program);

  /// asl's built-in functions, for Assemble.
  const FunctionCalls& Functions() const { return calls_; }

 private:
  // Where lines come from: a file, or the body of an expansion.
  struct Frame {
    enum class Kind : std::uint8_t { File, Macro, Repeat, Irp, Irpc, While };
    Kind kind = Kind::File;
    std::string text;
    std::size_t pos = 0;
    int line = 0;              // a file: the line read last; an expansion: the line that opened it
    std::uint16_t file = 0;
    std::string path;          // a file's path, where its INCLUDEs are looked up
    AslBindings bindings;
    std::vector<std::string> items;  // IRP's and IRPC's values, one per round
    std::size_t round = 0;
    std::int64_t rounds = 0;   // REPT
    std::string condition;     // WHILE
    int conditionColumn = 0;
    std::size_t conditions = 0;  // the open condition blocks when it began
  };
  // An open IF (or SWITCH) block as the reader knows it.
  struct Block {
    bool outside = false;  // in a part the reader skips: nothing of it is written
    bool known = true;     // every condition so far had a value while reading
    bool active = false;   // known: the current branch holds
    bool taken = false;    // known: a branch held
    bool sawElse = false;
    std::string selector;  // SWITCH: its expression
    bool cases = false;    // SWITCH: a CASE was read
  };
  // RELAXED, RADIX and CPU, as SAVE keeps them.
  struct Settings {
    AslNumberForms forms;
    Cpu cpu = Cpu::Z8601;
  };
  // SAVE and INCLUDE nest at most so deep.
  static constexpr std::size_t kMaxFramesSaved = 64;
  // SYMTYPE's numbers.
  static constexpr std::int16_t kTypeless = 0, kCodeSegment = 1, kDataSegment = 2, kRegisterSymbol = 128;

  // Lines.
  bool NextLine();
  bool RoundAgain(Frame& frame);
  void PopFrame();
  void Statement();
  void Unreadable(std::string_view why, int column);
  bool Skipping() const;
  bool Uncertain() const;

  // Expressions.
  ExpressionRef Expression(const AslField& field);
  /// The value of ref as known while reading: none when it reads a symbol
  /// without a value yet, or the location counter.
  std::optional<Value> KnownValue(ExpressionRef ref);
  std::optional<std::int64_t> KnownInteger(const AslField& field, std::string_view why);
  const AslFunction* FindFunction(std::string_view name) const override;
  bool ValueText(std::string_view expression, std::string& text) override;
  std::optional<std::int64_t> Inquire(std::string_view function, std::string_view argument) override;
  std::optional<std::string_view> Find(std::string_view name) const override;
  std::optional<std::int64_t> KnownAddress(ExpressionRef ref) override;
  std::optional<std::uint8_t> KnownRp() const override;
  bool IsFunction(std::string_view name) const override { return FindFunction(name) != nullptr; }
  std::string_view SymbolName(std::string_view written) override { return temporaries_.Reference(written); }
  std::optional<std::string_view> AliasedRegister(std::string_view name) const override { return Find(name); }
  void NoteUse(std::string_view name) override;
  std::optional<std::int64_t> LineSymbol(std::string_view name) const override;
  void DefineLabel(const AslField& label);
  void Condition(AslWord word);
  void Expansion(AslWord word);
  bool IsDefined(std::string_view name);
  void Defines(std::string_view name, std::int16_t type = kTypeless);
  std::int64_t SymbolType(std::string_view name);
  void Predefine();
  void DefineProcessorSymbols();

  // Statements (asl_statements.cc).
  bool Directive(std::string_view word);
  void UserMessage(bool error, bool fatal);
  void Assignment(bool redefinable);
  void Instruction();
  void Data(std::uint8_t size);
  bool DataItem(const AslField& item, std::uint8_t size, std::vector<assembler::DataItem>& items);
  void Storage(std::uint8_t size);
  void Charset();
  void Origin(bool relative);
  void PhaseTo();
  void AlignTo();
  void EndSource();
  void Processor();
  void SegmentDirective();
  void AssumeDirective();
  void Relaxed();
  void Radix();
  void IntSyntax();
  void SaveSettings();
  void RestoreSettings();
  void Include();
  void BinaryInclude();
  void Page();
  void Listing();
  void Enumeration(bool next);
  void EnumConf();
  void Expect();
  void OutRadix();
  void Register();
  bool RegisterAlias(std::string_view name, std::string_view value);
  void FunctionDefinition();

  // Conditions (asl_conditions.cc).
  void If(std::optional<bool> fixed);
  void ElseIf();
  void Else();
  void EndIf();
  void Switch();
  void Case();
  void IfDefined(bool wanted);
  void IfUsed(bool wanted);
  void IfBlank(bool wanted);
  void IfExists(bool wanted);
  void CloseBlocksFrom(std::size_t depth);
  void NextBranch(Block& block, ExpressionRef ref);

  // Structures (asl_structures.cc).
  struct StructureField {
    std::string name;
    std::int64_t offset = 0;
  };
  struct StructureType {
    std::string name;
    std::vector<StructureField> fields;
    std::int64_t length = 0;
    bool dots = false;
  };
  struct OpenStructure {
    std::string name;  // empty: a nameless inner structure
    bool isUnion = false;
    bool dots = false;
    std::int64_t offset = 0, length = 0;
    std::vector<StructureField> fields;
    int column = 0;
  };
  /// STRUCT, ENDSTRUCT and the lines of a definition; false for another line.
  bool StructureStatement();
  void StructureMember();
  std::int64_t ReservedItems(std::int64_t itemSize);
  void CloseStructure();
  const StructureType* FindStructure(std::string_view name) const;
  void StructureInstance(const StructureType& type);

  // Macros and repetitions (read_asl.cc).
  bool CollectBody(std::string& body);
  void MacroDefinition();
  bool Expand(const AslMacro& macro);
  void Repeat();
  void Irp(bool characters);
  void While();
  void ExitMacro();
  void Shift();
  bool PushExpansion(Frame&& frame);
  Frame* InnermostExpansion();
  const AslMacro* FindMacro(std::string_view name) const;

  Program* program_ = nullptr;
  SourceFiles* files_ = nullptr;
  std::optional<AslExpressionReader> expressions_;
  std::vector<Frame> frames_;
  std::vector<Block> blocks_;
  std::vector<Settings> saved_;
  std::vector<AslMacro> macros_;
  std::vector<AslFunction> functions_;
  // The names defined so far, in capitals, with what SYMTYPE tells of
  // each: its segment's number (0 none, 1 CODE, 2 DATA, ...), 128 a register.
  std::unordered_map<std::string, std::int16_t> defined_;
  std::unordered_set<std::string> used_;     // the names referenced so far, in capitals
  SymbolTable known_{false};                 // constants and variables known while reading
  Evaluator evaluator_;
  AslFunctionCalls calls_;
  AslNumberForms forms_;
  Cpu cpu_ = Cpu::Z8601;
  std::int16_t segment_ = kCodeSegment;  // SYMTYPE of the labels from here on
  bool cpuSet_ = false;           // a CPU line came before: asl makes no code without one
  std::string cpuName_;
  int outRadix_ = 16;             // OUTRADIX: the radix of \{...} in strings
  std::optional<std::int64_t> rp_ = 0;  // ASSUME RP as known while reading; none: not known
  std::vector<std::pair<std::string, std::string>> aliases_;  // name, register
  AslTemporaries temporaries_;
  AslLine line_;
  std::string raw_, text_, scratch_;
  int lineNumber_ = 0;
  std::size_t expandedLines_ = 0;
  std::size_t expandedBytes_ = 0;  // of the bodies expanded
  std::size_t expansions_ = 0;
  std::int64_t enumNext_ = 0, enumStep_ = 1;
  std::vector<OpenStructure> structures_;       // the definitions open
  std::vector<StructureType> structureTypes_;
  bool dottedStructs_ = false;                  // DOTTEDSTRUCTS ON  // ENUM's next value and ENUMCONF's step  // expansions so far: the suffix of their local labels
  bool ended_ = false;
};

}  // namespace assembler
