#pragma once
// Splits the bytes a translator wrote into its lines.

#include <string>
#include <vector>

namespace test_support {

/// The lines of bytes without their CR LF; text behind the last line end is
/// marked "<no line end>" so that a missing line end shows in a failure.
inline std::vector<std::string> SplitCrLf(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  for (std::size_t end; (end = bytes.find("\r\n", begin)) != std::string::npos; begin = end + 2)
    lines.push_back(bytes.substr(begin, end - begin));
  if (begin < bytes.size()) lines.push_back(bytes.substr(begin) + "<no line end>");
  return lines;
}

}  // namespace test_support
