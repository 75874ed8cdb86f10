// tombreli_listing_floor FOLDER...: lists every folder at once, each on a
// thread of its own, as bench/ListingFloor.h does, and prints the number of
// entries of each. Timed from outside, it is the floor of a comparison of
// those folders: what the kernel takes to list them, and nothing more.

#include "bench/ListingFloor.h"

#include <cstdio>
#include <thread>
#include <vector>

int main(int argc, char** argv)
{
    std::vector<std::int64_t> entries(static_cast<std::size_t>(argc), 0);
    {
        std::vector<std::jthread> threads;
        for (int i = 1; i < argc; ++i) {
            threads.emplace_back(
                [&, i] { entries[static_cast<std::size_t>(i)] = tombreli::bench::listingFloor(argv[i]); });
        }
    }
    int status = argc > 1 ? 0 : 2;
    for (int i = 1; i < argc; ++i) {
        if (entries[static_cast<std::size_t>(i)] < 0) {
            std::fprintf(stderr, "tombreli_listing_floor: cannot list %s\n", argv[i]);
            status = 2;
        } else {
            std::printf("%s: %lld entries\n", argv[i],
                        static_cast<long long>(entries[static_cast<std::size_t>(i)]));
        }
    }
    return status;
}
