/*
 * Runs the tombreli-compare executable as a child process and checks its output bytes and its exit
 * status. runCompareTo builds a wide command line quoted so the runtime splits it back, feeds
 * standard input from a temporary file, and passes inheritable output and error handles.
 * runCompare points those handles at temporary files and reads them back, while ConsoleScreen and
 * a pipe test the other destinations. The fixture's folders are named with characters outside the
 * ANSI code page, so each case also checks that names travel as Unicode. The cases expect status 0
 * when nothing differs, 1 when something does, and 2 on an error.
 */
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

// status starts as all ones, the value runCompareTo also returns when the child cannot be started.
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
    // An argument with no space, tab or quote passes as it is; an empty one goes through the
    // quoting path so it still shows up as "".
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
        // Backslashes are held back until the next character. Before a quote they are doubled and
        // one more escapes the quote, so one backslash and a quote become three backslashes and
        // the quote; before anything else they are written unchanged.
        out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, L'\\');
    return out + L"\"";
}

std::string slurp(const std::string& path)
{
    // Binary mode keeps the child's \r\n line ends as written.
    std::ifstream in(std::filesystem::path(test::wide(path)), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

HANDLE inheritable(const std::string& path, DWORD access, DWORD disposition)
{
    // Inheritable, so the child started with inherited handles can use it as a standard handle.
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
    return CreateFileW(test::wide(path).c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &security,
                       disposition, FILE_ATTRIBUTE_NORMAL, nullptr);
}

void writeFile(const std::string& path, const std::string& bytes)
{
    // Binary mode writes the bytes unchanged, \r\n and NUL included.
    std::ofstream(std::filesystem::path(test::wide(path)), std::ios::binary) << bytes;
}

// Runs tombreli-compare.exe, which the build puts beside this program, with
// UTF-8 arguments made wide, from `workingFolder`, writing to `out` and
// `err`, which it inherits, with `input` on its standard input; its exit
// status.
DWORD runCompareTo(const std::vector<std::string>& args, const std::string& workingFolder, HANDLE out,
                   HANDLE err, const std::string& input = {})
{
    const std::string program = hostFileServices().programPath();
    // The tool is looked up in this program's folder: everything up to and including the last
    // backslash of its path.
    const std::string compare = program.substr(0, program.rfind('\\') + 1) + "tombreli-compare.exe";
    std::wstring commandLine = quoted(test::wide(compare));
    for (const std::string& arg : args) {
        commandLine += L" " + quoted(test::wide(arg));
    }
    // Standard input comes from a file, empty by default, so the child reads the given bytes and
    // then end of file.
    const WindowsTempFolder feed;
    const std::string inPath = feed.path("in");
    writeFile(inPath, input);
    const HANDLE in = inheritable(inPath, GENERIC_READ, OPEN_EXISTING);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = out;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    // Handle inheritance is on so the child gets the three standard handles; the command line is
    // passed as a writable buffer, as CreateProcessW requires.
    const BOOL started =
        CreateProcessW(test::wide(compare).c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                       test::wide(workingFolder).c_str(), &startup, &process);
    // The parent's copy of the input handle is closed at once; the child has its own.
    CloseHandle(in);
    if (!started) {
        ADD_FAILURE() << "cannot start " << compare << " (" << GetLastError() << ")";
        return ~DWORD{0};
    }
    // Waits with no time limit for the child to exit, then reads its exit status and closes both
    // handles.
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD status = ~DWORD{0};
    GetExitCodeProcess(process.hProcess, &status);
    CloseHandle(process.hProcess);
    CloseHandle(process.hThread);
    return status;
}

// The same, writing to files, whose bytes it returns.
Outcome runCompare(const std::vector<std::string>& args, const std::string& workingFolder,
                   const std::string& input = {})
{
    const WindowsTempFolder capture;
    const std::string outPath = capture.path("out");
    const std::string errPath = capture.path("err");
    // Each run gets fresh output and error files, created empty, and the parent's handles are
    // closed before the files are read back.
    const HANDLE out = inheritable(outPath, GENERIC_WRITE, CREATE_ALWAYS);
    const HANDLE err = inheritable(errPath, GENERIC_WRITE, CREATE_ALWAYS);
    Outcome outcome;
    outcome.status = runCompareTo(args, workingFolder, out, err, input);
    CloseHandle(out);
    CloseHandle(err);
    outcome.out = slurp(outPath);
    outcome.err = slurp(errPath);
    return outcome;
}

// A console screen buffer of the test's own, in a console the test process
// holds for the while: what a program writes there is read back as the
// console keeps it, a character a cell.
class ConsoleScreen
{
public:
    ConsoleScreen()
    {
        // The standard handles are saved because freeing and allocating a console replaces them;
        // the destructor puts them back.
        for (const DWORD which : {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE}) {
            m_standard.emplace_back(which, GetStdHandle(which));
        }
        // A console of its own: the one wine may give a program started
        // without one has no screen to read.
        FreeConsole();
        // Whether a console was allocated decides whether the destructor frees it.
        m_ownConsole = AllocConsole() != 0;
        SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
        // The buffer is inheritable so it can be passed to the child as its output and error, and
        // it is resized to 200 columns by 100 rows.
        m_buffer = CreateConsoleScreenBuffer(GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                             &security, CONSOLE_TEXTMODE_BUFFER, nullptr);
        SetConsoleScreenBufferSize(m_buffer, COORD{200, 100});
    }

    ~ConsoleScreen()
    {
        CloseHandle(m_buffer);
        if (m_ownConsole) {
            FreeConsole();
        }
        for (const auto& [which, handle] : m_standard) {
            SetStdHandle(which, handle);
        }
    }

    ConsoleScreen(const ConsoleScreen&) = delete;
    ConsoleScreen& operator=(const ConsoleScreen&) = delete;

    HANDLE handle() const { return m_buffer; }

    // The rows written so far, without the spaces that fill them.
    std::vector<std::wstring> lines() const
    {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        EXPECT_TRUE(GetConsoleScreenBufferInfo(m_buffer, &info)) << GetLastError();
        // Rows up to the cursor are read, plus the cursor's own row when it has text: a cursor at
        // column 0 of row 9 means 9 written rows.
        const int rows = info.dwCursorPosition.Y + (info.dwCursorPosition.X > 0 ? 1 : 0);
        std::vector<std::wstring> lines;
        for (int row = 0; row < rows; ++row) {
            std::wstring line(static_cast<std::size_t>(info.dwSize.X), L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(m_buffer, line.data(), static_cast<DWORD>(line.size()),
                                        COORD{0, static_cast<SHORT>(row)}, &read);
            // Trailing fill spaces are cut within the characters actually read; a blank row
            // becomes empty, since npos plus one wraps to 0.
            line.resize(line.find_last_not_of(L' ', read) + 1);
            lines.push_back(line);
        }
        return lines;
    }

private:
    std::vector<std::pair<DWORD, HANDLE>> m_standard;
    bool m_ownConsole = false;
    HANDLE m_buffer = INVALID_HANDLE_VALUE;
};

// Names spelled as UTF-8 bytes that paste into adjacent string literals.
#define ONE "\xED\x95\x98\xEB\x82\x98"       // 하나
#define TWO "\xEB\x91\x98"                   // 둘
#define KOREA "\xED\x95\x9C\xEA\xB5\xAD"     // 한국
#define GRIN "\xF0\x9F\x98\x80"              // 😀
#define CAFE_ACCENT "caf\xC3\xA9"            // café
#define PHOTO "\xE5\x86\x99\xE7\x9C\x9F.jpg" // 写真.jpg
#define TABLE "\xE8\xA1\xA8.txt"             // 表.txt, whose second Shift-JIS byte is "\"

// Folders named outside the ANSI code page: through the narrow argv they
// would reach the program as "??" and be missing.
class WindowsCompareTool : public testing::Test
{
protected:
    // ONE and TWO share same, hold Case and case apart, and spell b-cafe differently.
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
        // The subfolder in ONE and the hidden file in TWO appear in no expected output, so the
        // tool lists neither.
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
    // < marks names only in ONE, = names in both and > names only in TWO. Case and case stay
    // apart, and status 1 says the folders differ.
    const Outcome outcome = run({ONE, TWO});
    // The C runtime's text mode ends each line as Windows does.
    EXPECT_EQ(outcome.out, "< a-" KOREA ".txt\r\n< b-" CAFE_ACCENT ".txt\r\n< Case\r\n= same\r\n"
                           "> b-cafe.txt\r\n> case\r\n> d-" GRIN ".txt\r\n");
    EXPECT_EQ(outcome.err, "");
    EXPECT_EQ(outcome.status, 1u);
}

// In a console, "写真.jpg" written as UTF-8 bytes would be read in the
// console's code page and show as other characters; written as characters,
// every name shows as it is, in any code page, the names outside it too.
TEST_F(WindowsCompareTool, WritesToAConsoleAsItsCharactersInAnyCodePage)
{
    root.createFile(ONE "\\" PHOTO);
    root.createFile(TWO "\\" TABLE);
    const std::vector<std::wstring> expected = {test::wide("< a-" KOREA ".txt"),
                                                test::wide("< b-" CAFE_ACCENT ".txt"),
                                                L"< Case",
                                                test::wide("< " PHOTO),
                                                L"= same",
                                                L"> b-cafe.txt",
                                                L"> case",
                                                test::wide("> d-" GRIN ".txt"),
                                                test::wide("> " TABLE)};
    // The console output code page is saved here and restored at the end.
    const UINT before = GetConsoleOutputCP();
    // Each code page gets a fresh console, so every run's lines are read alone.
    for (const UINT codePage : {932u, 65001u, 1252u}) {
        SCOPED_TRACE(codePage);
        const ConsoleScreen console;
        ASSERT_NE(console.handle(), INVALID_HANDLE_VALUE) << GetLastError();
        SetConsoleOutputCP(codePage);
        EXPECT_EQ(runCompareTo({ONE, TWO}, root.path(), console.handle(), console.handle()), 1u);
        EXPECT_EQ(console.lines(), expected);
    }
    // What goes to standard error too: a folder named in Korean that is missing.
    const ConsoleScreen console;
    // A missing first folder gives status 2 and a message on standard error, which shares the
    // console here.
    EXPECT_EQ(runCompareTo({KOREA, TWO}, root.path(), console.handle(), console.handle()), 2u);
    EXPECT_EQ(console.lines(), std::vector<std::wstring>{
                                   test::wide("tombreli-compare: " KOREA ": No such file or directory")});
    SetConsoleOutputCP(before);
}

// A pipe gets the bytes of UTF-8, whatever the code page, as a file does.
TEST_F(WindowsCompareTool, WritesUtf8ToAPipe)
{
    root.createFile(ONE "\\" PHOTO);
    SECURITY_ATTRIBUTES security{sizeof security, nullptr, TRUE};
    HANDLE reader = nullptr;
    HANDLE writer = nullptr;
    // The child has exited before the pipe is read, so its output must fit the 65536-byte buffer.
    ASSERT_TRUE(CreatePipe(&reader, &writer, &security, 1 << 16));
    // Only the write end is inherited, so the child holds no reader.
    SetHandleInformation(reader, HANDLE_FLAG_INHERIT, 0);
    const DWORD status = runCompareTo({"--only1", ONE, TWO}, root.path(), writer, writer);
    // With the parent's write end closed too, ReadFile reports end of data once the buffered bytes
    // are read.
    CloseHandle(writer);
    std::string bytes;
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(reader, buffer, sizeof buffer, &read, nullptr) && read > 0) {
        bytes.append(buffer, read);
    }
    CloseHandle(reader);
    // --only1 prints bare names with no < mark.
    EXPECT_EQ(bytes, "a-" KOREA ".txt\r\nb-" CAFE_ACCENT ".txt\r\nCase\r\n" PHOTO "\r\n");
    EXPECT_EQ(status, 1u);
}

// The help of the .exe offers what the .exe does: not --ignore-case, which it
// refuses; and it says how its lines are written.
TEST_F(WindowsCompareTool, HelpsWithWhatItDoes)
{
    const Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.status, 0u);
    EXPECT_TRUE(outcome.out.starts_with("usage: tombreli-compare [OPTION]... FOLDER1 FOLDER2\r\n"))
        << outcome.out;
    // ignore-case appears nowhere in the help, nor in the error that an unknown option draws.
    EXPECT_EQ(outcome.out.find("ignore-case"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("--normalize    match"), std::string::npos) << outcome.out;
    EXPECT_NE(outcome.out.find("as UTF-8"), std::string::npos) << outcome.out;
    const Outcome wrong = run({"--frobnicate"});
    EXPECT_EQ(wrong.err.find("ignore-case"), std::string::npos) << wrong.err;
}

TEST_F(WindowsCompareTool, TakesFoldersInEveryForm)
{
    root.createDir("copy " ONE);
    for (const char* name : {"a-" KOREA ".txt", "b-" CAFE_ACCENT ".txt", "same", "Case"}) {
        root.createFile(std::string("copy " ONE "\\") + name);
    }
    // -z ends each name with a NUL instead of a line end; all four names are shared.
    const std::string both = std::string("a-" KOREA ".txt") + '\0' + "b-" CAFE_ACCENT ".txt" + '\0' + "Case" +
                             '\0' + "same" + '\0';
    // Relative names, full paths with or without a trailing separator, a path that steps into a
    // folder and back out, and a drive letter followed by a relative name must all read the same
    // two folders.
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

TEST_F(WindowsCompareTool, ComparesFoldersDeeperThanMaxPath)
{
    const std::string deep = root.createDeepDir(300);
    // The deep path relative to root: root and its separator removed.
    const std::string inside = deep.substr(root.path().size() + 1);
    root.createDir(inside + "\\" ONE);
    root.createDir(inside + "\\" TWO);
    root.createFile(inside + "\\" ONE "\\same");
    root.createFile(inside + "\\" ONE "\\a-" KOREA ".txt");
    root.createFile(inside + "\\" TWO "\\same");
    // The second folder ends with a separator, so a long path with a trailing backslash is
    // accepted too.
    const Outcome outcome = run({deep + "\\" ONE, deep + "\\" TWO "\\"});
    EXPECT_EQ(outcome.out, "< a-" KOREA ".txt\r\n= same\r\n");
    EXPECT_EQ(outcome.status, 1u) << outcome.err;
}

TEST_F(WindowsCompareTool, ListsTheRootOfAnotherDrive)
{
    test::secondDrive();
    // D: with nothing after it is read as that drive's root, per the one name expected.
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
    // Each failure exits 2, writes nothing to standard output, and puts the expected text, names
    // as UTF-8 bytes, into its error message.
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
    // Without --normalize, the composed and decomposed names stay apart.
    EXPECT_EQ(run({"--both", ONE, TWO}).out, "same\r\n");
    const Outcome normalized = run({"--both", "--normalize", ONE, TWO});
    // With it, they match and ONE's spelling is printed; status 1 because other names still
    // differ.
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
    // *.* keeps only names with a dot, [!a-z] drops names starting with a lower-case letter so
    // only Case is left, an exclude wins over an include, a bracket of multibyte characters
    // matches one character, and a run where only same survives exits 0.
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
    // Masks do not make --ignore-case acceptable: status 2 and no output.
    const Outcome folded = run({"--ignore-case", "--include=*.TXT", ONE, TWO});
    EXPECT_EQ(folded.status, 2u);
    EXPECT_EQ(folded.out, "");
}

TEST_F(WindowsCompareTool, MatchesNamesWithoutTheirExtensions)
{
    root.createFile(TWO "\\a-" KOREA ".md");
    root.createFile(TWO "\\b-cafe\xCC\x81"); // decomposed, and without an extension
    // Without --ignore-extension, .txt and .md keep the two names apart.
    EXPECT_EQ(run({"--both", ONE, TWO}).out, "same\r\n");
    EXPECT_EQ(run({"--both", "--ignore-extension", ONE, TWO}).out, "a-" KOREA ".txt\r\nsame\r\n");
    // The decomposed name with no extension matches only with both options.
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
        // 35 bytes are named because the literal holds NULs: 13 for the first name, 12 for the
        // second, and 5 each for Case and same.
        EXPECT_EQ(listed.out, form.empty()
                                  ? "a-" KOREA ".txt\r\nb-" CAFE_ACCENT ".txt\r\nCase\r\nsame\r\n"
                                  : std::string("a-" KOREA ".txt\0b-" CAFE_ACCENT ".txt\0Case\0same\0", 35));
        writeFile(root.path("one.listing"), listed.out);

        std::vector<std::string> plain = form;
        plain.insert(plain.end(), {ONE, TWO});
        std::vector<std::string> fromFile = form;
        // A listing read from a file stands in for ONE and gives the same output as the folder.
        fromFile.insert(fromFile.end(), {"--listing1=one.listing", TWO});
        const Outcome byFile = run(fromFile);
        EXPECT_EQ(byFile.out, run(plain).out);
        EXPECT_EQ(byFile.status, 1u) << byFile.err;

        std::vector<std::string> itself = form;
        // - reads the listing from standard input, fed here with ONE's own listing, so everything
        // is in both.
        itself.insert(itself.end(), {"--both", ONE, "--listing2=-"});
        const Outcome same = run(itself, listed.out);
        EXPECT_EQ(same.out, listed.out);
        EXPECT_EQ(same.status, 0u) << same.err;
    }
    for (const std::string& bad :
         {std::string("a\r\n\r\nb\r\n"), std::string("a\\b\r\n"), std::string("a/b\r\n")}) {
        // A listing with an empty line, or a name holding either separator, is refused with status
        // 2 and no output.
        const Outcome refused = run({"--listing1=-", TWO}, bad);
        EXPECT_EQ(refused.status, 2u) << bad;
        EXPECT_NE(refused.err.find("refused as a listing"), std::string::npos) << refused.err;
        EXPECT_EQ(refused.out, "");
    }
}

} // namespace
} // namespace tombreli
