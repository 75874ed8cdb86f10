/*
 * Checks pathText and fieldPath, which write a folder path into a path field and read it back, for
 * both path syntaxes. On Windows each separating backslash stays as it is and only names are
 * escaped. On POSIX the whole path is escaped as one name, so a backslash in it is doubled.
 */
#include "window/PathText.h"

#include "core/PosixPathSyntax.h"
#include "core/WindowsPathSyntax.h"

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

namespace tombreli::window {
namespace {

struct ShownPath
{
    const char* what;
    std::string path;  // the bytes
    std::string shown; // in a path field
    // Prints only the case's label when a failure shows the parameter, instead of the raw bytes of
    // its strings.
    friend void PrintTo(const ShownPath& c, std::ostream* out) { *out << c.what; }
};

class WindowsPaths : public testing::TestWithParam<ShownPath>
{};

// Where "\" separates, it is shown as it is and read back as a separator; a
// name is shown escaped as names are, and read back.
TEST_P(WindowsPaths, AreShownWithTheirSeparatorsAndReadBackAsTyped)
{
    const WindowsPathSyntax windows;
    EXPECT_EQ(pathText(windows, GetParam().path), GetParam().shown);
    EXPECT_EQ(fieldPath(windows, GetParam().shown), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowsPaths,
                         testing::Values(ShownPath{"drive", "C:\\Tools\\", "C:\\Tools\\"},
                                         // Folders whose names begin as escapes do on POSIX: no escapes here.
                                         ShownPath{"escape letters", "C:\\temp\\new\\res\\x41\\u00e9\\",
                                                   "C:\\temp\\new\\res\\x41\\u00e9\\"},
                                         ShownPath{"share", "\\\\server\\share\\docs\\",
                                                   "\\\\server\\share\\docs\\"},
                                         ShownPath{"Japanese", "D:\\ソフト\\表\\", "D:\\ソフト\\表\\"},
                                         ShownPath{"lone surrogate (WTF-8)",
                                                   "C:\\a\xED\xA0\x80"
                                                   "b\\",
                                                   "C:\\a\\xED\\xA0\\x80b\\"},
                                         ShownPath{"invisible character",
                                                   "C:\\a\xE2\x80\x8B"
                                                   "b\\",
                                                   "C:\\a\\u200Bb\\"},
                                         ShownPath{"final space of a name", "C:\\a \\b", "C:\\a\\x20\\b"},
                                         ShownPath{"yen sign before an escape's letters", "C:\\\xC2\xA5x41\\",
                                                   "C:\\\\u00A5x41\\"}),
                         [](const testing::TestParamInfo<ShownPath>& param) {
                             // Test names may hold only letters, digits and underscores, so every
                             // other character becomes '_'; lone surrogate (WTF-8) names its test
                             // lone_surrogate__WTF_8_. The labels here all give different names.
                             std::string name;
                             for (const char c : std::string(param.param.what)) {
                                 // The cast keeps isalnum from receiving a negative char, which it
                                 // does not accept.
                                 name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             }
                             return name;
                         });

TEST(PosixPaths, AreShownAndReadAsOneName)
{
    const PosixPathSyntax posix;
    EXPECT_EQ(pathText(posix, "/tmp/a\\b\n/"), "/tmp/a\\\\b\\n/");
    EXPECT_EQ(fieldPath(posix, "/tmp/a\\\\b\\n/"), "/tmp/a\\b\n/");
    // A typed hex escape reads back as the byte it names: backslash x41 gives A.
    EXPECT_EQ(fieldPath(posix, "/tmp/\\x41/"), "/tmp/A/");
}

} // namespace
} // namespace tombreli::window
