#pragma once
// The loop both source generators share: every 40th line opens a routine
// with a label, the others cycle through the body lines; DOS line ends,
// written in pieces of about 1 MB.

#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace bench {

inline void WriteSource(long lines, std::span<const char* const> body,
                        std::string_view routineLabelTail) {
  std::string out;
  out.reserve(1 << 20);
  for (long i = 0; i < lines; ++i) {
    if (i % 40 == 0) {
      out += "ROUTINE";
      out += std::to_string(i / 40);
      out += routineLabelTail;
    } else {
      out += body[static_cast<std::size_t>(i) % body.size()];
    }
    out += "\r\n";
    if (out.size() > (1u << 20) - 512) {
      std::fwrite(out.data(), 1, out.size(), stdout);
      out.clear();
    }
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
}

}  // namespace bench
