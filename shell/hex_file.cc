/*
 * Writes the generated HEX text to the file the user named, or reports one reason why not. The
 * string reason steers the flow: the code check's failure, Refusal, or a failed create, write or
 * commit fills it, and empty means success. Refusals raise the exit code to kUsageFailure, file
 * failures to kFileFailure.
 */
#include "shell/hex_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "shell/file_names.h"
#include "shell/replaced_file.h"

namespace shell {
namespace {

// True when the file is missing, empty, or begins as an Intel HEX file
// does: one of ours to replace.
bool ReplaceableHex(const std::string& name) {
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (file == nullptr) return true;
  const int first = std::fgetc(file);
  std::fclose(file);
  return first == EOF || first == ':';
}

// Why the HEX file may not be written; empty when it may.
std::string Refusal(const CommandText& command, const OpenedFiles& files) {
  const std::string& name = command.options.hexFile;
  if (NamesStandardOutput(name)) return "--hex needs the name of a file";
  const FileIdentity hex = IdentityOf(name);
  // A file that does not exist yet has no known identity, so it matches neither.
  if (hex.SameAs(IdentityOf(files.inputName)) || hex.SameAs(files.outputIdentity))
    return "not written: it is a file of the run";
  if (!command.options.force && !ReplaceableHex(name))
    return "not replaced: it is no Intel HEX file (-f replaces it)";
  return {};
}

}  // namespace

void WriteHexOutput(const CommandText& command, const CodeCheckResult& check,
                    const OpenedFiles& files, const Dialogue& dialogue, int& exitCode) {
  const std::string& name = command.options.hexFile;
  std::string reason = check.hexFailure.empty() ? Refusal(command, files) : "not written: " + check.hexFailure;
  if (reason.empty()) {
    ReplacedFile hex;
    std::FILE* file = hex.Create(name);
    if (file == nullptr) {
      reason = std::string("cannot create: ") + std::strerror(errno);
    } else {
      const bool written = std::fwrite(check.hexText.data(), 1, check.hexText.size(), file) ==
                           check.hexText.size();
      // Saved here because fclose may change errno before a short write is reported.
      const int error = errno;
      // fclose comes first in the test, so the file is closed even after a short write; it also
      // flushes, so a full disk may show only here.
      if (std::fclose(file) != 0 || !written) {
        reason = std::string("cannot write: ") + std::strerror(written ? errno : error);
      } else if (!hex.Commit(!command.options.noBackup, reason)) {
        reason = "cannot replace: " + reason;
      }
    }
    if (reason.empty()) return;
    // max keeps a higher code set by an earlier step.
    exitCode = std::max(exitCode, kFileFailure);
  } else {
    exitCode = std::max(exitCode, kUsageFailure);
  }
  dialogue.errors << name << ": error: " << reason << '\n';
}

}  // namespace shell
