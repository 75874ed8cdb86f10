#include "platform/windows/AsciiSortKeys.h"

#include "platform/windows/SystemSortKey.h"

#include <algorithm>
#include <string>

namespace tombreli {

namespace {

// Every string of three characters of `alphabet` once, each overlapping the
// next by two (a de Bruijn sequence, laid out flat): one key of it checks
// every pair and every run of three at once.
std::wstring EveryRunOfThree(const std::wstring& alphabet)
{
    constexpr int Order = 3;
    const int letters = static_cast<int>(alphabet.size());
    std::wstring runs;
    if (letters == 0) {
        return runs;
    }
    std::array<int, Order + 1> a{};
    // The standard recursive construction from Lyndon words.
    const auto extend = [&](const auto& self, int t, int p) -> void {
        if (t > Order) {
            if (Order % p == 0) {
                for (int i = 1; i <= p; ++i) {
                    runs += alphabet[a[i]];
                }
            }
            return;
        }
        a[t] = a[t - p];
        self(self, t + 1, p);
        for (int j = a[t - p] + 1; j < letters; ++j) {
            a[t] = j;
            self(self, t + 1, t);
        }
    };
    extend(extend, 1, 1);
    // The sequence is a cycle: its first characters again close it.
    runs += runs.substr(0, Order - 1);
    return runs;
}

} // namespace

AsciiSortKeys::AsciiSortKeys(const wchar_t* locale, unsigned long flags)
{
    std::vector<std::uint8_t> key;
    SystemSortKey(locale, flags, L"a", key);
    if (key.size() < 2) {
        return;
    }
    m_tail.assign(key.begin() + 2, key.end());
    const auto simple = [&](std::wstring_view text) {
        std::vector<std::uint8_t> expected;
        for (const wchar_t c : text) {
            expected.push_back(static_cast<std::uint8_t>(m_weights[c] >> 8));
            expected.push_back(static_cast<std::uint8_t>(m_weights[c] & 0xFF));
        }
        expected.insert(expected.end(), m_tail.begin(), m_tail.end());
        SystemSortKey(locale, flags, text, key);
        return key == expected;
    };

    std::wstring alphabet;
    for (wchar_t c = 0x20; c < 0x7F; ++c) {
        SystemSortKey(locale, flags, std::wstring_view(&c, 1), key);
        const std::uint16_t weight = key.size() == m_tail.size() + 2 ? (key[0] << 8) | key[1] : 0;
        if (weight != 0 && std::equal(m_tail.begin(), m_tail.end(), key.begin() + 2)) {
            m_weights[c] = weight;
            alphabet += c;
        }
    }
    // Letters that pair into one in this locale: both leave the table.
    std::array<bool, 128> paired{};
    for (const wchar_t first : alphabet) {
        for (const wchar_t second : alphabet) {
            const wchar_t pair[] = {first, second};
            if (!simple(std::wstring_view(pair, 2))) {
                paired[first] = paired[second] = true;
            }
        }
    }
    std::erase_if(alphabet, [&](wchar_t c) { return paired[c]; });
    for (std::size_t c = 0; c < paired.size(); ++c) {
        if (paired[c]) {
            m_weights[c] = 0;
        }
    }
    // Runs of three that sort apart while no pair of them does are unheard of;
    // should one appear, the system makes every key.
    if (!simple(EveryRunOfThree(alphabet))) {
        m_weights.fill(0);
        return;
    }
    // Equal weights take equal ranks, and a higher weight a higher rank.
    std::vector<std::uint16_t> weights;
    for (const std::uint16_t weight : m_weights) {
        if (weight != 0) {
            weights.push_back(weight);
        }
    }
    std::sort(weights.begin(), weights.end());
    weights.erase(std::unique(weights.begin(), weights.end()), weights.end());
    const bool tailFirst =
        !m_tail.empty() && std::all_of(weights.begin(), weights.end(),
                                       [&](std::uint16_t w) { return m_tail.front() < (w >> 8); });
    if (weights.empty() || weights.size() > 255 || !tailFirst) {
        return;
    }
    for (std::size_t c = 0; c < m_weights.size(); ++c) {
        if (m_weights[c] != 0) {
            const auto rank =
                std::lower_bound(weights.begin(), weights.end(), m_weights[c]) - weights.begin();
            m_ranks[c] = static_cast<std::uint8_t>(rank + 1);
        }
    }
    m_ranked = true;
}

int AsciiSortKeys::compareKey(std::string_view name, std::span<const std::uint8_t> key) const
{
    std::size_t at = 0;
    const auto next = [&](std::uint8_t byte) {
        if (at == key.size()) {
            return 1;
        }
        const std::uint8_t other = key[at++];
        return byte == other ? 0 : byte < other ? -1 : 1;
    };
    for (const char c : name) {
        const std::uint16_t weight = m_weights[static_cast<unsigned char>(c)];
        if (const int order = next(static_cast<std::uint8_t>(weight >> 8)); order != 0) {
            return order;
        }
        if (const int order = next(static_cast<std::uint8_t>(weight & 0xFF)); order != 0) {
            return order;
        }
    }
    for (const std::uint8_t byte : m_tail) {
        if (const int order = next(byte); order != 0) {
            return order;
        }
    }
    return at == key.size() ? 0 : -1;
}

bool AsciiSortKeys::make(std::string_view name, std::vector<std::uint8_t>& key) const
{
    if (name.empty()) {
        return false;
    }
    key.resize(name.size() * 2 + m_tail.size());
    std::uint8_t* out = key.data();
    for (const char c : name) {
        const std::uint16_t weight = m_weights[static_cast<unsigned char>(c)];
        if (weight == 0) {
            return false;
        }
        *out++ = static_cast<std::uint8_t>(weight >> 8);
        *out++ = static_cast<std::uint8_t>(weight & 0xFF);
    }
    std::copy(m_tail.begin(), m_tail.end(), out);
    return true;
}

} // namespace tombreli
