#pragma once

#include "core/FileServices.h"

#include <cstdint>

namespace tombreli {

// File services on Windows, through the wide API only: the narrow one hands
// back "?" for every letter outside the ANSI code page (or a look-alike, "é"
// as "e" in code page 932), so two different files could compare equal and a
// listed file could not be found again. Names and paths are WTF-8 inside (see
// Wtf8.h). Paths come out as the system reports a current folder: letter case
// as typed, "." and ".." resolved, a trailing separator only after a drive
// root. The process's own current folder is never moved; relative paths are
// refused, since the folder lists keep their current folders themselves.
// Every path reaches the system in its extended-length form ("\\?\C:\...",
// "\\?\UNC\server\share\..."), so that a folder deeper than MAX_PATH
// characters is entered and listed as any other; the paths handed back
// carry it only where it was written.
class WindowsFileServices final : public FileServices
{
public:
    std::string workingFolder() override;
    std::error_code resolveFolder(std::string_view absolutePath, std::string& fullPath) override;
    std::error_code listFolder(std::string_view fullPath,
                               const std::function<bool(const FolderEntry&)>& take) override;
    std::string programPath() override;

    // The path the system is given for `absolutePath`: resolved as the system
    // resolves a path ("." and "..", "/" as "\", trailing dots and spaces
    // dropped), then in its extended-length form, which the system takes as
    // it is. A path already in that form or a device path ("\\.\") stays
    // as it is. A relative path, or text that is not WTF-8, is refused.
    static std::error_code systemPath(std::string_view absolutePath, std::wstring& path);

    // A full path in the extended-length form; `fullPath` must be resolved already.
    static std::wstring extendedLengthPath(std::wstring_view fullPath);

    // A path as a user writes it: the extended-length prefix taken off where the
    // path means the same without it.
    static std::wstring shownPath(std::wstring_view systemPath);

    // What a folder entry's Windows attributes mean to a folder list.
    static std::uint8_t entryAttributes(unsigned long windowsAttributes);

    // A Windows error code as an error_code: the common ones as their portable
    // conditions (so that messages read as on other hosts), the rest with the
    // system's own text in UTF-8.
    static std::error_code errorFrom(unsigned long windowsError);
};

} // namespace tombreli
