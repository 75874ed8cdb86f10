#pragma once

#include "core/NameList.h"

#include <string>
#include <string_view>
#include <vector>

namespace tombreli {

class NameKey;

// Which names of a folder take part, by masks (shell globs, MatchesGlob): a
// name takes part when it matches some include mask, or there is none, and
// no exclude mask. With a key, a name and the masks are matched as their
// keys (NameKey::appendNameKey), so that letter case and composed forms
// count as the names' matching has them; the key must outlive the filter.
class NameFilter
{
public:
    NameFilter() = default; // every name takes part
    NameFilter(std::vector<std::string> includes, std::vector<std::string> excludes,
               const NameKey* key = nullptr);

    bool takesEveryName() const { return m_includes.empty() && m_excludes.empty(); }
    bool takes(std::string_view name) const;
    // The names it takes, in their order; called from two threads at once.
    NameList filter(const NameList& names) const;

private:
    bool matchesAny(const std::vector<std::string>& masks, std::string_view name) const;

    std::vector<std::string> m_includes;
    std::vector<std::string> m_excludes;
    const NameKey* m_key = nullptr;
};

} // namespace tombreli
