#pragma once

// The mixes of names that bench/make_folders.py makes, each in a folder of
// its own under TOMBRELI_BENCH_FOLDERS: random names ("latin", "japanese")
// and names that share long beginnings, as real folders hold them.

#include "core/FileServices.h"
#include "core/NameList.h"
#include "platform/Host.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace tombreli::bench {

inline const char* const Mixes[] = {"latin",  "japanese",  "camera", "datetime",
                                    "copies", "documents", "kanji"};

// The folder a of a mix's pair of `size` names, or "" where there is none.
inline std::string mixFolder(std::int64_t size, const std::string& mix)
{
    const char* base = std::getenv("TOMBRELI_BENCH_FOLDERS");
    if (base == nullptr) {
        return {};
    }
    const std::string folder =
        std::string(base) + "/" + std::to_string(size) + (mix == "latin" ? "" : "-" + mix) + "/a";
    return std::filesystem::is_directory(folder) ? folder : std::string();
}

// The names of the files of a folder, as they come from the disk.
inline NameList namesOfFolder(const std::string& folder)
{
    NameList names;
    hostFileServices().listFolder(folder, [&](const FolderEntry& entry) {
        if ((entry.attributes & FolderEntry::Directory) == 0) {
            names.push_back(entry.name);
        }
        return true;
    });
    return names;
}

} // namespace tombreli::bench
