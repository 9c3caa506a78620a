/*
 * Both functions walk the list in its own order, so the first matching entry wins.
 */
#include "shell/dialect_list.h"

#include "shell/text.h"

namespace shell {

const DialectInfo* FindDialectInfo(std::span<const DialectInfo> list, std::string_view name) {
  for (const DialectInfo& info : list) {
    // Unequal lengths rule a match out first, which keeps both indexes in range and stops a prefix
    // from matching.
    bool same = info.name.size() == name.size();
    for (std::size_t i = 0; same && i < name.size(); ++i)
      same = ToUpper(info.name[i]) == ToUpper(name[i]);
    if (same) return &info;
  }
  return nullptr;
}

void AppendDialectNames(std::span<const DialectInfo> list, std::string& to) {
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i > 0) to.append(i + 1 == list.size() ? " or " : ", ");
    to.append(list[i].name);
  }
}

}  // namespace shell
