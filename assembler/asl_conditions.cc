// asl's conditions, a part of AslReader (read_asl.h): IF, ELSEIF, ELSE,
// ENDIF, the IFDEF family and SWITCH/CASE. Each IF is written for the
// passes; a branch the reader knows not to hold is not read at all, so
// that its macros, EXITMs and lines that could not be read have no
// effect, as in asl.

#include "assembler/read_asl.h"

namespace assembler {

void AslReader::If(std::optional<bool> fixed) {
  Block block;
  if (Skipping()) {
    block.outside = true;
    blocks_.push_back(block);
    return;
  }
  ExpressionRef ref;
  if (fixed) {
    ref = program_->Expressions().Number(*fixed ? 1 : 0, line_.operation.column);
  } else {
    if (line_.operands.Empty()) Unreadable("condition missing", line_.operation.column);
    ref = line_.operands.Empty() ? ExpressionRef{} : Expression(line_.operands);
    if (ref.Empty()) ref = program_->Expressions().Number(0, line_.operation.column);
  }
  program_->AddIf(lineNumber_, ref, line_.operation.column);
  const std::optional<Value> value = KnownValue(ref);
  const Converted integer = value ? IntegerOf(*value) : Converted{0, ValueError::NoValue};
  block.known = integer.ok();
  block.active = block.taken = integer.ok() && integer.integer != 0;
  blocks_.push_back(block);
}

void AslReader::ElseIf() {
  if (line_.operands.Empty()) return Else();  // ELSEIF alone is ELSE
  if (blocks_.empty()) return Unreadable("ELSEIF without IF", line_.operation.column);
  if (blocks_.back().outside) return;
  if (blocks_.back().sawElse) return Unreadable("ELSEIF behind ELSE", line_.operation.column);
  const ExpressionRef ref = Expression(line_.operands);
  program_->AddElseIf(lineNumber_, ref, line_.operation.column);
  Block& block = blocks_.back();
  NextBranch(block, ref);
}

// A further branch (ELSEIF, CASE) of a block known so far, by its
// condition: it holds when none before it did and its value is known and
// not 0; a condition not known makes the block not known.
void AslReader::NextBranch(Block& block, ExpressionRef ref) {
  if (!block.known) return;
  if (block.taken) {
    block.active = false;
    return;
  }
  const std::optional<Value> value = KnownValue(ref);
  const Converted integer = value ? IntegerOf(*value) : Converted{0, ValueError::NoValue};
  block.known = integer.ok();
  block.active = block.taken = integer.ok() && integer.integer != 0;
}

void AslReader::Else() {
  if (blocks_.empty()) return Unreadable("ELSE without IF", line_.operation.column);
  if (blocks_.back().sawElse && !blocks_.back().outside) {
    // A second ELSE: the passes report it, whichever branch holds.
    program_->AddElse(lineNumber_, line_.operation.column);
    return;
  }
  Block& block = blocks_.back();
  block.sawElse = true;
  if (block.outside) return;
  if (!block.selector.empty() && !block.cases) {
    // ELSECASE with no CASE before it: the block holds.
    block.cases = true;
    program_->AddIf(lineNumber_, program_->Expressions().Number(1), line_.operation.column);
    block.active = block.taken = true;
    return;
  }
  program_->AddElse(lineNumber_, line_.operation.column);
  if (block.known) {
    block.active = !block.taken;
    block.taken = true;
  }
}

void AslReader::EndIf() {
  if (blocks_.empty()) return Unreadable("ENDIF without IF", line_.operation.column);
  if (!line_.operands.Empty() && !Skipping()) Unreadable("ENDIF takes no operand", line_.operands.column);
  const Block block = std::move(blocks_.back());
  blocks_.pop_back();
  if (block.outside || (!block.selector.empty() && !block.cases)) return;
  program_->AddEndIf(lineNumber_, line_.operation.column);
}

void AslReader::Switch() {
  Block block;
  block.outside = Skipping();
  block.selector = line_.operands.Empty() ? std::string("0") : std::string(line_.operands.text);
  if (!block.outside && line_.operands.Empty()) Unreadable("expression missing", line_.operation.column);
  block.active = false;
  blocks_.push_back(std::move(block));
}

// CASE a, b: the SWITCH's value is one of them; the first CASE opens the
// block, the others go on as ELSEIF.
void AslReader::Case() {
  if (blocks_.empty() || blocks_.back().selector.empty() || blocks_.back().sawElse)
    return Unreadable("CASE without SWITCH", line_.operation.column);
  if (blocks_.back().outside) return;
  scratch_.clear();
  for (const AslField& value : line_.arguments) {
    if (!scratch_.empty()) scratch_.append("||");
    scratch_.append("((").append(blocks_.back().selector).append(")=(").append(value.text).append("))");
  }
  if (scratch_.empty()) scratch_.push_back('0');  // CASE alone: never
  const std::string condition = scratch_;
  AslReadError error;
  ExpressionRef ref = expressions_->Read(condition, line_.operands.column, forms_, error);
  if (error.Failed()) {
    Unreadable(error.why, line_.operands.column);
    ref = program_->Expressions().Number(0);
  }
  Block& block = blocks_.back();
  if (!block.cases) {
    block.cases = true;
    program_->AddIf(lineNumber_, ref, line_.operation.column);
  } else {
    program_->AddElseIf(lineNumber_, ref, line_.operation.column);
  }
  NextBranch(block, ref);
}

void AslReader::IfDefined(bool wanted) {
  if (line_.arguments.size() != 1 && !Skipping()) Unreadable("one symbol name expected", line_.operation.column);
  // An expression holds when every name in it is defined: IFDEF 5 and IFDEF
  // x+1 (x defined) hold, IFDEF x+y (y not defined) does not.
  const std::string_view text = line_.operands.text;
  bool defined = true;
  for (std::size_t i = 0; i < text.size();) {
    const bool start = IsAslSymbolName(text.substr(i, 1)) && (i == 0 || !IsAslSymbolName(text.substr(i - 1, 2)));
    if (!start) {
      ++i;
      continue;
    }
    std::size_t end = i + 1;
    while (end < text.size() && IsAslSymbolName(text.substr(i, end + 1 - i))) ++end;
    defined = defined && IsDefined(text.substr(i, end - i));
    i = end;
  }
  If(defined == wanted);
}

// IFUSED and IFNUSED: whether the symbol has been referenced in an
// expression read so far.
void AslReader::IfUsed(bool wanted) {
  if (line_.arguments.size() != 1 && !Skipping()) Unreadable("one symbol name expected", line_.operation.column);
  const std::string_view name = line_.arguments.empty() ? std::string_view{} : line_.arguments[0].text;
  If((used_.count(Capitals(temporaries_.Reference(name))) != 0) == wanted);
}

// IFB and IFNB look at the first argument only: IFB ,b holds.
void AslReader::IfBlank(bool wanted) { If((line_.arguments.empty() || line_.arguments[0].Empty()) == wanted); }

void AslReader::IfExists(bool wanted) {
  std::string_view name = line_.operands.text;
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'') && name.back() == name.front())
    name = name.substr(1, name.size() - 2);
  bool exists = false;
  if (files_ != nullptr && !name.empty()) {
    std::string path;
    exists = files_->Read(name, frames_.back().path, path).has_value();
    if (!exists && name.find('.') == std::string_view::npos)
      exists = files_->Read(std::string(name) + ".inc", frames_.back().path, path).has_value();
  }
  If(exists == wanted);
}

// Closes the blocks an expansion opened and left open.
void AslReader::CloseBlocksFrom(std::size_t depth) {
  while (blocks_.size() > depth) {
    const Block& block = blocks_.back();
    if (!block.outside && (block.selector.empty() || block.cases)) program_->AddEndIf(lineNumber_);
    blocks_.pop_back();
  }
}

}  // namespace assembler
