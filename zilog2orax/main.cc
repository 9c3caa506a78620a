// Z8_ORAX: translates a Z8 source in the Zilog notation into the ORAX notation.

#include <csignal>
#include <iostream>

#include <unistd.h>

#include "shell/replaced_file.h"

#include "zilog2orax/zorax_program.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // A console whose reader has gone must not end the translation: the
  // failed console writes are dropped and the output file is written whole.
  std::signal(SIGPIPE, SIG_IGN);
  // Ctrl-C and the like leave the previous output as it was, and no
  // temporary file behind.
  shell::RemoveTemporaryFileOnSignals();
  return zilog2orax::RunZ8Orax({argv + 1, static_cast<std::size_t>(argc > 0 ? argc - 1 : 0)},
                               std::cin, std::cout, &std::cerr,
                               {::isatty(STDIN_FILENO) == 1, ::isatty(STDOUT_FILENO) == 1,
                                ::isatty(STDERR_FILENO) == 1});
}
