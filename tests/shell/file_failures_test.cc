// Reads and writes that fail at any point: the run stops, says which file
// failed and why, and reports exit code 4. The files are stdio streams whose
// device gives out after a set number of bytes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "orax2zilog/zilog_dialects.h"
#include "orax2zilog/line_driver.h"
#include "shell/dos_text_file.h"
#include "shell/error_report.h"
#include "zilog2orax/line_driver.h"
#include "zilog2orax/source_dialects.h"

namespace {

// A device that takes (or gives) `limit` bytes, then fails with `error`.
struct Device {
  std::string bytes;      // what was written, or what is there to read
  std::size_t limit = 0;  // bytes that pass before the failure
  std::size_t position = 0;
  int error = ENOSPC;
};

ssize_t WriteToDevice(void* cookie, const char* data, std::size_t size) {
  Device& device = *static_cast<Device*>(cookie);
  const std::size_t room = device.limit - std::min(device.limit, device.bytes.size());
  const std::size_t taken = std::min(room, size);
  device.bytes.append(data, taken);
  if (taken < size) {
    errno = device.error;
    return static_cast<ssize_t>(taken);  // a short count: stdio marks the stream failed
  }
  return static_cast<ssize_t>(size);
}

ssize_t ReadFromDevice(void* cookie, char* data, std::size_t size) {
  Device& device = *static_cast<Device*>(cookie);
  if (device.position >= device.limit) {
    errno = device.error;
    return -1;
  }
  const std::size_t given =
      std::min({size, device.limit - device.position, device.bytes.size() - device.position});
  std::memcpy(data, device.bytes.data() + device.position, given);
  device.position += given;
  return static_cast<ssize_t>(given);
}

std::FILE* OpenDevice(Device& device, const char* mode) {
  cookie_io_functions_t functions{};
  functions.write = WriteToDevice;
  functions.read = ReadFromDevice;
  std::FILE* file = fopencookie(&device, mode, functions);
  if (file != nullptr) std::setvbuf(file, nullptr, _IONBF, 0);
  return file;
}

// A source whose translation is longer than the writer's buffer, so that a
// device can give out in the middle of the run as well as at its end.
std::string OraxSource(int lines) {
  std::string source;
  for (int i = 0; i < lines; ++i) source += "LOOP" + std::to_string(i) + ": MOVE.8 #16'FF,R5 ; copy\r\n";
  return source;
}

struct WriteRun {
  std::string console;
  long lineCount = 0;
  int exitCode = 0;
  bool writerFailed = false;
};

WriteRun TranslateOraxTo(Device& device, std::string_view source) {
  WriteRun run;
  std::ostringstream console;
  {
    shell::RunOptions options;
    options.progressMarks = true;  // the failure ends the line of the marks
    shell::ErrorReport errors(shell::Notation::Orax, console);
    std::FILE* file = OpenDevice(device, "w");
    shell::LineWriter out(file, "OUT.Z8", errors);
    shell::LineReader input(source);
    orax2zilog::OraxToZilog tr(options, errors, out, orax2zilog::ZilogDialectOf(options));
    orax2zilog::TranslateFile(tr, input);
    out.Close();
    run.lineCount = errors.lineCount;
    run.exitCode = errors.ExitCode();
    run.writerFailed = out.Failed();
  }
  run.console = console.str();
  return run;
}

TEST(FileFailures, AWriteThatFailsAtAnyByteStopsTheRun) {
  const std::string source = OraxSource(3);
  Device whole;
  whole.limit = std::string::npos;
  ASSERT_EQ(0, TranslateOraxTo(whole, source).exitCode);
  const std::string expected = whole.bytes;
  ASSERT_FALSE(expected.empty());
  const std::string message = "Cannot write OUT.Z8: " + std::string(std::strerror(ENOSPC)) + "\n";
  for (std::size_t limit = 0; limit < expected.size(); ++limit) {
    SCOPED_TRACE(limit);
    Device device;
    device.limit = limit;
    const WriteRun run = TranslateOraxTo(device, source);
    EXPECT_EQ(4, run.exitCode);
    EXPECT_TRUE(run.writerFailed);
    EXPECT_EQ(expected.substr(0, limit), device.bytes);
    EXPECT_EQ(message, run.console);  // said once
  }
}

TEST(FileFailures, AWriteFailureInTheMiddleStopsReadingTheSource) {
  const std::string source = OraxSource(20000);  // about 900 KB of output
  Device device;
  device.limit = 100000;
  device.error = EIO;
  const WriteRun run = TranslateOraxTo(device, source);
  EXPECT_EQ(4, run.exitCode);
  EXPECT_LT(run.lineCount, 5000);  // the run stopped soon after the failure
  EXPECT_TRUE(run.console.ends_with("\nCannot write OUT.Z8: " + std::string(std::strerror(EIO)) +
                                    "\n"))
      << run.console;
}

TEST(FileFailures, AReadThatFailsStopsTheRunWithoutTheCutLine) {
  const std::string source = "\tLD R1,R2\r\n\tLD R3,R4\r\n\tLD R5,R6\r\n";
  for (const std::size_t limit : {std::size_t{0}, std::size_t{5}, std::size_t{11}, std::size_t{15}}) {
    SCOPED_TRACE(limit);
    Device device;
    device.bytes = source;
    device.limit = limit;
    device.error = EIO;
    std::ostringstream console;
    std::string output;
    shell::RunOptions options;
    shell::ErrorReport errors(shell::Notation::Zilog, console);
    std::FILE* file = OpenDevice(device, "r");
    shell::LineReader input(file, "IN.Z8", errors);
    {
      shell::LineWriter out(&output);
      zilog2orax::ZilogToOrax tr(options, errors, out, zilog2orax::SourceDialectOf(options));
      zilog2orax::TranslateFile(tr, input);
    }
    input.Close();
    EXPECT_EQ(4, errors.ExitCode());
    EXPECT_EQ("Cannot read IN.Z8: " + std::string(std::strerror(EIO)) + "\n", console.str());
    // Only whole lines read before the failure are translated.
    const std::size_t complete = limit / 11;
    EXPECT_EQ(static_cast<long>(complete), errors.lineCount - (limit % 11 ? 1 : 0));
    const std::size_t translated = std::count(output.begin(), output.end(), '\n') - 2;
    EXPECT_EQ(complete, translated);
  }
}

}  // namespace
