/*
 * Turns the bytes of a saved listing into a sorted NameList. The bytes are split at each LF or
 * NUL, and Lines items are unescaped through nameFromEscapes. The first bad item refuses the whole
 * listing, with its 1-based line or name number. Once sorted, any duplicate refuses it too.
 */
#include "core/Listing.h"

#include "core/DisplayName.h"
#include "core/NameOrder.h"

#include <algorithm>

namespace tombreli {

namespace {

// What makes a name one that no folder holds, or nothing.
const char* faultOf(std::string_view name)
{
    if (name.empty()) {
        return "an empty name";
    }
    if (name == "." || name == "..") {
        return "a name that stands for a folder";
    }
    if (name.find('/') != std::string_view::npos) {
        return "a name holding /";
    }
    if (name.find('\0') != std::string_view::npos) {
        return "a name holding NUL";
    }
    return nullptr;
}

} // namespace

ListingRead readListing(std::string bytes, ListingForm form, const NameOrder& order)
{
    const char end = form == ListingForm::Lines ? '\n' : '\0';
    const char* const place = form == ListingForm::Lines ? "line " : "name ";
    ListingRead read;
    // Counting the ends and adding one gives the most items the bytes can split into. For example,
    // "a\nb" holds one LF and yields two names. The bytes' size bounds the names' total length.
    read.names.reserve(static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), end)) + 1,
                       bytes.size());
    std::string name;
    std::size_t number = 0;
    std::string_view rest = bytes;
    while (!rest.empty()) {
        ++number;
        const std::size_t stop = rest.find(end);
        std::string_view item = rest.substr(0, stop);
        rest.remove_prefix(stop == std::string_view::npos ? rest.size() : stop + 1);
        const char* fault = nullptr;
        if (form == ListingForm::Lines) {
            // Only one CR is taken off, the one that belongs to a CR LF ending.
            if (item.ends_with('\r')) {
                item.remove_suffix(1);
            }
            name.clear();
            if (!nameFromEscapes(item, name)) {
                fault = "a backslash that begins no escape";
            }
            item = name;
        }
        if (fault == nullptr) {
            fault = faultOf(item);
        }
        if (fault != nullptr) {
            read.names.clear();
            read.problem = place + std::to_string(number) + ": " + fault;
            return read;
        }
        read.names.push_back(item);
    }
    // Swapping with an empty string frees the buffer itself, which clear() would keep, before the
    // sort asks for memory. Nothing reads `rest` after this point.
    std::string().swap(bytes);
    order.sort(read.names);
    // The order keeps equal names side by side.
    for (std::size_t i = 1; i < read.names.size(); ++i) {
        if (read.names[i] == read.names[i - 1]) {
            read.problem = "the name " + displayName(read.names[i]) + " is there twice";
            read.names.clear();
            return read;
        }
    }
    return read;
}

} // namespace tombreli
