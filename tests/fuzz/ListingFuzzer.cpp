// A saved listing and a mask, on any bytes. A listing is read without fault
// in either form; what is accepted holds names a folder can hold, and writing
// them again reads back to the same names. A mask matches without fault, in
// time, and "*" and the name itself with every special character escaped
// match the name.
// Input: the first line is a mask, the rest a listing and, cut at the first
// NUL, a name.

#include "core/DisplayName.h"
#include "core/GlobMask.h"
#include "core/Listing.h"
#include "core/NameOrder.h"
#include "tests/fuzz/FuzzCheck.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

using namespace tombreli;

class ByBytes final : public NameOrder
{
public:
    void sort(NameList& names) const override { names.sort(std::less<>()); }
};

std::string escapedAsMask(std::string_view name)
{
    std::string mask;
    for (const char c : name) {
        if (c == '*' || c == '?' || c == '[' || c == '\\') {
            mask += '\\';
        }
        mask += c;
    }
    return mask;
}

void checkListing(std::string_view bytes, ListingForm form)
{
    const ListingRead read = readListing(std::string(bytes), form, ByBytes());
    FUZZ_REQUIRE(read.problem.empty() || read.names.empty());
    std::string written;
    for (std::size_t i = 0; i < read.names.size(); ++i) {
        const std::string_view name = read.names[i];
        FUZZ_REQUIRE(!name.empty() && name != "." && name != "..");
        FUZZ_REQUIRE(name.find('/') == std::string_view::npos && name.find('\0') == std::string_view::npos);
        FUZZ_REQUIRE(i == 0 || read.names[i - 1] < name);
        written += form == ListingForm::Lines ? displayName(name) + "\n" : std::string(name) + '\0';
    }
    const ListingRead again = readListing(written, form, ByBytes());
    FUZZ_REQUIRE(again.problem.empty());
    FUZZ_REQUIRE(again.names == read.names);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const fuzz::Split split = fuzz::splitAtNewline(input);
    checkListing(split.rest, ListingForm::Lines);
    checkListing(split.rest, ListingForm::NulEnded);

    const std::string_view name = split.rest.substr(0, split.rest.find('\0'));
    (void)matchesGlob(name, split.head);
    FUZZ_REQUIRE(matchesGlob(name, "*"));
    FUZZ_REQUIRE(matchesGlob(name, escapedAsMask(name)));
    // A byte that continues no sequence always begins a character.
    std::size_t half = name.size() / 2;
    while (half < name.size() && (static_cast<std::uint8_t>(name[half]) & 0xC0) == 0x80) {
        ++half;
    }
    FUZZ_REQUIRE(matchesGlob(name, "*" + escapedAsMask(name.substr(half))));
    return 0;
}
