// asl's STRUCT and UNION, a part of AslReader (read_asl.h): a definition
// makes constants of its fields' offsets (rec_a, rec_len; rec.a with DOTS
// or DOTTEDSTRUCTS ON) and no code; an instance (x rec, x rec [3])
// reserves the structure's length and makes x_a for each field.

#include <string>

#include "assembler/read_asl.h"

namespace assembler {

namespace {

constexpr std::string_view kStructWords[] = {"STRUCT", "STRUC", "UNION"};
constexpr std::string_view kEndWords[] = {"ENDSTRUCT", "ENDSTRUC", "ENDS", "ENDUNION"};

// Words are compared through SameWord, like the structure names further down.
bool IsOneOf(std::string_view word, std::span<const std::string_view> words) {
  for (const std::string_view w : words)
    if (SameWord(w, word)) return true;
  return false;
}

struct DataWord {
  std::string_view word;
  std::int64_t size;
};
constexpr DataWord kDataWords[] = {{"DB", 1}, {"DW", 2}, {"DD", 4}, {"DQ", 8}, {"DT", 10}};

}  // namespace

// Tells the caller whether the line belonged to a structure. Outside a definition only the opening
// and closing words do; inside one every line does, even one reported as unreadable.
bool AslReader::StructureStatement() {
  const std::string_view word = line_.operation.text;
  if (IsOneOf(word, kStructWords)) {
    OpenStructure structure;
    structure.name.assign(line_.label.text);
    structure.isUnion = SameWord(word, "UNION");
    structure.dots = dottedStructs_ || SameWord(line_.operands.text, "DOTS");
    structure.column = line_.operation.column;
    // A definition without a name is allowed only inside another one, where CloseStructure adds
    // its fields to the outer structure without a prefix.
    if (structure.name.empty() && structures_.empty()) {
      Unreadable("structure without a name", line_.operation.column);
      return true;
    }
    structures_.push_back(std::move(structure));
    return true;
  }
  if (IsOneOf(word, kEndWords)) {
    if (structures_.empty()) {
      Unreadable("ENDSTRUCT without STRUCT", line_.operation.column);
      return true;
    }
    // The name may stand in front of the closing word or behind it; without one the innermost
    // definition is closed. A name that differs is reported and leaves the definition open.
    const std::string_view named = !line_.label.Empty() ? line_.label.text : line_.operands.text;
    if (!named.empty() && !SameWord(named, structures_.back().name)) {
      Unreadable("ENDSTRUCT of another structure", line_.operation.column);
      return true;
    }
    CloseStructure();
    return true;
  }
  if (structures_.empty()) return false;
  StructureMember();
  return true;
}

// A line inside a definition: a field (data with ? only, DS, a nested
// structure's instance), ALIGN, or a label alone.
void AslReader::StructureMember() {
  OpenStructure& structure = structures_.back();
  const std::string_view word = line_.operation.text;
  std::int64_t size = -1;
  if (word.empty()) {
    size = 0;
  } else if (SameWord(word, "DS")) {
    const std::optional<std::int64_t> count = KnownInteger(line_.operands, "DS count not known");
    if (!count) return;
    size = *count;
  } else if (SameWord(word, "ALIGN")) {
    const std::optional<std::int64_t> multiple = KnownInteger(line_.operands, "ALIGN not known");
    if (!multiple || *multiple <= 0) return Unreadable("alignment must be positive", line_.operands.column);
    // At offset 5, ALIGN 4 finds a remainder of 1 and adds 3, so the next field starts at 8.
    if (structure.offset % *multiple != 0) structure.offset += *multiple - structure.offset % *multiple;
    return;
  } else if (const StructureType* type = FindStructure(word)) {
    // An instance inside a definition copies the fields of its type, moved by the current offset:
    // with p at offset 4, the type's x at 0 and y at 2 become p_x = 4 and p_y = 6.
    const std::string prefix = std::string(line_.label.text) + (structure.dots ? "." : "_");
    for (const StructureField& field : type->fields) structure.fields.push_back({prefix + field.name, structure.offset + field.offset});
    structure.fields.push_back({prefix + "len", type->length});
    size = type->length;
  } else {
    for (const DataWord& data : kDataWords)
      if (SameWord(data.word, word)) size = ReservedItems(data.size);
    if (size < 0) return Unreadable("code in a structure", line_.operation.column);
  }
  // A nested instance is left out since its fields were added above; any other label names the
  // offset before this line's size is added.
  if (!line_.label.Empty() && !FindStructure(word)) structure.fields.push_back({std::string(line_.label.text), structure.offset});
  // A union's offset does not move behind a field, so only the longest one counts: DB ? beside DD
  // ? gives a length of 4.
  if (structure.isUnion) {
    structure.length = std::max(structure.length, size);
  } else {
    structure.offset += size;
    structure.length = structure.offset;
  }
}

// The bytes a data line in a definition reserves: ? and n DUP (?) only; -1
// for a value, which a definition may not hold.
std::int64_t AslReader::ReservedItems(std::int64_t itemSize) {
  std::int64_t count = 0;
  for (const AslField& item : line_.arguments) {
    if (item.text == "?") {
      ++count;
      continue;
    }
    // The position found in the capitals is used on the text as written, so Capitals must keep the
    // length. The 4 skips the blank and DUP: 3 DUP (?) under DW counts 3 and reserves 6 bytes.
    const std::size_t dup = Capitals(item.text).find(" DUP");
    const AslField rest = dup == std::string::npos ? AslField{} : Trimmed({item.text.substr(dup + 4), 0});
    if (dup == std::string::npos || (rest.text != "(?)" && rest.text != "?")) return -1;
    const std::optional<std::int64_t> n = KnownInteger(Trimmed({item.text.substr(0, dup), item.column}), "DUP count not known");
    if (!n) return -1;
    count += *n;
  }
  return count * itemSize;
}

// ENDSTRUCT: the outermost definition makes its constants and its type; a
// nested one hands its fields to the one around it.
void AslReader::CloseStructure() {
  OpenStructure structure = std::move(structures_.back());
  // Taken off the stack first, so that back() below is the definition around it.
  structures_.pop_back();
  if (!structures_.empty()) {
    OpenStructure& outer = structures_.back();
    const std::string prefix = structure.name.empty() ? std::string() : structure.name + (outer.dots ? "." : "_");
    // Offsets inside a nested definition start at 0 and are moved here: with the outer offset at
    // 2, field b at 1 of sub becomes sub_b = 3.
    for (const StructureField& field : structure.fields) outer.fields.push_back({prefix + field.name, outer.offset + field.offset});
    if (!structure.name.empty()) outer.fields.push_back({prefix + "len", structure.length});
    if (outer.isUnion) {
      outer.length = std::max(outer.length, structure.length);
    } else {
      outer.offset += structure.length;
      outer.length = outer.offset;
    }
    return;
  }
  const std::string prefix = structure.name + (structure.dots ? "." : "_");
  ExpressionPool& pool = program_->Expressions();
  for (const StructureField& field : structure.fields)
    program_->AddAssignment(lineNumber_, prefix + field.name, pool.Number(field.offset), false, structure.column);
  program_->AddAssignment(lineNumber_, prefix + "len", pool.Number(structure.length), false, structure.column);
  Defines(prefix + "len");
  StructureType type;
  type.name = structure.name;
  type.fields = std::move(structure.fields);
  type.length = structure.length;
  type.dots = structure.dots;
  // The type becomes known only when the outermost definition closes, so a definition cannot hold
  // an instance of itself. Nested definitions leave no type behind.
  structureTypes_.push_back(std::move(type));
}

const AslReader::StructureType* AslReader::FindStructure(std::string_view name) const {
  for (const StructureType& type : structureTypes_)
    if (SameWord(type.name, name)) return &type;
  return nullptr;
}

// x rec, x rec [n]: a label, its fields' names, and the length reserved.
void AslReader::StructureInstance(const StructureType& type) {
  if (line_.label.Empty()) return Unreadable("instance without a name", line_.operation.column);
  std::int64_t count = 1;
  const std::string_view operands = line_.operands.text;
  if (!operands.empty()) {
    // One character cannot be both brackets, so past this test the text has at least two and the
    // size less 2 cannot wrap.
    if (operands.front() != '[' || operands.back() != ']') return Unreadable("[count] expected", line_.operands.column);
    const std::optional<std::int64_t> n =
        KnownInteger({operands.substr(1, operands.size() - 2), line_.operands.column + 1}, "count not known");
    if (!n || *n < 0) return;
    count = *n;
  }
  ExpressionPool& pool = program_->Expressions();
  const std::string prefix = std::string(line_.label.text) + (type.dots ? "." : "_");
  // Each field is the label plus its offset, left as an expression because the label's address is
  // settled only by the passes. With [n] the names address the first element.
  for (const StructureField& field : type.fields)
    program_->AddAssignment(lineNumber_, prefix + field.name, pool.SymbolPlus(line_.label.text, field.offset), false,
                            line_.label.column);
  // A type of length 5 with [3] reserves 15 bytes; a count of 0 makes the names and reserves none.
  program_->AddStorage(lineNumber_, pool.Number(type.length * count), 1, line_.operation.column);
}

}  // namespace assembler
