#pragma once
// The dialects a program knows. Each translator lists its dialect
// descriptors once; the shell takes their names from that list for
// --dialect, its messages and --help, and the translator finds the
// descriptor the run names in the same list.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <span>
#include <string>
#include <string_view>

namespace shell {

/// What the command line knows of a dialect.
struct DialectInfo {
  std::string_view name;         // as --dialect takes it, in any letter case
  std::string_view description;  // one line of --help
};

/// The entry of list that name names in any letter case; nullptr when none does.
const DialectInfo* FindDialectInfo(std::span<const DialectInfo> list, std::string_view name);

/// Appends the names of the list to the text, as "zilog or asl" (for messages).
void AppendDialectNames(std::span<const DialectInfo> list, std::string& to);

/// The infos of a list of descriptors, each of which holds its own as info.
template <typename Descriptor, std::size_t N>
constexpr std::array<DialectInfo, N> DialectInfosOf(const std::array<const Descriptor*, N>& list) {
  std::array<DialectInfo, N> infos{};
  for (std::size_t i = 0; i < N; ++i) infos[i] = list[i]->info;
  return infos;
}

/// The descriptor of list that the run names: the first for an empty name
/// (the default). The shell hands only names from the list, so another name
/// is a fault of the program, which stops it.
template <typename Descriptor, std::size_t N>
const Descriptor& DialectNamed(const std::array<const Descriptor*, N>& list, std::string_view name) {
  static_assert(N > 0, "a program knows at least one dialect");
  if (name.empty()) return *list.front();
  for (const Descriptor* descriptor : list)
    if (descriptor->info.name == name) return *descriptor;
  std::abort();
}

}  // namespace shell
