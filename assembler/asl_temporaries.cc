/*
 * Turns the short-lived label names of a source into the distinct names they are stored by, using
 * counters that definitions move on. Reference reads the counters and Define advances them, so
 * both must be called in source order for a name to reach the right symbol. Reset starts the
 * counting again.
 */
#include "assembler/asl_temporaries.h"

#include "assembler/asl_lines.h"

namespace assembler {

namespace {

bool Nameless(std::string_view written) { return written == "-" || written == "+" || written == "/"; }
bool Named(std::string_view written) { return written.size() > 2 && written.substr(0, 2) == "$$"; }
bool Composed(std::string_view written) { return written.size() > 1 && written[0] == '.'; }

// prefix, then the number n in decimal, into out.
void NumberedName(std::string_view prefix, std::int64_t n, std::string& out) {
  out.assign(prefix);
  out += std::to_string(n);
}

}  // namespace

void AslTemporaries::Reset() {
  last_.clear();
  areas_ = backward_ = forward_ = 0;
}

bool AslTemporaries::CanDefine(std::string_view written) { return Nameless(written) || CanAssign(written); }

bool AslTemporaries::CanAssign(std::string_view written) {
  return IsAslSymbolName(Named(written) ? written.substr(2) : written);
}

bool AslTemporaries::IsNamelessReference(std::string_view text) {
  if (text.empty() || text.size() > 3 || (text[0] != '-' && text[0] != '+')) return false;
  return text.find_first_not_of(text[0]) == std::string_view::npos;
}

std::string_view AslTemporaries::Reference(std::string_view written) {
  if (IsNamelessReference(written)) {
    const auto signs = static_cast<std::int64_t>(written.size());
    // backward_ is the next number to give out: after two - labels it is 2, so - means __back1 and
    // -- means __back0.
    if (written[0] == '-') {
      NumberedName("__back", backward_ - signs, reference_);
    } else {
      // forward_ is the number the next + label will get, so + is that one and ++ the one after.
      NumberedName("__forw", forward_ + signs - 1, reference_);
    }
    return reference_;
  }
  if (Named(written)) {
    NumberedName(written.substr(2), areas_, reference_);
    return reference_;
  }
  if (Composed(written) && !last_.empty()) {
    reference_.assign(last_).append(written);
    return reference_;
  }
  return written;
}

std::span<const std::string> AslTemporaries::Define(std::string_view written) {
  std::size_t count = 0;
  if (Nameless(written)) {
    if (written != "+") NumberedName("__back", backward_++, defined_[count++]);
    if (written != "-") NumberedName("__forw", forward_++, defined_[count++]);
  } else if (Named(written) || Composed(written)) {
    defined_[count++].assign(Reference(written));
  } else {
    defined_[count++].assign(written);
    last_.assign(written);
    // Behind the first normal label $$loop is loop1, behind the second loop2.
    ++areas_;
  }
  return {defined_.data(), count};
}

}  // namespace assembler
