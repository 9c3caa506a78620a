// with_terminal [--output] TYPED PROGRAM [ARGUMENT...]
//
// Runs PROGRAM with a terminal as its standard input, and with --output as
// its standard output too, so that the end-to-end cases can see what a
// person at a terminal sees. The bytes of the file TYPED are typed into the
// terminal, then Ctrl-D ends the input. The terminal neither echoes what is
// typed nor changes line ends; what the program writes to it is copied to
// standard output unchanged. Standard error stays as it is. Exits with the
// program's exit code.

#include <fcntl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

bool WriteAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written <= 0) return false;
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

int Fail(const char* what) {
  std::perror(what);
  return 125;
}

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const bool output = argc > 1 && std::string_view(argv[1]) == "--output";
  if (output) ++first;
  if (argc - first < 2) {
    std::fputs("usage: with_terminal [--output] TYPED PROGRAM [ARGUMENT...]\n", stderr);
    return 125;
  }
  std::ifstream typedFile(argv[first], std::ios::binary);
  if (!typedFile) return Fail(argv[first]);
  std::string typed{std::istreambuf_iterator<char>(typedFile), std::istreambuf_iterator<char>()};

  const int master = ::posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || ::grantpt(master) != 0 || ::unlockpt(master) != 0) return Fail("pty");
  const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY);
  if (terminal < 0) return Fail("pty");
  termios settings{};
  if (::tcgetattr(terminal, &settings) != 0) return Fail("tcgetattr");
  settings.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ISIG | IEXTEN);
  settings.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON);
  settings.c_oflag &= ~static_cast<tcflag_t>(OPOST);
  if (::tcsetattr(terminal, TCSANOW, &settings) != 0) return Fail("tcsetattr");

  const pid_t child = ::fork();
  if (child < 0) return Fail("fork");
  if (child == 0) {
    ::close(master);
    ::dup2(terminal, STDIN_FILENO);
    if (output) ::dup2(terminal, STDOUT_FILENO);
    ::close(terminal);
    ::execv(argv[first + 1], argv + first + 1);
    std::perror(argv[first + 1]);
    ::_exit(127);
  }
  ::close(terminal);
  // A line is handed to the program when it ends; Ctrl-D at the start of a
  // line is the end of the input (a second one ends an unfinished line first).
  const char endOfInput = static_cast<char>(settings.c_cc[VEOF]);
  if (!typed.empty() && typed.back() != '\n') typed += endOfInput;
  typed += endOfInput;
  WriteAll(master, typed);
  // What the program writes, up to the moment its side of the terminal closes.
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    if (output) WriteAll(STDOUT_FILENO, std::string_view(buffer, static_cast<std::size_t>(got)));
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return Fail("waitpid");
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
