/*
 * Decides which names pass a set of include and exclude glob masks. When a NameKey is given, both
 * the masks and each name are compared in keyed form. The constructor keys the masks once, and
 * takes() keys each name into a per-thread buffer. filter() copies a list, keeping only the names
 * that takes() accepts.
 */
#include "core/NameFilter.h"

#include "core/GlobMask.h"
#include "core/NameKey.h"

#include <algorithm>

namespace tombreli {

NameFilter::NameFilter(std::vector<std::string> includes, std::vector<std::string> excludes,
                       const NameKey* key)
    : m_includes(std::move(includes))
    , m_excludes(std::move(excludes))
    , m_key(key)
{
    if (m_key != nullptr) {
        // The masks' keys once, rather than at every name.
        for (std::vector<std::string>* masks : {&m_includes, &m_excludes}) {
            for (std::string& mask : *masks) {
                std::string keyed;
                m_key->appendNameKey(mask, keyed);
                mask = std::move(keyed);
            }
        }
    }
}

bool NameFilter::matchesAny(const std::vector<std::string>& masks, std::string_view name) const
{
    return std::any_of(masks.begin(), masks.end(),
                       [&](const std::string& mask) { return matchesGlob(name, mask); });
}

bool NameFilter::takes(std::string_view name) const
{
    // When takesEveryName() holds, no name is keyed or matched at all.
    if (takesEveryName()) {
        return true;
    }
    if (m_key != nullptr) {
        // One buffer a thread: a million names need no million allocations.
        thread_local std::string keyed;
        keyed.clear();
        m_key->appendNameKey(name, keyed);
        name = keyed;
    }
    // With no includes, every name counts as included, and an exclude always wins. For example,
    // with includes {"*.txt"} and excludes {"a*"}, "a.txt" is refused and "b.txt" is taken.
    return (m_includes.empty() || matchesAny(m_includes, name)) && !matchesAny(m_excludes, name);
}

NameList NameFilter::filter(const NameList& names) const
{
    if (takesEveryName()) {
        return names;
    }
    NameList taken;
    // The input's count and byte total are upper bounds for what the filtered list can hold.
    taken.reserve(names.size(), names.byteCount());
    for (const std::string_view name : names) {
        if (takes(name)) {
            taken.push_back(name);
        }
    }
    return taken;
}

} // namespace tombreli
