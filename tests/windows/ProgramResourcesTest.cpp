/*
 * Opens each program the build places beside the test executable as a resource-only image and
 * checks what its resources declare: the manifest's settings, the version block in every
 * translation it lists, and the sizes in its icon group. programs() supplies the parameters, and
 * besideThisProgram() turns a program name into a path in the test executable's folder. The
 * fixture's SetUp loads that path, so each test can read raw resource bytes through resource().
 * TearDown frees the module only when loading succeeded, because m_module stays null when SetUp's
 * assertion fails.
 */
#include "platform/Host.h"
#include "platform/windows/Wtf8.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>
#include <windows.h>

namespace tombreli {
namespace {

// The programs the build puts beside this one.
std::vector<std::string> programs()
{
    // tombreli-compare.exe is always listed, and tombreli.exe joins only when
    // TOMBRELI_WINDOW_PROGRAM is defined, so the suite runs for one or two programs.
    std::vector<std::string> names{"tombreli-compare.exe"};
#ifdef TOMBRELI_WINDOW_PROGRAM
    names.emplace_back("tombreli.exe");
#endif
    return names;
}

std::wstring besideThisProgram(const std::string& name)
{
    const std::string program = hostFileServices().programPath();
    // rfind('\\') + 1 keeps the trailing separator, so C:\b\tests.exe and x.exe give C:\b\x.exe.
    // With no backslash, npos + 1 wraps to 0 and only the bare name remains.
    return wideFromWtf8Lenient(program.substr(0, program.rfind('\\') + 1) + name);
}

class ProgramResources : public testing::TestWithParam<std::string>
{
protected:
    void SetUp() override
    {
        m_path = besideThisProgram(GetParam());
        // These flags map the file only for reading its resources, so none of the program's code
        // runs in this process.
        m_module = LoadLibraryExW(m_path.c_str(), nullptr,
                                  LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
        ASSERT_NE(m_module, nullptr) << "cannot open " << GetParam();
    }

    void TearDown() override
    {
        if (m_module != nullptr) {
            FreeLibrary(m_module);
        }
    }

    // Returns resource id of the given type as raw bytes, or an empty view when it is absent. The
    // view points into the mapped module and is valid only until TearDown frees it.
    std::string_view resource(const wchar_t* type, int id) const
    {
        const HRSRC found = FindResourceW(m_module, MAKEINTRESOURCEW(id), type);
        if (found == nullptr) {
            return {};
        }
        const HGLOBAL loaded = LoadResource(m_module, found);
        return {static_cast<const char*>(LockResource(loaded)), SizeofResource(m_module, found)};
    }

    std::wstring m_path;
    HMODULE m_module = nullptr;
};

TEST_P(ProgramResources, ManifestAsksForCommonControls6AndTheCodePageOfTheSystem)
{
    // Type 24 is the manifest resource type, and id 1 is the manifest an executable applies to
    // itself.
    const std::string_view manifest = resource(MAKEINTRESOURCEW(24), 1);
    ASSERT_FALSE(manifest.empty()) << "no manifest";
    // Each check is a plain substring search over the raw manifest bytes, so quoting, attribute
    // order and spacing inside each piece must match exactly.
    const auto holds = [&](std::string_view text) {
        return manifest.find(text) != std::string_view::npos;
    };
    EXPECT_TRUE(holds(R"(name="Microsoft.Windows.Common-Controls" version="6.0.0.0")"));
    EXPECT_TRUE(holds(R"(<requestedExecutionLevel level="asInvoker")"));
    EXPECT_TRUE(holds(">true/pm</dpiAware>"));
    EXPECT_TRUE(holds(">PerMonitorV2, PerMonitor</dpiAwareness>"));
    EXPECT_TRUE(holds(">true</longPathAware>"));
    // Names and paths would be read and shown in UTF-8, not in code page 932.
    EXPECT_FALSE(holds("activeCodePage"));
}

TEST_P(ProgramResources, VersionIsTheProjectsInBothLanguages)
{
    DWORD ignored = 0;
    // The size is zero when the file has no version resource, and the assertion stops the test
    // before an empty buffer is used.
    const DWORD size = GetFileVersionInfoSizeW(m_path.c_str(), &ignored);
    ASSERT_NE(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(m_path.c_str(), 0, size, info.data()));

    VS_FIXEDFILEINFO* fixed = nullptr;
    UINT length = 0;
    // The root query "\\" yields the fixed block. The top three 16-bit parts of the file version
    // become dotted text, so MS 0x00010002 with LS 0x00030000 reads 1.2.3, and the fourth part
    // must be zero.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", reinterpret_cast<void**>(&fixed), &length));
    const std::string numbers = std::to_string(HIWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(LOWORD(fixed->dwFileVersionMS)) + "." +
                                std::to_string(HIWORD(fixed->dwFileVersionLS));
    EXPECT_EQ(numbers, TOMBRELI_VERSION);
    EXPECT_EQ(LOWORD(fixed->dwFileVersionLS), 0u);
    EXPECT_EQ(fixed->dwProductVersionMS, fixed->dwFileVersionMS);
    EXPECT_EQ(fixed->dwProductVersionLS, fixed->dwFileVersionLS);

    // Each Translation entry is a language word followed by a code page word. length comes back in
    // bytes, hence the division by the struct's size below.
    struct Translation
    {
        WORD language;
        WORD codePage;
    };
    Translation* translations = nullptr;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation",
                               reinterpret_cast<void**>(&translations), &length));
    std::set<WORD> languages;
    for (UINT i = 0; i < length / sizeof(Translation); ++i) {
        languages.insert(translations[i].language);
        wchar_t block[32];
        // The string block is named by the two words as eight lowercase hex digits, language
        // first.
        swprintf(block, 32, L"\\StringFileInfo\\%04x%04x\\", translations[i].language,
                 translations[i].codePage);
        const auto value = [&](const wchar_t* name) {
            wchar_t* text = nullptr;
            UINT chars = 0;
            const bool found = VerQueryValueW(info.data(), (std::wstring(block) + name).c_str(),
                                              reinterpret_cast<void**>(&text), &chars);
            // chars may include the terminating null, so wcsnlen trims the view to the text. A
            // missing value reads "(none)", so the failure message shows that instead of a null
            // pointer being read.
            return found && text != nullptr ? wtf8FromWide(std::wstring_view(text, wcsnlen(text, chars)))
                                            : std::string("(none)");
        };
        SCOPED_TRACE(translations[i].language);
        EXPECT_EQ(value(L"ProductVersion"), TOMBRELI_VERSION);
        EXPECT_EQ(value(L"FileVersion"), TOMBRELI_VERSION);
        EXPECT_EQ(value(L"ProductName"), "TOMBRELI");
        EXPECT_EQ(value(L"OriginalFilename"), GetParam());
        EXPECT_EQ(value(L"LegalCopyright"), "Copyright (C) " TOMBRELI_COPYRIGHT);
        EXPECT_NE(value(L"FileDescription"), "(none)");
    }
    // The set must hold exactly these two languages, so an extra or missing translation fails even
    // when every block present was right.
    EXPECT_EQ(languages, (std::set<WORD>{0x0411, 0x0409}));
}

TEST_P(ProgramResources, IconHoldsTheSizesOfExplorerAndTheTaskBar)
{
#pragma pack(push, 2)
    // Packing to 2 matches the layout of a group icon resource, where the DWORD byte count sits
    // unaligned. Without it padding would grow both structs, and the exact size check below would
    // fail.
    struct GroupEntry
    {
        BYTE width;
        BYTE height;
        BYTE colours;
        BYTE reserved;
        WORD planes;
        WORD bitCount;
        DWORD bytes;
        WORD id;
    };
    struct GroupHeader
    {
        WORD reserved;
        WORD type;
        WORD count;
    };
#pragma pack(pop)
    const std::string_view group = resource(RT_GROUP_ICON, 1);
    ASSERT_GE(group.size(), sizeof(GroupHeader)) << "no icon 1";
    const auto* header = reinterpret_cast<const GroupHeader*>(group.data());
    // The resource must be exactly the header plus count entries, which also keeps the loop below
    // inside the bytes it reads.
    ASSERT_EQ(group.size(), sizeof(GroupHeader) + header->count * sizeof(GroupEntry));
    const auto* entries = reinterpret_cast<const GroupEntry*>(group.data() + sizeof(GroupHeader));
    std::set<int> sizes;
    for (int i = 0; i < header->count; ++i) {
        // In an icon directory a width or height byte of 0 means 256, so the largest image counts
        // as 256 here.
        const int width = entries[i].width == 0 ? 256 : entries[i].width;
        EXPECT_EQ(entries[i].height == 0 ? 256 : entries[i].height, width);
        EXPECT_EQ(entries[i].bitCount, 32);
        sizes.insert(width);
        // Each directory entry's id must name an RT_ICON image that is actually present in the
        // module.
        EXPECT_FALSE(resource(RT_ICON, entries[i].id).empty()) << "icon image " << entries[i].id;
    }
    for (const int size : {16, 24, 32, 48, 256}) {
        EXPECT_TRUE(sizes.contains(size)) << size << " px";
    }
    // What the system itself makes of it, at the sizes of a title bar and of Explorer.
    for (const int size : {16, 32, 48}) {
        // LoadImageW chooses from group 1 the image that best suits the requested size, so success
        // shows the system can read the group at that size.
        const auto icon =
            static_cast<HICON>(LoadImageW(m_module, MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        EXPECT_NE(icon, nullptr) << size << " px";
        if (icon != nullptr) {
            DestroyIcon(icon);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, ProgramResources, testing::ValuesIn(programs()),
                         [](const testing::TestParamInfo<std::string>& program) {
                             // The name is cut at the first dot and hyphens become underscores,
                             // because test names allow only letters, digits and underscores;
                             // tombreli-compare.exe becomes tombreli_compare.
                             std::string name = program.param.substr(0, program.param.find('.'));
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
} // namespace tombreli
