#include "platform/Host.h"
#include "platform/windows/Wtf8.h"
#include "tests/windows/WindowsTempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>
#include <windows.h>

namespace tombreli {
namespace {

using test::WindowsTempFolder;

struct Outcome
{
    DWORD status = ~DWORD{0};
    std::string out;
    std::string err;
};

// One argument as the C runtime and CommandLineToArgvW split it back:
// quoted when it must be, backslashes doubled only before a quote.
std::wstring quoted(const std::wstring& arg)
{
    if (!arg.empty() && arg.find_first_of(L" \t\"") == std::wstring::npos) {
        return arg;
    }
    std::wstring out = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t c : arg) {
        if (c == L'\\') {
            ++backslashes;
            continue;
        }
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::string slurp(const std::string& path)
{
    std::ifstream in(std::filesystem::path(test::wide(path)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition)
{
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
    return CreateFileW(test::wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(std::filesystem::path(test::wide(path)), std::ios::binary) << bytes;
}

// Runs tombreli-compare.exe, which the build puts beside this program, with
// UTF-8 arguments made wide, from `workingFolder`, with `input` on its
// standard input.
Outcome runCompare(const std::vector<std::string>& args, const std::string& workingFolder,
                   const std::string& input = {})
{
    const std::string program = hostFileServices().programPath();
    const std::string compare = program.substr(0, program.rfind('\\') + 1) + "tombreli-compare.exe";
    std::wstring commandLine = quoted(test::wide(compare));
    for (const std::string& arg : args) {
        commandLine += L" " + quoted(test::wide(arg));
    }
    const WindowsTempFolder capture;
    const std::string outPath = capture.path("out");
    const std::string errPath = capture.path("err");
    const std::string inPath = capture.path("in");
    writeFile(inPath, input);
    const HANDLE in = inheritable(inPath, GENERIC_READ, OPEN_EXISTING);
    const HANDLE out = inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    Outcome outcome;
    const BOOL started =
        CreateProcessW(test::wide(compare).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       test::wide(workingFolder).c_str(), &startup, &process);
    for (const HANDLE h : {in, out, err}) {
        CloseHandle(h);
    }
    if (!started) {
        ADD_FAILURE() << "cannot start " << compare << " (" << GetLastError() << ")";
        return outcome;
    }
    WaitForSingleObject(process.hProcess, INFINITE);
    GetExitCodeProcess(process.hProcess, &outcome.status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    outcome.out = slurp(outPath);
    outcome.err = slurp(errPath);
    return outcome;
}

#define ONE "\xED\x95\x98\xEB\x82\x98"   // 하나
#define TWO "\xEB\x91\x98"               // 둘
#define KOREA "\xED\x95\x9C\xEA\xB5\xAD" // 한국
#define GRIN "\xF0\x9F\x98\x80"          // 😀
#define CAFE_ACCENT "caf\xC3\xA9"        // café

// Folders named outside the ANSI code page: through the narrow argv they
// would reach the program as "??" and be missing.
class WindowsCompareTool : public testing::Test
{
protected:
    WindowsCompareTool()
    {
        root.createDir(ONE);
        root.createDir(TWO);
        for (const char* name : {"a-" KOREA ".txt", "b-" CAFE_ACCENT ".txt", "same", "Case"}) {
            root.createFile(std::string(ONE "\\") + name);
        }
        for (const char* name : {"same", "case", "d-" GRIN ".txt", "b-cafe.txt"}) {
            root.createFile(std::string(TWO "\\") + name);
        }
        root.createDir(ONE "\\sub");
        root.createFile(TWO "\\hidden.txt", FILE_ATTRIBUTE_HIDDEN);
    }

    Outcome run(const std::vector<std::string>& args, const std::string& input = {}) const
    {
        return runCompare(args, root.path(), input);
    }

    WindowsTempFolder root;
};

TEST_F(WindowsCompareTool, PrintsTheThreeGroupsAsUtf8Lines)
{
    const Outcome outcome = run({ONE, TWO});
    // The C runtime's text mode ends each line as Windows does.
    EXPECT_EQ(outcome.out, "< a-" KOREA ".txt\r\n< b-" CAFE_ACCENT ".txt\r\n< Case\r\n= same\r\n"
                           "> b-cafe.txt\r\n> case\r\n> d-" GRIN ".txt\r\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 1u);
}

TEST_F(WindowsCompareTool, TakesFoldersInEveryForm)
{
    root.createDir("copy " ONE);
    for (const char* name : {"a-" KOREA ".txt", "b-" CAFE_ACCENT ".txt", "same", "Case"}) {
        root.createFile(std::string("copy " ONE "\\") + name);
    }
    const std::string both = std::string("a-" KOREA ".txt") + '\0' + "b-" CAFE_ACCENT ".txt" + '\0' + "Case" +
                             '\0' + "same" + '\0';
    const std::vector<std::string> forms[] = {
        {"-z", "--both", ONE, "copy " ONE},
        {"-z", "--both", root.path(ONE), root.path("copy " ONE "\\")},
        {"-z", "--both", root.pathOnDrive(ONE), ".\\copy " ONE "\\..\\" ONE},
        {"-z", "--both", root.path(ONE).substr(0, 2) + ONE, "copy " ONE},
    };
    for (const std::vector<std::string>& args : forms) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 0u) << args[2] << " " << args[3] << ": " << outcome.err;
        EXPECT_EQ(outcome.out, both) << args[2] << " " << args[3];
    }
}

TEST_F(WindowsCompareTool, ListsTheRootOfAnotherDrive)
{
    test::secondDrive();
    const Outcome outcome = run({"--only2", ONE, "D:"});
    EXPECT_EQ(outcome.out, "tombreli-second-drive\r\n");
    EXPECT_EQ(outcome.status, 1u) << outcome.err;
}

TEST_F(WindowsCompareTool, ReportsTroubleInUtf8)
{
    root.createFile("plain");
    const struct
    {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"\xEC\x97\x86\xEC\x9D\x8C", TWO},
         "tombreli-compare: \xEC\x97\x86\xEC\x9D\x8C: No such file or directory\r\n"},
        {{ONE, "plain"}, "tombreli-compare: plain: Not a directory\r\n"},
        {{ONE}, "usage: tombreli-compare"},
        {{"--frobnicate", ONE, TWO}, "unknown option --frobnicate"},
    };
    for (const auto& c : cases) {
        const Outcome outcome = run(c.args);
        EXPECT_EQ(outcome.status, 2u) << c.message;
        EXPECT_NE(outcome.err.find(c.message), std::string::npos) << outcome.err;
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(WindowsCompareTool, MatchesDecomposedNamesWhenAskedButFoldsNoCase)
{
    root.createFile(TWO "\\b-cafe\xCC\x81.txt"); // decomposed, as macOS writes it
    EXPECT_EQ(run({"--both", ONE, TWO}).out, "same\r\n");
    const Outcome normalized = run({"--both", "--normalize", ONE, TWO});
    EXPECT_EQ(normalized.out, "b-" CAFE_ACCENT ".txt\r\nsame\r\n");
    EXPECT_EQ(normalized.status, 1u) << normalized.err;
    // Windows has no full case folding: refused before any folder is read.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"--ignore-case", ONE, TWO},
                                                 {"--normalize", "--ignore-case", ONE, "missing"}}) {
        const Outcome outcome = run(args);
        EXPECT_EQ(outcome.status, 2u);
        EXPECT_EQ(
            outcome.err,
            "tombreli-compare: full Unicode case folding (--ignore-case) is not available on Windows\r\n");
        EXPECT_EQ(outcome.out, "");
    }
}

TEST_F(WindowsCompareTool, LeavesOutWhatTheMasksLeaveOut)
{
    const struct
    {
        std::vector<std::string> options;
        std::string out;
        DWORD status;
    } cases[] = {
        {{"--include=*.*"},
         "< a-" KOREA ".txt\r\n< b-" CAFE_ACCENT ".txt\r\n> b-cafe.txt\r\n> d-" GRIN ".txt\r\n",
         1},
        {{"--include=[!a-z]*"}, "< Case\r\n", 1},
        {{"--include=?-*", "--exclude=b-*"}, "< a-" KOREA ".txt\r\n> d-" GRIN ".txt\r\n", 1},
        {{"--include=?-[" KOREA "]*"}, "< a-" KOREA ".txt\r\n", 1},
        {{"--include=*", "--exclude=*.*", "--exclude=[Cc]ase"}, "= same\r\n", 0},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {ONE, TWO});
        const Outcome outcome = run(args);
        SCOPED_TRACE(testing::PrintToString(c.options));
        EXPECT_EQ(outcome.out, c.out);
        EXPECT_EQ(outcome.status, c.status);
        EXPECT_EQ(outcome.err, "");
    }
    const Outcome folded = run({"--ignore-case", "--include=*.TXT", ONE, TWO});
    EXPECT_EQ(folded.status, 2u);
    EXPECT_EQ(folded.out, "");
}

TEST_F(WindowsCompareTool, MatchesNamesWithoutTheirExtensions)
{
    root.createFile(TWO "\\a-" KOREA ".md");
    root.createFile(TWO "\\b-cafe\xCC\x81"); // decomposed, and without an extension
    EXPECT_EQ(run({"--both", ONE, TWO}).out, "same\r\n");
    EXPECT_EQ(run({"--both", "--ignore-extension", ONE, TWO}).out, "a-" KOREA ".txt\r\nsame\r\n");
    EXPECT_EQ(run({"--both", "--ignore-extension", "--normalize", ONE, TWO}).out,
              "a-" KOREA ".txt\r\nb-" CAFE_ACCENT ".txt\r\nsame\r\n");
}

TEST_F(WindowsCompareTool, ReadsSavedListingsInTheFoldersStead)
{
    for (const std::vector<std::string>& form : {std::vector<std::string>{}, {"-z"}}) {
        SCOPED_TRACE(form.empty() ? "lines" : "-z");
        std::vector<std::string> list = form;
        list.insert(list.end(), {"--list", ONE});
        const Outcome listed = run(list);
        ASSERT_EQ(listed.status, 0u) << listed.err;
        EXPECT_EQ(listed.out, form.empty()
                                  ? "a-" KOREA ".txt\r\nb-" CAFE_ACCENT ".txt\r\nCase\r\nsame\r\n"
                                  : std::string("a-" KOREA ".txt\0b-" CAFE_ACCENT ".txt\0Case\0same\0", 35));
        writeFile(root.path("one.listing"), listed.out);

        std::vector<std::string> plain = form;
        plain.insert(plain.end(), {ONE, TWO});
        std::vector<std::string> fromFile = form;
        fromFile.insert(fromFile.end(), {"--listing1=one.listing", TWO});
        const Outcome byFile = run(fromFile);
        EXPECT_EQ(byFile.out, run(plain).out);
        EXPECT_EQ(byFile.status, 1u) << byFile.err;

        std::vector<std::string> itself = form;
        itself.insert(itself.end(), {"--both", ONE, "--listing2=-"});
        const Outcome same = run(itself, listed.out);
        EXPECT_EQ(same.out, listed.out);
        EXPECT_EQ(same.status, 0u) << same.err;
    }
    for (const std::string& bad :
         {std::string("a\r\n\r\nb\r\n"), std::string("a\\b\r\n"), std::string("a/b\r\n")}) {
        const Outcome refused = run({"--listing1=-", TWO}, bad);
        EXPECT_EQ(refused.status, 2u) << bad;
        EXPECT_NE(refused.err.find("refused as a listing"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

} // namespace
} // namespace tombreli
